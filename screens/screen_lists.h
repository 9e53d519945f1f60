// The screens' lists in the selection pop-up: the text screen's chapters
// (a flat list, or the table of contents walked folder by folder), its
// bookmarks and its search hits, the exam's papers, the open dictionaries
// and the query history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screens/dictionary/dictionary_screen.h"

namespace vane {

struct AppContext;
struct SelectionPopup;

// What the exam and dictionary screens give their lists, and what a chosen
// row asks of them. The screens' own functions unless a test gives others
// (AppContext::screenListHooks).
struct ScreenListHooks {
    std::vector<std::u16string_view> (*examPaperTitles)(AppContext&);
    void (*openExamPaper)(AppContext&, int paper);
    std::vector<std::u16string_view> (*dictionaryTitles)(AppContext&);
    void (*selectDictionary)(AppContext&, int index);
    QueryHistoryRows (*historyWords)(AppContext&);
    void (*lookUpHistoryWord)(AppContext&, std::u16string_view word);
    void (*setCurrentHistoryEntry)(AppContext&, int entry);
};

const ScreenListHooks& ScreenListHooksOf(const AppContext& ctx);

// Adds a row per title (texts that stay valid while the list is open); false,
// adding nothing, when there are fewer than minimum.
bool AddTitleRows(SelectionPopup& popup, const std::vector<std::u16string_view>& titles,
                  std::uint8_t icon, std::size_t minimum);

// The row fillers of kinds 20 to 23, 25 and 26.
bool FillChapterRows(SelectionPopup& popup);
bool FillBookmarkRows(SelectionPopup& popup);
bool FillSearchRows(SelectionPopup& popup);
bool FillExamPaperRows(SelectionPopup& popup);
bool FillDictionaryRows(SelectionPopup& popup);
bool FillHistoryRows(SelectionPopup& popup);

// The table of contents' value of the "..." row that leads up from a folder
// is the folder's entry plus this.
constexpr int kTocUpRow = 0x800;
constexpr int kTocTop = 255;
// Shows the entries of one folder of the table of contents (kTocTop: the
// top level), behind a "..." row below the top.
void ShowChapterFolder(SelectionPopup& popup, int folder);

// Where the query history's cursor stands for current entry c of n rows, p
// to a page: the first visible row and the cursor row.
struct HistoryPlace {
    int first;
    int row;
};
HistoryPlace PlaceHistoryCursor(int current, int count, int perPage);

}  // namespace vane
