// The text screen's chapter list (a flat list in the reading screen, the
// table of contents in the sentence screen) and its bookmarks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "course/text/text_chapter.h"
#include "course/text/text_course.h"
#include "platform/host.h"
#include "screens/screen_lists.h"
#include "screens/text/text_screen.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

// Icons of the "..." row and of folder rows in the table of contents.
constexpr std::uint8_t kUpIcon = 1;
constexpr std::uint8_t kFolderIcon = 9;
constexpr std::u16string_view kUpRow = u"...";
// The most characters a bookmark row shows; each slot keeps one more for a terminator.
constexpr std::size_t kBookmarkChars = 20;

// All chapter titles end to end in one string; the flat list's rows are views into it, so it lives
// as the pop-up's kind data for as long as the list is open.
struct ChapterTitles {
    std::u16string text;
};

// A row's value in the table of contents is an index into entries, or the "..." value from
// kTocUpRow.
struct TableOfContents {
    std::vector<TocEntry> entries;
};

struct BookmarkTexts {
    std::array<std::array<char16_t, kBookmarkChars + 1>, kMaxBookmarks> slots{};
};

// Shows the chapter (under the wait cursor) and closes the list.
int GoToChosenChapter(SelectionPopup& popup, int chapter) {
    AppContext& ctx = *popup.app;
    GoToTextChapter(ctx, chapter);
    CloseSelectionPopup(ctx);
    return kRepaint;
}

// The flat list has one row per chapter in chapter order, so the row index is the chapter index. A
// negative selectedRow means no row is chosen, and the command is left alone.
int ChapterRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    if (popup.selectedRow < 0) return kNotHandled;
    return GoToChosenChapter(popup, row);
}

int ChapterTreeCommand(SelectionPopup& popup, std::uint32_t, int row) {
    if (popup.selectedRow < 0 || row < 0 || row >= popup.rowCount) return kNotHandled;
    const std::vector<TocEntry>& entries = static_cast<TableOfContents*>(popup.kindData.get())->entries;
    const int value = popup.rows[row].value;
    // The "..." row leads to the parent of the folder it sits in. For example, folder entry 5 at
    // level 2 gives the value 0x805, and entries[5].level shows folder 2's entries. A value past
    // the table still repaints, showing the same rows.
    if (value >= kTocUpRow) {
        const std::size_t folder = static_cast<std::size_t>(value - kTocUpRow);
        if (folder < entries.size()) ShowChapterFolder(popup, entries[folder].level);
        return kRepaint;
    }
    const TocEntry& entry = entries[static_cast<std::size_t>(value)];
    // A folder row opens that folder in place; any other row is a chapter and closes the list.
    if (entry.chapter == kTocFolder) {
        ShowChapterFolder(popup, value);
        return kRepaint;
    }
    return GoToChosenChapter(popup, entry.chapter);
}

// Sums every chapter's titleLength, reads all titles into one buffer with one spare character,
// then cuts a row for each chapter in turn.
bool FillFlatChapterList(SelectionPopup& popup, TextCourse& course) {
    ChapterTitles* titles = MakePopupKindData<ChapterTitles>(popup);
    if (!titles) return false;
    std::size_t total = 0;
    for (const ChapterRecord& chapter : course.chapters) total += chapter.titleLength;
    titles->text.resize(total + 1);
    const std::size_t read = ReadChapterTitles(course, titles->text);
    std::size_t at = 0;
    for (const ChapterRecord& chapter : course.chapters) {
        // A short read clips the rows. For example, title lengths 3 and 4 with 5 characters read
        // give rows [0,3) and [3,5); any later row is empty.
        const std::size_t length = std::min<std::size_t>(chapter.titleLength, read - std::min(at, read));
        AddPopupRow(popup, std::u16string_view(titles->text).substr(std::min(at, read), length),
                    popup_icon::kEntry, 0);
        at += chapter.titleLength;
    }
    popup.kindCallback = ChapterRowCommand;
    return true;
}

bool FillTableOfContents(SelectionPopup& popup, TextCourse& course) {
    TableOfContents* toc = MakePopupKindData<TableOfContents>(popup);
    if (!toc) return false;
    // An empty table gives false before any row is shown.
    toc->entries = BuildTableOfContents(course);
    if (toc->entries.empty()) return false;
    popup.kindCallback = ChapterTreeCommand;
    ShowChapterFolder(popup, kTocTop);
    return true;
}

