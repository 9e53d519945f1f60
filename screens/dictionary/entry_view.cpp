/*
 * Keeps the entry view's cell selection in step with the page shown and routes pen taps in every
 * dictionary view. FindDrawnRows scans the lines from top for a page and records the first and
 * last cell row on it; PlaceEntryPage, EntryViewKey and the tap handler run it before acting, so
 * the selection is always judged against the current page. The selection is held twice:
 * selectedRow in the layout and the selected byte of that CellRow, and Select keeps the two in
 * step. selectedWord is reset and filled again only when a selection is drawn, and a look-up
 * happens only while it is set. DictionaryPen sends a tap to the scroll marks, the header band,
 * the list or book rows, or the entry cells.
 */
#include "screens/dictionary/entry_view.h"

#include <algorithm>

#include "core/app_context.h"
#include "profiles/skin_geometry.h"
#include "screens/dictionary/dictionary_commands.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// Every position used below comes from the current profile's dictionary geometry.
const DictionaryGeometry& Geometry(const AppContext& ctx) { return DictionaryGeometryOf(ctx.profile->id); }

// The kNoRowDrawn test comes first because lastDrawn is 0 when nothing is drawn, and row 0 must
// not then count as drawn.
bool RowDrawn(const EntryLayout& layout, std::size_t row) {
    return layout.firstDrawn != EntryLayout::kNoRowDrawn && row >= layout.firstDrawn && row <= layout.lastDrawn;
}

// Clears the old row's mark before setting the new one, so only one row carries a selected cell.
// Needs rows non-empty, with selectedRow and row in range; callers pass a cell below the row's
// cell count, which fits the byte.
void Select(EntryLayout& layout, std::size_t row, std::size_t cell) {
    layout.rows[layout.selectedRow].selected = kNoCellSelected;
    layout.selectedRow = row;
    layout.rows[row].selected = static_cast<std::uint8_t>(cell);
}

// Finds the cell rows drawn on the page from top.
void FindDrawnRows(EntryLayout& layout, int linesPerPage) {
    // Both ends are reset first, so a page with no Cells line leaves firstDrawn at kNoRowDrawn.
    layout.firstDrawn = EntryLayout::kNoRowDrawn;
    layout.lastDrawn = 0;
    // The scan stops at the last line of the entry: with 40 lines, top 35 and 10 lines a page, end
    // is 40.
    const std::uint32_t end = std::min(layout.LineCount(), layout.top + static_cast<std::uint32_t>(linesPerPage));
    for (std::uint32_t line = layout.top; line < end; ++line) {
        const EntryLine& l = layout.lines[line];
        if (l.kind != EntryLineKind::Cells) continue;
        // The first Cells line met sets firstDrawn; every later one moves lastDrawn.
        if (layout.firstDrawn == EntryLayout::kNoRowDrawn) layout.firstDrawn = l.cellRow;
        layout.lastDrawn = l.cellRow;
    }
}

// A drawn row is not enough: the row must also have a cell marked.
bool SelectionDrawn(const EntryLayout& layout) {
    return RowDrawn(layout, layout.selectedRow) && layout.rows[layout.selectedRow].selected != kNoCellSelected;
}

// The marked index is clamped to the row's last cell: a mark of 4 in a row of 3 cells takes cell
// 2.
void TakeSelectedWord(EntryLayout& layout) {
    const CellRow& row = layout.rows[layout.selectedRow];
    layout.selectedWord = row.cells[std::min<std::size_t>(row.selected, row.cells.size() - 1)];
}

// Asks for a repaint whatever the look-up finds, because the look-up rebuilds the view.
int LookUpSelected(AppContext& ctx, EntryLayout& layout) {
    if (!layout.selectedWord) return kNotHandled;
    // The layout is built anew by the look-up: the word is copied first.
    const std::u16string word = *layout.selectedWord;
    LookUpWord(ctx, word, LookUpMode::EntryOrList);
    return kRepaint;
}

int LinesPerPage(const AppContext& ctx) { return ListLinesPerPage(ctx); }
// Same line height as ListLinesPerPage uses, so list taps and entry taps divide y alike.
int LineHeight(const AppContext& ctx) { return ctx.fontMetrics[0].cjkLineHeight + 2; }

// The page is placed first so the tap is tested against the rows drawn now. With no drawn cell
// row, the tap is taken and nothing happens. Example: content top 88, line height 20, y 130 gives
// line top + 2.
int EntryViewTap(AppContext& ctx, EntryLayout& layout, int x, int y) {
    PlaceEntryPage(layout, LinesPerPage(ctx));
    if (!layout.selectedWord) return kHandled;
    const int top = Geometry(ctx).content.top;
    if (y < top) return kHandled;
    const std::uint32_t line = layout.top + static_cast<std::uint32_t>((y - top) / LineHeight(ctx));
    if (line >= layout.LineCount() || layout.lines[line].kind != EntryLineKind::Cells) return kHandled;
    const EntryLine& hit = layout.lines[line];
    // Antonym lines use the slot's second block and every other cell line the first, because each
    // block has its own cell width.
    const CellBlock& block = layout.slots[hit.slot].blocks[hit.section == entry_section::kAntonyms ? 1 : 0];
    const std::size_t cells = layout.rows[hit.cellRow].cells.size();
    // A tap left of the text picks the first cell.
    const int column = std::max(0, x - EntryTextX(ctx)) / std::max(1, block.cellWidth);
    Select(layout, hit.cellRow, std::min(static_cast<std::size_t>(column), cells - 1));
    // The tapped word is taken at once, so a single tap both selects the cell and looks its word
    // up.
    layout.selectedWord = layout.rows[hit.cellRow].cells[layout.rows[hit.cellRow].selected];
    return LookUpSelected(ctx, layout);
}

