/*
 * Builds, opens and closes the program's one list overlay. OpenSelectionPopup builds a pop-up in a
 * host block, has the kind's filler add rows through AddPopupRow, and only then closes any open
 * list. It then saves the screen's six slots, installs the pop-up's own and hands ownership to
 * ctx.selectionPopup. While the list is open, PopupCommand passes on only its own bar's commands,
 * turning them into a cancel, a rebuild or a call of the kind's callback. An installed PopupKey in
 * the key slot is the shared sign that the pop-up still holds the slots, which CloseSelectionPopup
 * and RetakePopupSlots both test.
 */
#include "ui/selection_popup.h"

#include <algorithm>
#include <new>

#include "core/app_context.h"
#include "core/menu_bar.h"
#include "library/course_index.h"
#include "library/course_library.h"
#include "ui/popup_geometry.h"
#include "ui/resource_pack.h"
#include "ui/row_text_box.h"

namespace vane {
namespace {

constexpr int kIconsImage = 10;
// The list's flags: a line cursor that may reach the page's last row,
// wrapping around at both ends.
constexpr std::uint8_t kRowListFlags =
    layout_flags::kLineCursor | layout_flags::kCursorOnLastRow | layout_flags::kWrapAround;
// Rows lower than this are drawn this high, a fixed number to the page.
constexpr int kLowestRow = 16;
constexpr int kRaisedRow = 17;
// The dictionary choice that chooses none and only resets the dictionary
// screen's list and title.

std::unique_ptr<std::byte[]> AllocateRows(AppContext& ctx, std::uint32_t count) {
    // Raw bytes for count rows; the callers construct the rows right after. The 210 rows at
    // opening take 210 * sizeof(PopupRow) bytes.
    return ctx.host->AllocateBlock(count * sizeof(PopupRow));
}

PopupRow* RowsIn(const std::unique_ptr<std::byte[]>& block) {
    // The rows are constructed in this storage only afterwards, with
    // uninitialized_default_construct_n.
    return std::launder(reinterpret_cast<PopupRow*>(block.get()));
}

// A zeroed pop-up in a block from the host, with its row array and the row
// text box's line table; null when memory is short.
SelectionPopupPtr MakePopup(AppContext& ctx, PopupKind kind) {
    std::unique_ptr<std::byte[]> block = ctx.host->AllocateBlock(sizeof(SelectionPopup));
    if (!block) return nullptr;
    // From here the pop-up owns itself through SelectionPopupDeleter, so each early null return
    // below destroys it and gives its block back.
    SelectionPopupPtr popup(new (block.release()) SelectionPopup);
    popup->rowStorage = AllocateRows(ctx, kPopupRowsAtOpening);
    if (!popup->rowStorage) return nullptr;
    popup->rows = RowsIn(popup->rowStorage);
    std::uninitialized_default_construct_n(popup->rows, kPopupRowsAtOpening);
    popup->rowCapacity = kPopupRowsAtOpening;
    popup->kind = kind;
    popup->app = &ctx;
    // A failed line table returns null, and the deleter also frees the row storage already made.
    if (!CreateTextLayout(*ctx.host, popup->rowTextBox, kRowTextBoxLines)) return nullptr;
    return popup;
}

void SaveAndInstallSlots(AppContext& ctx, SelectionPopup& popup) {
    ScreenHandlers& h = ctx.handlers;
    // The screen's slots are saved before any is overwritten; tick and menu items then answer zero
    // while the list is open.
    popup.savedSlots = {h.paint, h.key, h.tick, h.command, h.menuItems, h.pen};
    h.key = PopupKey;
    h.tick = ReturnZero;
    h.menuItems = ReturnZero;
    h.pen = PopupPen;
    h.command = PopupCommand;
    h.paint = PaintSelectionPopup;
}

void RestoreSlots(AppContext& ctx, const PopupSavedSlots& saved) {
    ScreenHandlers& h = ctx.handlers;
    h.paint = saved.paint;
    h.key = saved.key;
    h.tick = saved.tick;
    h.command = saved.command;
    h.menuItems = saved.menuItems;
    h.pen = saved.pen;
}

// The list's geometry in the profile, in the normal font.
void LayOutRowList(AppContext& ctx, SelectionPopup& popup) {
    const PopupGeometry& g = PopupGeometryOf(ctx.profile->id);
    const FontMetrics& font = ctx.fontMetrics[0];
    TextLayout& list = popup.rowList;
    list.lineSpacing = 1;
    // Row height is the CJK line height plus one. For a height of 11 it becomes 12, which is below
    // 16, so rows are drawn 17 high with the profile's fixed row count. For 19 it becomes 20, and
    // a 200-high list gets 10 rows.
    int rowHeight = font.cjkLineHeight + 1;
    list.cjkWidth = font.cjkWidth;
    list.latinWidth = font.latinWidth;
    list.left = g.listLeft;
    list.top = g.listTop;
    list.width = g.listWidth;
    list.height = g.listHeight;
    int rowsPerPage = g.listHeight / rowHeight;
    if (rowHeight < kLowestRow) {
        rowHeight = kRaisedRow;
        rowsPerPage = g.rowsOfLowRows;
    }
    list.lineHeight = static_cast<std::uint8_t>(rowHeight);
    list.linesPerPage = static_cast<std::uint16_t>(rowsPerPage);
    // Needs lineHeight and linesPerPage set first. It shrinks the list to its rows plus 2 and
    // keeps the bottom in place. For example, 8 rows of 17 make 138, so a list from 100 to 300
    // then starts at 162.
    SetShownLines(list, 0);
    list.flags = kRowListFlags;
    list.lineCount = popup.rowCount;
    list.linesShown = static_cast<std::uint16_t>(std::min<int>(rowsPerPage, popup.rowCount));
}

}  // namespace

void SelectionPopupDeleter::operator()(SelectionPopup* popup) const {
    popup->~SelectionPopup();
    // The block came from AllocateBlock as a std::byte array, so it goes back the same way after
    // the destructor.
    delete[] reinterpret_cast<std::byte*>(popup);
}

int OpenSelectionPopup(AppContext& ctx, PopupKind kind) {
    // Building and filling come before the close, so a failure leaves an open list and its slots
    // untouched.
    SelectionPopupPtr popup = MakePopup(ctx, kind);
    if (!popup || !FillPopupRows(*popup, kind)) return kNotHandled;
    // Closing first restores the screen's slots, so the new pop-up saves those and not the old
    // list's.
    CloseSelectionPopup(ctx);
    SaveAndInstallSlots(ctx, *popup);
    LoadResourceImage(ctx, kIconsImage, popup->icons);
    popup->titleFit = 0;
    LayOutRowList(ctx, *popup);
    if (ctx.VolumeOverlayShown()) ReleaseImage(ctx.volumeOverlay);
    ctx.repaintFlags = repaint::kAll;
    // The reference is taken before the move empties popup; afterOpen runs last, on a list that is
    // laid out and installed.
    SelectionPopup& opened = *popup;
    ctx.selectionPopup = std::move(popup);
    ShowListMenuBar(ctx, kind);
    if (opened.afterOpen) opened.afterOpen(opened);
    return kRepaint;
}

void CloseSelectionPopup(AppContext& ctx) {
    ctx.repaintFlags = repaint::kAll;
    // The full repaint is asked for even when no list is open.
    if (!ctx.selectionPopup) return;
    // A callback that switched the mode leaves the new screen's slots in place.
    if (ctx.handlers.key == PopupKey) RestoreSlots(ctx, ctx.selectionPopup->savedSlots);
    FreeCourseLibrary(ctx, std::move(ctx.selectionPopup->library));
    ctx.selectionPopup.reset();
    // A negative kind shows no list bar.
    ShowListMenuBar(ctx, -1);
}

void RetakePopupSlots(AppContext& ctx) {
    if (!ctx.selectionPopup || ctx.handlers.key == PopupKey) return;
    // Saves the slots of the screen now installed, which the list covers, then installs its own
    // again.
    SaveAndInstallSlots(ctx, *ctx.selectionPopup);
    ShowTopMenuBar(ctx);
}

bool AddPopupRow(SelectionPopup& popup, std::u16string_view text, std::uint8_t icon,
                 std::int32_t value) {
    if (popup.rowCount >= kMaxPopupRows) return false;
    // One spare row is kept: with capacity 210, adding at 209 rows first grows to 310. Growth
    // stops at 65535, where the last index still fits.
    if (popup.rowCount + 1u >= popup.rowCapacity && popup.rowCapacity < kMaxPopupRows) {
        const std::uint32_t capacity =
            std::min<std::uint32_t>(popup.rowCapacity + kPopupRowGrowth, kMaxPopupRows);
        std::unique_ptr<std::byte[]> grown = AllocateRows(*popup.app, capacity);
        if (!grown) return false;
        PopupRow* rows = RowsIn(grown);
        std::uninitialized_default_construct_n(rows, capacity);
        std::copy_n(popup.rows, popup.rowCount, rows);
        // The old block is freed here; only the row count's worth of rows was copied across.
        popup.rowStorage = std::move(grown);
        popup.rows = rows;
        popup.rowCapacity = static_cast<std::uint16_t>(capacity);
    }
    PopupRow& row = popup.rows[popup.rowCount++];
    row.fit = 0;
    // Texts longer than 255 characters are cut to 255. Only the pointer is kept, so the text must
    // outlive the list.
    row.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 0xFF));
    row.icon = icon;
    row.value = value;
    row.text = text.data();
    return true;
}

