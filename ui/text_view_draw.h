// Drawing inside a text view: its visible lines, pictures between the lines,
// the marked word, the scroll marks, and text appended line by line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gfx/device_context.h"
#include "ui/image.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"

namespace vane {

struct AppContext;

// Alignment of a picture across the screen; any other value centres it.
namespace picture_align {
constexpr int kLeft = 0;
constexpr int kRight = 2;
}  // namespace picture_align

// Where a picture in a text view lands on the screen.
struct ViewPictureRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

// The lines a picture takes in a view that reserves them by its height:
// its height in lines, plus one; 0 without a line height.
int PictureLineCount(const TextLayout& layout, const ImageHandle& image);

// Adds PictureLineCount empty lines. The first also ends an open line that
// holds characters.
void ReservePictureLines(TextLayout& layout, const ImageHandle& image);

// A picture whose reservedLines begin at line of the layout, centred in
// them and cut to them, to the view and to the picture, aligned across the
// view's width. With outRect it only stores where the picture goes.
// Returns 0 when nothing of it is in view, else the number of its lines
// that are.
int DrawViewPicture(gfx::DeviceContext& dc, const TextLayout& layout, const ImageHandle& image,
                    int line, int reservedLines, int align, ViewPictureRect* outRect);

// A word to mark and TextWidth's run hint for it, updated by the measurement.
struct SelectedWord {
    std::u16string_view text;  // at most 255 characters are drawn
    std::uint8_t runHint = 0;
};

// Paints the word at (x, y) white on blue and keeps its x and box width for
// the second-tap test; returns that width. The word is placed in its line as
// the line's own text format places a line (vertically centred or not).
int DrawSelectedWord(AppContext& ctx, const TextLayout& layout, int x, int y, SelectedWord& word,
                     unsigned lineFormat = 0);

// Marks the selected word of spans on the line of position drawn at (x, y)
// with lineFormat.
void DrawWordHighlight(AppContext& ctx, const TextLayout& layout, const LinePosition& position,
                       const WordSpans& spans, int x, int y, unsigned lineFormat = 0);

// The pixel row of the reading line under the cursor row: in the middle of
// the spacing below the row's glyphs, on the row's last pixel row when there
// is no spacing; never on the next row, whose glyphs begin at its top.
int ReadingLineY(const TextLayout& layout);

// Draws the visible lines of a layout: paragraph starts indented by two
// Chinese widths, text 1 in lineColours[0] and text 2 in lineColours[1], the
// marked word of spans (when its line is shown), the reading line under the
// cursor row in line-cursor mode, and the scroll bar or the scroll marks.
void DrawTextLayout(AppContext& ctx, const TextLayout& layout, const WordSpans* spans,
                    std::span<const gfx::Colour, 2> lineColours, unsigned format);

// The up mark when lines lie above the page, the down mark when more follow
// (or, without kCursorOnLastRow, when the page is full), right of the view.
void DrawScrollMarks(AppContext& ctx, const TextLayout& layout);

// Appends text to a layout under construction in the append mode, ending a
// line after every line feed.
void AppendTextLines(AppContext& ctx, TextLayout& layout, std::u16string_view text, int mode);

}  // namespace vane
