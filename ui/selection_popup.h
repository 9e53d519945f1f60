// The selection pop-up: the one list overlay of the program. It lies over
// the lower part of the current screen, takes over six of the screen's
// slots while open, moves a row cursor with the keys and the stylus, shows
// the cursor row's whole text in a row text box when it does not fit, and
// hands the chosen row to the callback of its kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "library/course_library.h"
#include "library/courseware_list_state.h"
#include "platform/gfx/device_context.h"
#include "ui/image.h"
#include "ui/text_layout.h"

namespace vane {

struct AppContext;
struct MenuItemStates;
struct SelectionPopup;

// Which list a pop-up shows: 0-19 the courseware lists (the mode numbers,
// and the dictionary setting list), 20-26 the screens' lists.
using PopupKind = std::uint8_t;
constexpr PopupKind kDictionarySettingList = 3;
constexpr PopupKind kChapterList = 20;
constexpr PopupKind kBookmarkList = 21;
constexpr PopupKind kSearchList = 22;
constexpr PopupKind kExamPaperList = 23;
constexpr PopupKind kListenChapterList = 24;
constexpr PopupKind kDictionaryList = 25;
constexpr PopupKind kHistoryList = 26;
constexpr std::size_t kPopupKindCount = 27;

// Icons of rows: cell k - 1 of image 10. 1 the row that leads back, 2-8
// the course types 1-7 (type + 1), 9 a folder, 10 a plain entry.
namespace popup_icon {
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kBack = 1;
constexpr std::uint8_t kEntry = 10;
constexpr std::uint8_t OfCourseType(std::uint8_t courseType) {
    return static_cast<std::uint8_t>(courseType + 1);
}
}  // namespace popup_icon

struct PopupRow {
    std::uint8_t fit = 0;     // characters that fit the row; 0 not measured yet
    std::uint8_t length = 0;  // characters of the text
    std::uint8_t icon = popup_icon::kNone;
    std::int32_t value = 0;   // meaning per kind
    const char16_t* text = nullptr;  // not owned
};

// A kind's answer to a command on the row of that index; a HandlerResult.
using PopupCallback = int (*)(SelectionPopup& popup, std::uint32_t command, int row);
// Fills the rows of a new list and sets its callback (and kind data, and
// what happens once it is open, when the kind needs them); false when the
// kind has no content, which opens nothing.
using PopupRowFiller = bool (*)(SelectionPopup& popup);
// Runs once the list is open and laid out.
using PopupOpened = void (*)(SelectionPopup& popup);
// Runs after the list was cancelled and closed.
using PopupCancelled = void (*)(AppContext& ctx);

// The covered screen's slots, kept while the pop-up holds them.
struct PopupSavedSlots {
    void (*paint)(AppContext&, gfx::DeviceContext&) = nullptr;
    int (*key)(AppContext&, int) = nullptr;
    int (*tick)(AppContext&, std::uint32_t, std::int64_t) = nullptr;
    int (*command)(AppContext&, std::uint32_t) = nullptr;
    int (*menuItems)(AppContext&, MenuItemStates&) = nullptr;
    int (*pen)(AppContext&, int, int, int) = nullptr;
};

// A kind's own object, destroyed with the list.
struct PopupKindDataDeleter {
    void (*destroy)(void* data) = nullptr;
    void operator()(void* data) const {
        if (destroy) destroy(data);
    }
};
using PopupKindData = std::unique_ptr<void, PopupKindDataDeleter>;

// Most rows a list holds: the row count is 16-bit.
constexpr std::uint32_t kMaxPopupRows = 0xFFFF;
constexpr std::uint16_t kPopupRowsAtOpening = 210;
constexpr std::uint16_t kPopupRowGrowth = 100;

struct SelectionPopup {
    // Geometry, paging and cursor of the list; no line table: its line count
    // is the row count.
    TextLayout rowList;
    // The cursor row's whole text; line count 0 while not shown.
    TextLayout rowTextBox;
    ImageHandle icons;  // image 10: title tiles and row icons
    PopupKind kind = 0;
    std::uint8_t titleFit = 0;  // characters of the title that fit; 0 not measured yet
    std::uint16_t rowCount = 0;
    std::uint16_t rowCapacity = 0;
    std::unique_ptr<std::byte[]> rowStorage;
    PopupRow* rows = nullptr;  // rowCapacity rows inside rowStorage
    AppContext* app = nullptr;
    std::u16string_view title;
    PopupKindData kindData;  // the kind's own object; may be empty
    std::int32_t selectedRow = -1;  // the row under the cursor at the last paint; -1 none
    PopupCallback kindCallback = nullptr;
    PopupOpened afterOpen = nullptr;
    PopupCancelled afterCancel = nullptr;
    // The courseware kinds (below 20): the library the rows point into,
    // saved and freed when the list closes, and where the list stands.
    CourseLibraryPtr library;
    CoursewareListState courseList;
    PopupSavedSlots savedSlots;
};

// A pop-up lives in a block the host gave; this gives the block back.
struct SelectionPopupDeleter {
    void operator()(SelectionPopup* popup) const;
};
using SelectionPopupPtr = std::unique_ptr<SelectionPopup, SelectionPopupDeleter>;

// Opens the list of kind over the current screen, replacing an open one.
// A kind without content, or memory that runs out, opens nothing and leaves
// an open list as it was. kRepaint when a list opened, else 0.
int OpenSelectionPopup(AppContext& ctx, PopupKind kind);
// Closes the open list, if any; the screen's slots come back unless a mode
// switch installed other ones meanwhile. Always asks for a full repaint.
void CloseSelectionPopup(AppContext& ctx);
// For a list that stays open over a mode switch that went back (a
// courseware that failed to open from it): the screen now installed is the
// one the list covers, and the list takes its slots again. Nothing when the
// list still holds them.
void RetakePopupSlots(AppContext& ctx);
// Appends a row, growing the rows by 100 when they are nearly full. False
// when there is no room (memory, or 65535 rows): the row is left out.
bool AddPopupRow(SelectionPopup& popup, std::u16string_view text, std::uint8_t icon,
                 std::int32_t value);
// A block for a kind's own object, from the host; null when memory is short.
void* AllocatePopupKindBlock(SelectionPopup& popup, std::size_t bytes);
void FreePopupKindBlock(void* block);
// Makes a T as the list's kind data (replacing any); null when memory is
// short.
template <typename T>
T* MakePopupKindData(SelectionPopup& popup) {
    void* block = AllocatePopupKindBlock(popup, sizeof(T));
    if (!block) return nullptr;
    T* data = new (block) T();
    popup.kindData = PopupKindData(data, {[](void* object) {
                                       static_cast<T*>(object)->~T();
                                       FreePopupKindBlock(object);
                                   }});
    return data;
}

// Sets the title of kind and has the kind's filler give its rows; true when
// the list has content.
bool FillPopupRows(SelectionPopup& popup, PopupKind kind);
// Hides the row text box; the cursor row shows on one line again.
void ClearRowTextBox(SelectionPopup& popup);
// Removes every row and puts the cursor on the first row of the first page.
void ClearPopupRows(SelectionPopup& popup);
// Shows the rows from firstVisible on with the cursor on the page's row
// cursorRow, both kept within the rows there are.
void PlacePopupCursor(SelectionPopup& popup, std::uint32_t firstVisible, std::uint32_t cursorRow);

// The slots the pop-up installs.
void PaintSelectionPopup(AppContext& ctx, gfx::DeviceContext& dc);
int PopupKey(AppContext& ctx, int screenKey);
// Acts only on the commands the list's own bar carries; others are taken
// and ignored.
int PopupCommand(AppContext& ctx, std::uint32_t command);
int PopupPen(AppContext& ctx, int x, int y, int down);

}  // namespace vane