// Turns y into a row of the word list or the book and acts as if Enter were pressed on it.
int ListTap(AppContext& ctx, DictionaryState& state, int y) {
    const int top = Geometry(ctx).content.top;
    if (y < top) return kHandled;
    auto shownRow = static_cast<std::uint32_t>((y - top) / LineHeight(ctx));
    // Rows below the cursor word's box moved down by its extra lines; a
    // tap inside the box is a tap on the cursor row.
    const std::uint32_t cursorRow = state.listCursor - std::min(state.listCursor, state.listTop);
    // Example: cursor row 2 with a box of 3 lines. Shown rows 3 and 4 fall inside the box and
    // become row 2. Shown row 5 becomes 5 - 2 = 3.
    if (state.rowBoxLines > 1 && shownRow > cursorRow)
        shownRow = shownRow < cursorRow + static_cast<std::uint32_t>(state.rowBoxLines)
                       ? cursorRow
                       : shownRow - static_cast<std::uint32_t>(state.rowBoxLines - 1);
    const std::uint32_t row = state.listTop + shownRow;
    // A tap below the last row is taken without moving the cursor.
    if (row >= ListRowCount(state)) return kHandled;
    state.listCursor = row;
    const int result = DictionaryKey(ctx, kKeyEnter);
    // The cursor has already moved, so a key that is not handled still needs a repaint.
    return result == kNotHandled ? kRepaint : result;
}

}  // namespace

int EntryTextX(const AppContext& ctx) { return Geometry(ctx).entryTextX; }
int EntryTextWidth(const AppContext& ctx) { return Geometry(ctx).entryTextWidth; }
int EntryLayoutWidth(const AppContext& ctx) { return Geometry(ctx).entryLayoutWidth; }

int DictionaryViewWidth(const AppContext& ctx) { return Geometry(ctx).viewWidth; }
int DictionaryViewHeight(const AppContext& ctx) { return Geometry(ctx).viewHeight; }

// The list and the book both count rows of the list; the entry view counts typeset lines.
TextLayout DictionaryViewFrame(const AppContext& ctx, const DictionaryState& state) {
    const DictionaryGeometry& g = Geometry(ctx);
    const bool list = state.listMode || state.bookShown;
    const auto page = static_cast<std::uint32_t>(LinesPerPage(ctx));
    TextLayout frame;
    frame.left = 0;
    frame.width = static_cast<std::int16_t>(g.viewWidth);
    frame.top = static_cast<std::int16_t>(g.content.top);
    frame.height = static_cast<std::int16_t>(g.viewHeight);
    frame.flags = layout_flags::kCursorOnLastRow;
    frame.linesPerPage = static_cast<std::uint16_t>(page);
    frame.lineCount = list ? ListRowCount(state) : state.entry.LineCount();
    frame.firstVisibleLine = list ? state.listTop : state.entry.top;
    // The inner min keeps linesShown at 0 when the first visible line lies past the end, so the
    // unsigned difference cannot wrap.
    frame.linesShown = static_cast<std::uint16_t>(std::min(page, frame.lineCount - std::min(frame.lineCount, frame.firstVisibleLine)));
    return frame;
}

void PlaceEntryPage(EntryLayout& layout, int linesPerPage) {
    layout.selectedWord.reset();
    FindDrawnRows(layout, linesPerPage);
    if (layout.firstDrawn == EntryLayout::kNoRowDrawn) return;
    // A selection scrolled off the page gives way to the first cell of the first drawn row.
    if (!SelectionDrawn(layout)) Select(layout, layout.firstDrawn, 0);
    TakeSelectedWord(layout);
}

// last is the highest top that still fills a page: 25 lines at 10 a page give 15. Up and Left stop
// at 0. The result tells the caller whether to repaint. A page of at least 1 line keeps Down
// meaningful when the line count is not positive.
bool ScrollEntryView(EntryLayout& layout, int linesPerPage, int key) {
    const auto page = static_cast<std::uint32_t>(std::max(1, linesPerPage));
    const std::uint32_t last = layout.LineCount() > page ? layout.LineCount() - page : 0;
    const std::uint32_t before = layout.top;
    if (key == kKeyUp) layout.top -= std::min<std::uint32_t>(layout.top, 1);
    if (key == kKeyLeft) layout.top -= std::min(layout.top, page);
    if (key == kKeyDown) layout.top = std::min(layout.top + 1, last);
    if (key == kKeyRight) layout.top = std::min(layout.top + page, last);
    return layout.top != before;
}

