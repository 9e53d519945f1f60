// Viewing a built text layout: the text of any line found from the line
// table alone, paging and scrolling with or without a line cursor, the line
// at a point, and the words of a line marked and walked through. Layouts
// without a line table (lists that only page and move a cursor) work from
// their line count: every line is empty.
#pragma once

#include <cstdint>

#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

// A line of a layout and where its characters are.
struct LinePosition {
    WhichText which = WhichText::kText1;
    bool paragraph = false;          // the line begins a paragraph (drawn indented)
    bool bitmapRuns = false;         // the line has characters of the bitmap font
    std::uint8_t count = 0;          // characters on the line that its run holds
    const char16_t* text = nullptr;  // the line's first character; null when it has none
    std::array<std::uint32_t, 2> charsBefore{};  // characters of each text before the line
    std::uint32_t line = 0;
    std::uint16_t run = 0;  // the run that holds the line (index into the external runs)
};

// The text of a line whose kind, counts and line are filled in.
void ResolveText(const TextLayout& layout, LinePosition& position);
// The position of line; false when there is no such line.
bool PositionOfLine(const TextLayout& layout, std::int64_t line, LinePosition& position);
// Moves a position on by one line; false at the last line.
bool NextLine(const TextLayout& layout, LinePosition& position);

// Walks the lines shown, with the y at which each is drawn.
struct ShownLineWalk {
    LinePosition position;
    int y = 0;
    std::uint32_t rowsGiven = 0;
};
bool NextLineForDrawing(const TextLayout& layout, ShownLineWalk& walk);

// The line that holds character offset of a text; false when no line does
// or the layout does not show that text.
bool LineOfCharOffset(const TextLayout& layout, LinePosition& position, std::uint32_t offset,
                      WhichText which);
// The line shown at y, or -1.
std::int64_t LineAtY(const TextLayout& layout, int y);

// Makes the position's line the first visible one; in line-cursor mode the
// cursor goes to cursorLine when that is shown, else to the first row.
void ApplyPosition(TextLayout& layout, const LinePosition& position, std::int64_t cursorLine);
bool ScrollTo(TextLayout& layout, std::int64_t topLine, std::int64_t cursorLine);
// Moves the first visible line by delta, the cursor keeping its line where
// it can; returns the cursor row. Nothing moves when there is no such line.
int ScrollBy(TextLayout& layout, std::int64_t delta);
// Brings line into view with the cursor on the first row; false when there
// is no such line.
bool ShowLine(TextLayout& layout, std::int64_t line);

// Navigation codes: the screen keys up, down, page up and page down, and 5,
// page down without passing the last full page.
namespace nav_code {
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kPageUp = 2;
constexpr int kPageDown = 3;
constexpr int kPageDownToLastFull = 5;
}  // namespace nav_code

// What a navigation did: nothing, the cursor moved, or the view scrolled
// (the values are handler results: 0 not handled, 2 repaint).
namespace nav_kind {
constexpr int kNothing = 0;
constexpr int kCursorMoved = 1;
constexpr int kScrolled = 2;
}  // namespace nav_kind

struct NavigateResult {
    int kind = nav_kind::kNothing;
    int row = 0;  // the cursor row afterwards
};

NavigateResult Navigate(TextLayout& layout, int code);
// Past the end (down) shows line 0 with the cursor on it, past the start
// (up) the last page with the cursor on the last line; only with
// kWrapAround. Returns the navigation kind.
int WrapAround(TextLayout& layout, bool down);
// Moves the line cursor to the line at y; true when its row changed.
bool SelectAtY(TextLayout& layout, int y);

// The spans describe the line as it is now: its length, and words inside it.
bool SpansFit(const WordSpans& spans, const LinePosition& position);
// Marks the words of the cursor line, the first selected; no words when
// there is no such line.
void WordsOfCursorLine(const TextLayout& layout, WordSpans& spans);
// Selects the word of line under x (measured with painter); 2 when it did,
// 0 when the line is empty or missing or x lies left of the layout.
int WordAtX(const TextLayout& layout, int x, TextPainter& painter, std::int64_t line,
            WordSpans& spans);
// Moves the word selection by a navigation code across lines that hold
// characters, bringing the line into view: 2 when a word was selected, 0 at
// the ends of the text. Without a marked line it navigates the layout.
int MoveWordSelection(TextLayout& layout, int code, WordSpans& spans);

}  // namespace vane
