/*
 * Finds where each line's characters lie in the line table, and moves the view, the line cursor
 * and a word selection over it. A line's text comes from adding up, per text, the character counts
 * of the lines before it, then stepping through that text's runs in ResolveText. The counts start
 * from those kept for countedLine when it lies at or before the wanted line, and from zero
 * otherwise. PlaceView changes the view and the kept counts together, so each scroll through
 * ScrollBy or ScrollTo also speeds up later lookups near the new top. Navigation works in rows of
 * the current page, and word selection keeps its state in the caller's WordSpans, re-splitting a
 * line whenever those spans no longer fit it.
 */
#include "ui/text_layout_view.h"

#include <algorithm>

#include "ui/text_painter.h"

namespace vane {
namespace {

std::size_t Index(WhichText which) { return static_cast<std::size_t>(which); }

bool HasLineCursor(const TextLayout& layout) {
    return (layout.flags & layout_flags::kLineCursor) != 0;
}

std::uint32_t CharsOn(std::uint8_t lineByte) { return lineByte & line_byte::kCount; }

// Fills the kind of line and its text; the counts before it are set.
void FillLine(const TextLayout& layout, LinePosition& position, std::uint32_t line) {
    // The position's charsBefore must already hold the counts before this line, because
    // ResolveText turns them into the line's text pointer.
    const std::uint8_t lineByte = LineByte(layout, line);
    position.line = line;
    position.which = TextOfLine(layout, lineByte);
    // In interleaved layouts the mark bit tells text 2 from text 1, so it means a paragraph start
    // only in layouts that are not interleaved.
    position.paragraph =
        !(layout.flags & layout_flags::kInterleaved) && (lineByte & line_byte::kMark);
    position.bitmapRuns = (lineByte & line_byte::kBitmapRuns) != 0;
    position.count = static_cast<std::uint8_t>(CharsOn(lineByte));
    ResolveText(layout, position);
}

// The line whose counts are kept, when line can be counted on from it.
bool CanCountFrom(const TextLayout& layout, std::uint32_t line) {
    // The second test keeps counts left over from a longer, earlier table from being used once
    // lineCount has dropped below countedLine.
    return layout.countedLine <= line && layout.countedLine <= layout.lineCount;
}

// Makes the position's line the first visible one; the cursor row stays.
void PlaceView(TextLayout& layout, const LinePosition& position) {
    layout.firstVisibleLine = position.line;
    layout.countedLine = position.line;
    layout.charsBefore = position.charsBefore;
    // A position past the last line shows nothing; otherwise the page is cut short near the end,
    // e.g. 25 lines, 10 per page, top at 20 gives 5 shown.
    const std::uint32_t below =
        position.line < layout.lineCount ? layout.lineCount - position.line : 0;
    layout.linesShown =
        static_cast<std::uint16_t>(std::min<std::uint32_t>(layout.linesPerPage, below));
}

// Scrolls by delta with the cursor kept on its row; false when the view
// did not move.
bool ScrollKeepingRow(TextLayout& layout, std::int64_t delta) {
    const std::uint32_t first = layout.firstVisibleLine;
    const std::uint16_t row = layout.cursorRow;
    ScrollBy(layout, delta);
    if (layout.firstVisibleLine == first) return false;
    // When the new page is shorter the row is pulled onto its last line, and on an empty page it
    // becomes 0.
    layout.cursorRow = layout.linesShown ? std::min<std::uint16_t>(row, layout.linesShown - 1) : 0;
    return true;
}

bool Scrolled(TextLayout& layout, std::int64_t delta) {
    const std::uint32_t first = layout.firstVisibleLine;
    ScrollBy(layout, delta);
    return layout.firstVisibleLine != first;
}

int CursorDown(TextLayout& layout) {
    const int shown = layout.linesShown;
    const int row = layout.cursorRow;
    // With kCursorOnLastRow, or on a page that is not full, every shown row can hold the cursor.
    // Without that flag a full page keeps its last row free, e.g. 10 rows shown and cursor on row
    // 8: row + 2 is not below 10, so the view scrolls instead.
    const bool fullPage = layout.linesShown >= layout.linesPerPage;
    if (!fullPage || (layout.flags & layout_flags::kCursorOnLastRow)) {
        if (row + 1 < shown) {
            ++layout.cursorRow;
            return nav_kind::kCursorMoved;
        }
        // Only a full page with lines below it can scroll; otherwise the cursor is at the layout's
        // end and the move falls to WrapAround.
        const bool linesFollow = layout.firstVisibleLine + layout.linesShown < layout.lineCount;
        if (fullPage && linesFollow)
            return ScrollKeepingRow(layout, 1) ? nav_kind::kScrolled : nav_kind::kNothing;
        return WrapAround(layout, true);
    }
    // The last row of a full page is never the cursor's.
    if (row + 2 < shown) {
        ++layout.cursorRow;
        return nav_kind::kCursorMoved;
    }
    return ScrollKeepingRow(layout, 1) ? nav_kind::kScrolled : nav_kind::kNothing;
}

int Up(TextLayout& layout) {
    if (HasLineCursor(layout) && layout.cursorRow > 0) {
        --layout.cursorRow;
        return nav_kind::kCursorMoved;
    }
    // Above the first line there is nothing to scroll to, so the move wraps when kWrapAround is
    // set and does nothing otherwise.
    if (layout.firstVisibleLine == 0) return WrapAround(layout, false);
    ScrollBy(layout, -1);
    // After scrolling up the cursor goes to the top row, which now holds the line that came into
    // view.
    if (HasLineCursor(layout)) layout.cursorRow = 0;
    return nav_kind::kScrolled;
}

int Down(TextLayout& layout) {
    if (HasLineCursor(layout)) return CursorDown(layout);
    // Without a cursor, a page that is not full is the last one, so moving down can only wrap.
    if (layout.linesShown < layout.linesPerPage) return WrapAround(layout, true);
    return Scrolled(layout, 1) ? nav_kind::kScrolled : nav_kind::kNothing;
}

void SplitLine(WordSpans& spans, const LinePosition& position) {
    spans.wordCount = static_cast<std::uint8_t>(
        SplitWords({position.text, position.text ? position.count : 0u}, spans.words));
    spans.lineLength = position.count;
}

// The nearest line before (step -1) or after (step 1) line that holds
// characters, or -1.
std::int64_t LineWithCharacters(const TextLayout& layout, std::int64_t line, int step) {
    // Lines with a zero count are skipped, so blank lines are never chosen for word selection.
    for (line += step; line >= 0 && line < layout.lineCount; line += step)
        if (CharsOn(LineByte(layout, static_cast<std::uint32_t>(line))) > 0) return line;
    return -1;
}

// Marks the words of line, selecting the first (step 1) or the last; with
// keep, the index selected before when the line has that many words.
bool SelectOnLine(const TextLayout& layout, WordSpans& spans, std::int64_t line, bool last,
                  bool keep) {
    LinePosition position;
    if (line < 0 || !PositionOfLine(layout, line, position)) return false;
    const std::uint8_t before = spans.selected;
    SplitLine(spans, position);
    spans.lineIndex = static_cast<std::int32_t>(line);
    const std::uint8_t lastWord = spans.wordCount ? spans.wordCount - 1 : 0;
    // With keep the column is held as closely as the new line allows, e.g. word 5 selected before
    // and a new line of 3 words selects word 2.
    if (keep)
        spans.selected = std::min(before, lastWord);
    else
        spans.selected = last ? lastWord : 0;
    return true;
}

}  // namespace

void ResolveText(const TextLayout& layout, LinePosition& position) {
    const std::size_t w = Index(position.which);
    const std::span<const TextRun> runs = RunsOf(layout, position.which);
    std::uint32_t offset = position.charsBefore[w];
    std::size_t run = 0;
    // With only the built-in run, the whole count is an offset into run 0. With an external array,
    // fully laid-out runs are skipped, e.g. runs with 40 and 30 laid out and offset 50 give run 1,
    // offset 10.
    if (!layout.externalRuns[w].empty()) {
        while (run < runs.size() && offset >= runs[run].laidOut) {
            offset -= runs[run].laidOut;
            ++run;
        }
    }
    position.run = static_cast<std::uint16_t>(run);
    // A missing run, no text or an offset past the run's end gives no text and a count of 0, so
    // callers can test text for null.
    if (run >= runs.size() || !runs[run].text || offset >= runs[run].length) {
        position.text = nullptr;
        position.count = 0;
        return;
    }
    position.text = runs[run].text + offset;
    // The count is cut so the line never reads past the end of its run.
    position.count = static_cast<std::uint8_t>(
        std::min<std::uint32_t>(position.count, runs[run].length - offset));
}

bool PositionOfLine(const TextLayout& layout, std::int64_t line, LinePosition& position) {
    if (line < 0 || line >= layout.lineCount) return false;
    const auto target = static_cast<std::uint32_t>(line);
    std::uint32_t from = 0;
    std::array<std::uint32_t, 2> counts{};
    if (CanCountFrom(layout, target)) {
        from = layout.countedLine;
        counts = layout.charsBefore;
    }
    // Without a table every line is empty, so the counts stay as they started.
    if (layout.lines) {
        for (std::uint32_t i = from; i < target; ++i) {
            const std::uint8_t lineByte = layout.lines[i];
            counts[Index(TextOfLine(layout, lineByte))] += CharsOn(lineByte);
        }
    }
    position.charsBefore = counts;
    FillLine(layout, position, target);
    return true;
}

bool NextLine(const TextLayout& layout, LinePosition& position) {
    if (position.line + 1 >= layout.lineCount) return false;
    const std::uint8_t lineByte = LineByte(layout, position.line);
    // The counts move past the current line before the next line is filled, which is what FillLine
    // expects.
    position.charsBefore[Index(TextOfLine(layout, lineByte))] += CharsOn(lineByte);
    FillLine(layout, position, position.line + 1);
    return true;
}

bool NextLineForDrawing(const TextLayout& layout, ShownLineWalk& walk) {
    // Gives one position per shown row, starting at the top edge and stepping lineHeight down; it
    // stops after linesShown rows or at the table's end.
    if (walk.rowsGiven >= layout.linesShown) return false;
    if (walk.rowsGiven == 0) {
        if (!PositionOfLine(layout, layout.firstVisibleLine, walk.position)) return false;
        walk.y = layout.top;
    } else {
        if (!NextLine(layout, walk.position)) return false;
        walk.y += layout.lineHeight;
    }
    ++walk.rowsGiven;
    return true;
}

bool LineOfCharOffset(const TextLayout& layout, LinePosition& position, std::uint32_t offset,
                      WhichText which) {
    const bool single2 = (layout.flags & layout_flags::kSingleText2) != 0;
    const bool interleaved = (layout.flags & layout_flags::kInterleaved) != 0;
    // Text 1 can be searched only in layouts that have it (not kSingleText2); text 2 only when it
    // exists, that is, kSingleText2 or interleaved.
    if (which == WhichText::kText1 ? single2 : !(single2 || interleaved)) return false;
    const std::size_t w = Index(which);
    std::uint32_t line = 0;
    std::array<std::uint32_t, 2> counts{};
    if (layout.countedLine <= layout.lineCount && offset >= layout.charsBefore[w]) {
        line = layout.countedLine;
        counts = layout.charsBefore;
    }
    for (; line < layout.lineCount; ++line) {
        const std::uint8_t lineByte = LineByte(layout, line);
        const std::size_t lineText = Index(TextOfLine(layout, lineByte));
        counts[lineText] += CharsOn(lineByte);
        if (lineText == w && counts[w] > offset) {
            counts[w] -= CharsOn(lineByte);
            position.charsBefore = counts;
            FillLine(layout, position, line);
            return true;
        }
    }
    return false;
}

std::int64_t LineAtY(const TextLayout& layout, int y) {
    if (y < layout.top || layout.lineHeight == 0) return -1;
    // E.g. top 10, lineHeight 16 and y 45 give row 2; a row at or below linesShown gives -1.
    const int row = (y - layout.top) / layout.lineHeight;
    return row < layout.linesShown ? std::int64_t{layout.firstVisibleLine} + row : -1;
}

void ApplyPosition(TextLayout& layout, const LinePosition& position, std::int64_t cursorLine) {
    PlaceView(layout, position);
    if (!HasLineCursor(layout)) return;
    const std::int64_t row = cursorLine - position.line;
    // A cursor line that is off the new page puts the cursor on row 0.
    layout.cursorRow = row >= 0 && row < layout.linesShown ? static_cast<std::uint16_t>(row) : 0;
}

bool ScrollTo(TextLayout& layout, std::int64_t topLine, std::int64_t cursorLine) {
    LinePosition position;
    if (!PositionOfLine(layout, topLine, position)) return false;
    ApplyPosition(layout, position, cursorLine);
    return true;
}

int ScrollBy(TextLayout& layout, std::int64_t delta) {
    LinePosition position;
    // A line out of range leaves view and cursor as they were.
    if (!PositionOfLine(layout, layout.firstVisibleLine + delta, position)) return layout.cursorRow;
    const std::int64_t cursorLine = std::int64_t{layout.firstVisibleLine} + layout.cursorRow;
    PlaceView(layout, position);
    // The cursor stays on the same line when it is still on the page; otherwise it is only pulled
    // onto the last shown row when it lies past it.
    const std::int64_t row = cursorLine - layout.firstVisibleLine;
    if (row >= 0 && row < layout.linesShown)
        layout.cursorRow = static_cast<std::uint16_t>(row);
    else if (layout.cursorRow >= layout.linesShown)
        layout.cursorRow = layout.linesShown ? layout.linesShown - 1 : 0;
    return layout.cursorRow;
}

bool ShowLine(TextLayout& layout, std::int64_t line) {
    if (line < 0 || line >= layout.lineCount) return false;
    const std::int64_t first = layout.firstVisibleLine;
    if (line >= first && line < first + layout.linesShown) return true;
    const std::int64_t top =
        line < first ? line : std::max<std::int64_t>(0, line - layout.linesPerPage + 1);
    return ScrollTo(layout, top, top);
}

NavigateResult Navigate(TextLayout& layout, int code) {
    const bool fullPage = layout.linesShown >= layout.linesPerPage;
    const std::uint32_t first = layout.firstVisibleLine;
    int kind = nav_kind::kNothing;
    switch (code) {
    case nav_code::kUp: kind = Up(layout); break;
    case nav_code::kDown: kind = Down(layout); break;
    case nav_code::kPageUp:
        if (first > 0 && Scrolled(layout, -std::min<std::int64_t>(layout.linesPerPage, first)))
            kind = nav_kind::kScrolled;
        break;
    case nav_code::kPageDown:
        // ScrollBy does not move when the line a page down does not exist, so this reports nothing
        // then.
        if (fullPage && Scrolled(layout, layout.linesPerPage)) kind = nav_kind::kScrolled;
        break;
    case nav_code::kPageDownToLastFull: {
        const std::int64_t after = std::int64_t{layout.lineCount} - first - layout.linesPerPage;
        if (fullPage && Scrolled(layout, std::min<std::int64_t>(layout.linesPerPage, after)))
            kind = nav_kind::kScrolled;
        break;
    }
    default: break;
    }
    return {kind, layout.cursorRow};
}

int WrapAround(TextLayout& layout, bool down) {
    if (!(layout.flags & layout_flags::kWrapAround)) return nav_kind::kNothing;
    bool shown = false;
    if (down) {
        shown = ScrollTo(layout, 0, 0);
    } else {
        const std::int64_t count = layout.lineCount;
        shown = ScrollTo(layout, std::max<std::int64_t>(0, count - layout.linesPerPage), count - 1);
    }
    return shown ? nav_kind::kScrolled : nav_kind::kNothing;
}

bool SelectAtY(TextLayout& layout, int y) {
    if (!HasLineCursor(layout)) return false;
    const std::int64_t line = LineAtY(layout, y);
    if (line < 0) return false;
    // LineAtY only returns shown lines, so the row lies within the page.
    const auto row = static_cast<std::uint16_t>(line - layout.firstVisibleLine);
    const bool changed = row != layout.cursorRow;
    layout.cursorRow = row;
    return changed;
}

bool SpansFit(const WordSpans& spans, const LinePosition& position) {
    // Spans kept from another layout or line are checked so that no word reaches past the line's
    // current count.
    if (spans.lineLength != position.count || spans.wordCount == 0 ||
        spans.wordCount > WordSpans::kCapacity)
        return false;
    for (std::size_t i = 0; i < spans.wordCount; ++i)
        if (spans.words[i].start + spans.words[i].length > position.count) return false;
    return true;
}

void WordsOfCursorLine(const TextLayout& layout, WordSpans& spans) {
    const std::int64_t line = std::int64_t{layout.firstVisibleLine} + layout.cursorRow;
    spans.lineIndex = static_cast<std::int32_t>(line);
    spans.selected = 0;
    LinePosition position;
    if (PositionOfLine(layout, line, position)) {
        SplitLine(spans, position);
    } else {
        spans.wordCount = 0;
        spans.lineLength = 0;
    }
}

int WordAtX(const TextLayout& layout, int x, TextPainter& painter, std::int64_t line,
            WordSpans& spans) {
    LinePosition position;
    if (x < layout.left || !PositionOfLine(layout, line, position) || position.count == 0) return 0;
    if (spans.lineIndex != line || !SpansFit(spans, position)) {
        SplitLine(spans, position);
        spans.lineIndex = static_cast<std::int32_t>(line);
    }
    // A paragraph's first line is drawn indented.
    const int origin = layout.left + (position.paragraph ? 2 * layout.cjkWidth : 0);
    const std::u16string_view text(position.text, position.count);
    std::uint8_t selected = 0;
    for (std::uint8_t i = 0; i < spans.wordCount; ++i) {
        std::uint8_t hint = position.bitmapRuns ? 2 : 1;
        // The last word whose start is not to the right of x is selected. E.g. starts drawn at 0,
        // 40 and 90 and x at 50 select word 1.
        if (origin + TextWidth(text.substr(0, spans.words[i].start), painter, &hint) > x) break;
        selected = i;
    }
    spans.selected = selected;
    return 2;
}

int MoveWordSelection(TextLayout& layout, int code, WordSpans& spans) {
    // Without a selected line the code falls back to plain navigation.
    if (spans.lineIndex < 0) return Navigate(layout, code).kind;
    LinePosition position;
    if (!PositionOfLine(layout, spans.lineIndex, position)) return 0;
    // Spans kept from before a new layout may no longer fit the line.
    if (!SpansFit(spans, position)) {
        SplitLine(spans, position);
        spans.selected = 0;
    }
    const std::int64_t line = spans.lineIndex;
    bool moved = false;
    switch (code) {
    case nav_code::kPageUp:
        if (spans.selected > 0) {
            --spans.selected;
            moved = true;
        } else {
            // At the first word, moving back goes to the last word of the nearest earlier line
            // that holds characters.
            moved = SelectOnLine(layout, spans, LineWithCharacters(layout, line, -1), true, false);
        }
        break;
    case nav_code::kPageDown:
        if (spans.selected + 1 < spans.wordCount) {
            ++spans.selected;
            moved = true;
        } else {
            moved = SelectOnLine(layout, spans, LineWithCharacters(layout, line, 1), false, false);
        }
        break;
    case nav_code::kUp:
    case nav_code::kDown: {
        const int step = code == nav_code::kUp ? -1 : 1;
        // Up and down keep the selected index, cut to the new line's word count.
        moved = SelectOnLine(layout, spans, LineWithCharacters(layout, line, step), true, true);
        break;
    }
    default: break;
    }
    if (!moved) return 0;
    // The newly selected line is scrolled into view when it is off the page.
    ShowLine(layout, spans.lineIndex);
    return 2;
}

}  // namespace vane