int EntryViewKey(AppContext& ctx, DictionaryState& state, int key) {
    EntryLayout& layout = state.entry;
    const int page = LinesPerPage(ctx);
    const auto scroll = [&](int k) { return ScrollEntryView(layout, page, k) ? kRepaint : kNotHandled; };
    // The drawn rows are found afresh and the old word dropped before any key is judged.
    layout.selectedWord.reset();
    FindDrawnRows(layout, page);
    if (layout.rows.empty() || layout.firstDrawn == EntryLayout::kNoRowDrawn) {
        // With no cell row on the page, keys only scroll, and Enter has nothing to look up.
        return key == kKeyEnter ? kNotHandled : scroll(key);
    }
    // The selection was scrolled off the page: the keys bring it back at
    // the side they point to.
    if (!SelectionDrawn(layout)) {
        // Up or Left brings the selection back at the bottom of the page, and Down or Right at the
        // top. No scrolling happens on this press.
        if (key == kKeyUp || key == kKeyLeft) {
            Select(layout, layout.lastDrawn, 0);
            return kRepaint;
        }
        if (key == kKeyDown || key == kKeyRight) {
            Select(layout, layout.firstDrawn, 0);
            return kRepaint;
        }
        return kNotHandled;
    }
    // The word is taken before the switch, so Enter looks up the cell already shown as selected.
    TakeSelectedWord(layout);
    const std::size_t s = layout.selectedRow;
    const std::size_t r = layout.rows[s].selected;
    const auto lastCell = [&](std::size_t row) { return layout.rows[row].cells.size() - 1; };
    switch (key) {
    case kKeyUp:
    case kKeyDown: {
        const bool up = key == kKeyUp;
        // At the first or last row, Up or Down scrolls the text instead of moving the selection.
        if ((up && s == 0) || (!up && s + 1 >= layout.rows.size())) return scroll(key);
        const std::size_t target = up ? s - 1 : s + 1;
        // A neighbour row off the page is scrolled toward by a line and not selected yet; a later
        // press selects it once it is drawn. The column is kept but clamped: cell 3 into a row of
        // 2 cells gives cell 1.
        if (!RowDrawn(layout, target)) return scroll(key);
        Select(layout, target, std::min(r, lastCell(target)));
        return kRepaint;
    }
    case kKeyLeft:
        // Left steps within the row first, then to the previous row's last cell, scrolling by a
        // page when that row is off the page.
        if (r > 0) {
            layout.rows[s].selected = static_cast<std::uint8_t>(r - 1);
            return kRepaint;
        }
        if (s == 0) return scroll(kKeyLeft);
        Select(layout, s - 1, lastCell(s - 1));
        if (!RowDrawn(layout, s - 1)) scroll(kKeyLeft);
        return kRepaint;
    case kKeyRight:
        // Right mirrors Left: next cell, then the next row's first cell, with a page scroll when
        // that row is not drawn.
        if (r < lastCell(s)) {
            layout.rows[s].selected = static_cast<std::uint8_t>(r + 1);
            return kRepaint;
        }
        if (s + 1 >= layout.rows.size()) return scroll(kKeyRight);
        Select(layout, s + 1, 0);
        if (!RowDrawn(layout, s + 1)) scroll(kKeyRight);
        return kRepaint;
    case kKeyEnter:
        return LookUpSelected(ctx, layout);
    default:
        return kNotHandled;
    }
}

int DictionaryPen(AppContext& ctx, int x, int y, int down) {
    // Only pen-down is acted on, and only when the dictionary state exists on a profile with a
    // stylus; every other event is taken silently.
    if (!down || !ctx.dictionary || !ctx.profile->hasStylus) return kHandled;
    DictionaryState& state = *ctx.dictionary;
    const DictionaryGeometry& g = Geometry(ctx);
    const int mark = HitScrollMarks(DictionaryViewFrame(ctx, state), x, y);
    // The scroll marks act as Left and Right, the page keys.
    if (mark != scroll_mark::kNone) return DictionaryKey(ctx, mark == scroll_mark::kUp ? kKeyLeft : kKeyRight);
    // Inside the header band, a tap right of the speaker point plays the pronunciation when one is
    // known. Anywhere else in the band it opens the word list, unless the list is already shown.
    if (y >= g.band.top && y < g.content.top) {
        if (x > g.speakerTapX && ctx.pronunciationRange.end != 0) {
            HandleDictionaryCommand(ctx, dictionary_cmd::kPronounce);
            return kHandled;
        }
        return state.listMode ? kHandled : HandleDictionaryCommand(ctx, dictionary_cmd::kWordList);
    }
    if (state.listMode || state.bookShown) return ListTap(ctx, state, y);
    return EntryViewTap(ctx, state.entry, x, y);
}

}  // namespace vane
