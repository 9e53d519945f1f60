/*
 * Fills the selection pop-up's search list and answers its rows. FillSearchRows creates the list's
 * SearchList kind data. Through afterOpen, it puts up the prompt for a search in the current
 * chapter as soon as the list opens. RunSearch saves the prompt's text as the screen's search
 * text, clears the rows and lists up to kMaxHits hits, each with its own copy of up to kShownChars
 * characters from its sentence. A chosen row's value is its hit's index, from which the handler
 * takes the chapter, text and sentence position to go to.
 */
#include "screens/text/search_list.h"

#include <algorithm>
#include <array>

#include "core/app_context.h"
#include "core/message_box.h"
#include "course/text/text_search.h"
#include "platform/host.h"
#include "screens/screen_lists.h"
#include "screens/text/text_screen.h"
#include "ui/selection_popup.h"
#include "ui/text_input_dialog.h"

namespace vane {
namespace {

// Caps on listed hits, on the characters a row shows, and on the search text's length.
constexpr std::size_t kMaxHits = 200;
constexpr std::size_t kShownChars = 30;
constexpr std::size_t kSearchChars = 39;
constexpr std::u16string_view kNoHits = u"无此内容!";

// A hit as its row shows it.
struct ListedHit {
    std::uint8_t chapter = 0;
    bool inText2 = false;
    std::uint8_t shown = 0;
    std::uint32_t position = 0;  // of the hit's sentence in its text
    std::array<char16_t, kShownChars> text{};
};

// chapterOnly is the scope of the last search command. hits is filled from index 0, and a row's
// value indexes it.
struct SearchList {
    bool chapterOnly = true;
    std::size_t hitCount = 0;
    SearchCursor cursor;
    std::array<ListedHit, kMaxHits> hits;
};

SearchList& ListOf(SelectionPopup& popup) { return *static_cast<SearchList*>(popup.kindData.get()); }

// Ends a word: characters 32 to 63, 91 to 96 and 123 to 126; ASCII letters fall outside these
// ranges.
bool Delimiter(char16_t c) {
    return (c >= 32 && c <= 63) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

int SearchListCommand(SelectionPopup& popup, std::uint32_t command, int row) {
    AppContext& ctx = *popup.app;
    SearchList& list = ListOf(popup);
    if (command == cmd::kPopupSelect) {
        TextCourse* course = ShownTextCourse(ctx);
        if (popup.selectedRow < 0 || row < 0 || row >= popup.rowCount || !course) return kNotHandled;
        const ListedHit& hit = list.hits[static_cast<std::size_t>(popup.rows[row].value)];
        {
            TextDrawing drawing = BeginTextScreenDrawing(ctx);
            const ScopedWaitCursor wait(*ctx.host);
            GotoSearchHit(*course, hit.chapter, hit.inText2, hit.position, ctx.mainLayout,
                          &ctx.textPainter);
        }
        ctx.repaintFlags = repaint::kAll;
        CloseSelectionPopup(ctx);
        return kRepaint;
    }
    if (command == text_cmd::kChapterSearch || command == text_cmd::kCoursewareSearch) {
        // Either search command sets the scope and prompts again, starting from the saved search
        // text.
        list.chapterOnly = command == text_cmd::kChapterSearch;
        ctx.repaintFlags |= repaint::kPressedButton;
        const std::u16string_view text =
            RunSearchDialog(ctx, SavedSearchText(ctx), SavedSearchLength(ctx));
        // Empty text runs no search and leaves the rows as they were.
        if (!text.empty()) RunSearch(ctx, text);
        // Only a handler's repaint draws the list with what was found.
        return kRepaint;
    }
    // Any other command is taken without effect.
    return kHandled;
}

// The search prompt for the current chapter opens with the list.
void PromptOnOpening(SelectionPopup& popup) { SearchListCommand(popup, text_cmd::kChapterSearch, 0); }

// Keeps text as the screen's search text, unless it is that text already.
void SaveSearchText(AppContext& ctx, std::u16string_view text) {
    const std::span<char16_t> saved = SavedSearchText(ctx);
    // The length fits in a byte, since RunSearch cuts the text to kSearchChars before saving it.
    SavedSearchLength(ctx) = static_cast<std::uint8_t>(text.size());
    // The copy is skipped when text already lies in the saved buffer; the terminator is written
    // either way.
    if (text.data() != saved.data()) std::copy(text.begin(), text.end(), saved.begin());
    saved[text.size()] = u'\0';
}

}  // namespace

// end is the match clipped to the sentence's last character. In the second text the row starts one
// character before it. Otherwise the walk goes back from end to the nearest delimiter and starts
// just after it, stopping before index 0, so with no delimiter it starts at 0. For example, "one
// two" with the match at 5 finds the space at 3 and returns 4.
std::size_t ShownStart(std::u16string_view sentence, std::size_t match, bool inText2) {
    if (match == 0 || sentence.empty()) return 0;
    const std::size_t end = std::min(match, sentence.size() - 1);
    if (end == 0) return 0;
    if (inText2) return end - 1;
    for (std::size_t at = end; at >= 1; --at)
        if (Delimiter(sentence[at])) return at + 1;
    return 0;
}

void RunSearch(AppContext& ctx, std::u16string_view text) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    TextCourse* course = ShownTextCourse(ctx);
    // No pop-up, another list kind, no kind data or no course: nothing happens.
    if (!popup || popup->kind != kSearchList || !popup->kindData || !course) return;
    if (!text.empty()) {
        text = text.substr(0, kSearchChars);
        SaveSearchText(ctx, text);
        SearchList& list = ListOf(*popup);
        // Old hits and rows are cleared before the new search fills them.
        list.hitCount = 0;
        ClearPopupRows(*popup);
        ctx.repaintFlags |= repaint::kPressedButton;
        const ScopedWaitCursor wait(*ctx.host);
        StartSearch(*course, list.cursor, text, list.chapterOnly);
        // Stops at kMaxHits even when more would be found; EndSearch runs after the loop either
        // way.
        while (list.hitCount < kMaxHits && SearchNext(*course, list.cursor)) {
            const SearchHit& found = list.cursor.hit;
            const std::size_t start = ShownStart(found.sentence, found.offset, found.inText2);
            ListedHit& hit = list.hits[list.hitCount];
            hit.chapter = found.chapter;
            hit.inText2 = found.inText2;
            hit.position = found.sentencePosition;
            // rest clips a start past the sentence's end to zero characters, and the copy takes at
            // most kShownChars.
            const std::size_t rest = found.sentence.size() - std::min(start, found.sentence.size());
            hit.shown = static_cast<std::uint8_t>(std::min(kShownChars, rest));
            std::copy_n(found.sentence.begin() + static_cast<std::ptrdiff_t>(start), hit.shown,
                        hit.text.begin());
            AddPopupRow(*popup, {hit.text.data(), hit.shown}, popup_icon::kEntry,
                        static_cast<std::int32_t>(list.hitCount));
            ++list.hitCount;
        }
        EndSearch(*course, list.cursor);
    }
    // The row list is re-sized even when no search ran, and an empty list gets the no-hits
    // message.
    ctx.repaintFlags |= repaint::kPressedButton;
    TextLayout& rows = popup->rowList;
    rows.lineCount = popup->rowCount;
    rows.linesShown = static_cast<std::uint16_t>(std::min<int>(rows.linesPerPage, popup->rowCount));
    if (popup->rowCount == 0) ShowMessage(ctx, kNoHits, kMessageInfo);
}

// The list opens with no rows; the prompt and the search come after it opens.
bool FillSearchRows(SelectionPopup& popup) {
    if (!ShownTextCourse(*popup.app)) return false;
    if (!MakePopupKindData<SearchList>(popup)) return false;
    popup.kindCallback = SearchListCommand;
    popup.afterOpen = PromptOnOpening;
    return true;
}

}  // namespace vane
