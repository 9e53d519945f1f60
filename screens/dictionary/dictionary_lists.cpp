// The dictionary screen's lists: the open dictionaries (choosing one makes
// it current) and the query history (choosing a word looks it up again).
#include <algorithm>
#include <string>

#include "core/app_context.h"
#include "screens/screen_lists.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr std::uint8_t kDictionaryIcon = 4;

int DictionaryRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    AppContext& ctx = *popup.app;
    CloseSelectionPopup(ctx);
    ScreenListHooksOf(ctx).selectDictionary(ctx, row);
    return kRepaint;
}

int HistoryRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    AppContext& ctx = *popup.app;
    if (row < 0 || row >= popup.rowCount) return kNotHandled;
    // The look-up may move the history's words: the word is copied first.
    const std::u16string word(popup.rows[row].text, popup.rows[row].length);
    CloseSelectionPopup(ctx);
    const ScreenListHooks& hooks = ScreenListHooksOf(ctx);
    hooks.lookUpHistoryWord(ctx, word);
    hooks.setCurrentHistoryEntry(ctx, row);
    return kRepaint;
}

void PlaceOnCurrentEntry(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    const QueryHistoryRows history = ScreenListHooksOf(ctx).historyWords(ctx);
    TextLayout& list = popup.rowList;
    const HistoryPlace place = PlaceHistoryCursor(static_cast<int>(history.current),
                                                  popup.rowCount, list.linesPerPage);
    list.firstVisibleLine = static_cast<std::uint32_t>(place.first);
    list.cursorRow = static_cast<std::uint16_t>(place.row);
    list.linesShown = static_cast<std::uint16_t>(
        std::min<int>(list.linesPerPage, popup.rowCount - place.first));
}

}  // namespace

HistoryPlace PlaceHistoryCursor(int current, int count, int perPage) {
    // A stale current entry beyond the history counts as its last.
    const int c = std::clamp(current, 0, std::max(count - 1, 0));
    if (c < perPage) return {0, c};
    if (c + perPage > count) return {count - perPage, c - (count - perPage)};
    return {c - 1, 1};
}

// Leaving the dictionary list without a choice resets the dictionary
// screen's list and title.
void CancelDictionaryList(AppContext& ctx) {
    ScreenListHooksOf(ctx).selectDictionary(ctx, kNoDictionaryChoice);
}

bool FillDictionaryRows(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    if (!AddTitleRows(popup, ScreenListHooksOf(ctx).dictionaryTitles(ctx), kDictionaryIcon, 2))
        return false;
    popup.kindCallback = DictionaryRowCommand;
    popup.afterCancel = CancelDictionaryList;
    return true;
}

bool FillHistoryRows(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    const QueryHistoryRows history = ScreenListHooksOf(ctx).historyWords(ctx);
    if (!AddTitleRows(popup, history.words, popup_icon::kNone, 1)) return false;
    popup.kindCallback = HistoryRowCommand;
    popup.afterOpen = PlaceOnCurrentEntry;
    return true;
}

}  // namespace vane