// Takes the chosen bookmark's row out of the list; the cursor moves up one
// row unless it stood on the first.
void RemoveBookmarkRow(SelectionPopup& popup, int row) {
    // Rows after the removed one move down a place, so row indices still match bookmark indices.
    // selectedRow goes back to -1, and the row text box is emptied.
    std::copy(popup.rows + row + 1, popup.rows + popup.rowCount, popup.rows + row);
    --popup.rowCount;
    popup.selectedRow = -1;
    popup.rowTextBox.lineCount = 0;
    popup.rowTextBox.linesShown = 0;
    TextLayout& list = popup.rowList;
    list.lineCount = popup.rowCount;
    // With the cursor on the page's first row, the page scrolls up one instead, so the cursor
    // lands on the row that was above.
    if (list.cursorRow > 0)
        --list.cursorRow;
    else if (list.firstVisibleLine > 0)
        --list.firstVisibleLine;
    list.linesShown = static_cast<std::uint16_t>(
        std::min<std::uint32_t>(list.linesPerPage, popup.rowCount - list.firstVisibleLine));
}

// Rows stand in bookmark order, so row is the bookmark's index. On a select, the drawing and the
// wait cursor end with their block, before the list closes. On a delete, the bookmark goes first
// and then its row, and the list closes once its last row is removed.
int BookmarkRowCommand(SelectionPopup& popup, std::uint32_t command, int row) {
    AppContext& ctx = *popup.app;
    TextCourse* course = ShownTextCourse(ctx);
    if (popup.selectedRow < 0 || !course || row < 0 || row >= popup.rowCount) return kNotHandled;
    if (command == cmd::kPopupSelect) {
        {
            TextDrawing drawing = BeginTextScreenDrawing(ctx);
            const ScopedWaitCursor wait(*ctx.host);
            GotoBookmark(*course, static_cast<std::size_t>(row), ctx.mainLayout, &ctx.textPainter);
        }
        ctx.repaintFlags = repaint::kAll;
        CloseSelectionPopup(ctx);
        return kRepaint;
    }
    if (command != cmd::kPopupDelete) return kNotHandled;
    DeleteBookmark(*course, static_cast<std::size_t>(row));
    RemoveBookmarkRow(popup, row);
    if (popup.rowCount == 0) CloseSelectionPopup(ctx);
    ctx.repaintFlags = repaint::kAll;
    return kRepaint;
}

}  // namespace

// Rebuilds the rows for one folder: the "..." row first (not at the top), then each entry whose
// level equals folder, in table order. Each row's value is the entry's index, which
// ChapterTreeCommand looks up.
void ShowChapterFolder(SelectionPopup& popup, int folder) {
    ClearPopupRows(popup);
    popup.app->repaintFlags |= repaint::kPressedButton;
    const std::vector<TocEntry>& entries = static_cast<TableOfContents*>(popup.kindData.get())->entries;
    if (folder != kTocTop) AddPopupRow(popup, kUpRow, kUpIcon, folder + kTocUpRow);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].level != folder) continue;
        AddPopupRow(popup, entries[i].title,
                    entries[i].chapter == kTocFolder ? kFolderIcon : popup_icon::kEntry,
                    static_cast<std::int32_t>(i));
    }
    TextLayout& list = popup.rowList;
    list.lineCount = popup.rowCount;
    // The row list is sized to the new row count, showing at most one page.
    list.linesShown = static_cast<std::uint16_t>(std::min<int>(list.linesPerPage, popup.rowCount));
}

bool FillChapterRows(SelectionPopup& popup) {
    TextCourse* course = ShownTextCourse(*popup.app);
    if (!course) return false;
    // The sentence screen gets the table of contents; every other screen gets the flat list.
    if (popup.app->screenMode == kSentenceScreen) return FillTableOfContents(popup, *course);
    return FillFlatChapterList(popup, *course);
}

bool FillBookmarkRows(SelectionPopup& popup) {
    TextCourse* course = ShownTextCourse(*popup.app);
    if (!course || course->state.bookmarkCount == 0) return false;
    BookmarkTexts* texts = MakePopupKindData<BookmarkTexts>(popup);
    if (!texts) return false;
    // Each bookmark's text is read into its own slot, cut to kBookmarkChars. The row's value stays
    // 0, since the row index is the bookmark index.
    for (std::size_t i = 0; i < course->state.bookmarkCount; ++i) {
        std::array<char16_t, kBookmarkChars + 1>& slot = texts->slots[i];
        const std::size_t length = ReadBookmarkText(*course, i, {slot.data(), kBookmarkChars});
        AddPopupRow(popup, {slot.data(), length}, popup_icon::kEntry, 0);
    }
    popup.kindCallback = BookmarkRowCommand;
    return true;
}

}  // namespace vane