void ClearRowTextBox(SelectionPopup& popup) {
    popup.rowTextBox.lineCount = 0;
    popup.rowTextBox.linesShown = 0;
}

void ClearPopupRows(SelectionPopup& popup) {
    popup.rowCount = 0;
    // -1 makes PopupCommand ignore row commands until a paint sets a row. The row storage keeps
    // its capacity.
    popup.selectedRow = -1;
    ClearRowTextBox(popup);
    TextLayout& list = popup.rowList;
    list.linesShown = 0;
    list.lineCount = 0;
    list.firstVisibleLine = 0;
    list.cursorRow = 0;
}

void PlacePopupCursor(SelectionPopup& popup, std::uint32_t firstVisible, std::uint32_t cursorRow) {
    TextLayout& list = popup.rowList;
    const std::uint32_t rows = popup.rowCount;
    list.lineCount = rows;
    // Both values are clamped: with 25 rows, 10 per page and firstVisible 30, the page starts at
    // 24 and holds 1 row, so the cursor goes to 0. No rows gives 0 and 0.
    list.firstVisibleLine = rows == 0 ? 0 : std::min(firstVisible, rows - 1);
    const std::uint32_t onPage =
        std::min<std::uint32_t>(list.linesPerPage, rows - list.firstVisibleLine);
    list.cursorRow = static_cast<std::uint16_t>(std::min(cursorRow, onPage == 0 ? 0 : onPage - 1));
    list.linesShown = static_cast<std::uint16_t>(onPage);
}
void* AllocatePopupKindBlock(SelectionPopup& popup, std::size_t bytes) {
    // Ownership passes to the caller as a raw pointer; FreePopupKindBlock gives it back.
    return popup.app->host->AllocateBlock(bytes).release();
}

