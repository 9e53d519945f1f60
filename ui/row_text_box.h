// The row text box: the whole text of a list's cursor row, wrapped into at
// most five lines in place of the row, pushing the rows below it down, and
// scrolled by the keys before the list's cursor moves on. It is a
// TextLayout with a line table of its own that its owner (the list) makes
// once and keeps; a line count of 0 means the box is not shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/device_context.h"
#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

struct AppContext;
struct TextPainter;

// Line-table entries a box is made with.
constexpr std::uint32_t kRowTextBoxLines = 200;

struct RowTextBox {
    // Most lines a box shows at once.
    static constexpr int kMaxShown = 5;

    // Lays text (at most 255 characters) out in box under list's cursor row,
    // from x to the list's right edge, in font fontIndex (0 normal, 1 large)
    // with the append mode. box keeps its line table; the main layout may
    // be passed as box to measure a page line, its text then stays. Returns
    // the lines shown (0 when the text takes none).
    static int Init(AppContext& ctx, TextLayout& box, const TextLayout& list, TextPainter& painter,
                    int x, std::u16string_view text, int fontIndex, int appendMode);
    // Puts the box at list's cursor row and sizes it: at most five lines, at
    // least one, reaching at most to the list's bottom. Nothing when it has
    // no lines.
    static void FitLines(TextLayout& box, const TextLayout& list);
    // Fills the box's rectangle (from x, its width) with brush, outlines it
    // with dc's pen and draws its shown lines in black, marking the word of
    // spans (when given and on a shown line). Returns the lines drawn.
    static int Draw(AppContext& ctx, TextLayout& box, gfx::DeviceContext& dc, int x,
                    gfx::Colour brush, const WordSpans* spans);
    // A key for the box before the list: up and down scroll inside it;
    // down (or kMakeRoom) first moves list up a row while the box could
    // show more of its lines. 0 when the key is not the box's, else a
    // navigation result (2 also when the list moved).
    static int Scroll(TextLayout& box, TextLayout& list, int key);

    static constexpr int kMakeRoom = -1;
};

}  // namespace vane