void FreePopupKindBlock(void* block) { delete[] static_cast<std::byte*>(block); }

int PopupCommand(AppContext& ctx, std::uint32_t command) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    if (!popup) return kNotHandled;
    const PopupKind kind = popup->kind;
    // The list answers only what its own bar sends: a command meant for the
    // screen below (the look-up, a digit command, a pause) must not choose
    // a row, as most kinds act on any command they get.
    if (!MenuBarCarries(ListMenuBarId(kind), command)) return kHandled;
    if (command == cmd::kPopupCancel) {
        // Copied first, since closing destroys the pop-up.
        const PopupCancelled afterCancel = popup->afterCancel;
        CloseSelectionPopup(ctx);
        if (afterCancel) afterCancel(ctx);
        return kRepaint;
    }
    if (command == cmd::kPopupRefresh) {
        // The kind was read before this close. The index is invalidated so the filler rebuilds
        // from fresh data; if reopening fails, the list stays closed.
        CloseSelectionPopup(ctx);
        InvalidateCourseIndex(ctx);
        OpenSelectionPopup(ctx, kind);
        return kRepaint;
    }
    if (!popup->kindCallback) return kHandled;
    // The search list answers its commands with no rows as well.
    if (kind == kSearchList) {
        const TextLayout& list = popup->rowList;
        // The absolute row, page start plus cursor, is passed even when the list is empty.
        return popup->kindCallback(*popup, command,
                                   static_cast<int>(list.firstVisibleLine + list.cursorRow));
    }
    // selectedRow comes from the last paint.
    if (popup->selectedRow < 0) return kHandled;
    return popup->kindCallback(*popup, command, popup->selectedRow);
}

}  // namespace vane
