/*
 * Lays a list's cursor-row text out in its own TextLayout, fits it to the rows left below the
 * cursor, and draws and scrolls it. Init lays the text out and leaves the sizing to FitLines. Draw
 * paints the lines that FitLines left shown and records how many it drew. Scroll may move the list
 * up a row before it scrolls inside the box, and refits the box through FitLines when it does.
 */
#include "ui/row_text_box.h"

#include <algorithm>

#include "core/app_context.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr gfx::Colour kBlack = 0x000000;

// One text that counts as text 2, wrapping around, the cursor allowed onto
// the last row.
constexpr std::uint8_t kBoxFlags =
    layout_flags::kSingleText2 | layout_flags::kWrapAround | layout_flags::kCursorOnLastRow;

// Empties the box but keeps the line table it was made with.
void ClearKeepingTable(TextLayout& box) {
    // A fresh default layout resets every field; only the owner, the storage and the line table
    // pointer and capacity carry over, so the table is not made again.
    TextLayout cleared;
    cleared.host = box.host;
    cleared.storage = std::move(box.storage);
    cleared.lines = box.lines;
    cleared.capacity = box.capacity;
    box = std::move(cleared);
}

}  // namespace

int RowTextBox::Init(AppContext& ctx, TextLayout& box, const TextLayout& list,
                     TextPainter& painter, int x, std::u16string_view text, int fontIndex,
                     int appendMode) {
    // When the main layout is passed as box it is not cleared; only a separate box starts from an
    // emptied layout.
    const bool ownBox = &box != &ctx.mainLayout;
    if (ownBox) ClearKeepingTable(box);
    const FontMetrics& font = ctx.fontMetrics[fontIndex != 0 ? 1 : 0];
    box.left = static_cast<std::int16_t>(x);
    box.width = static_cast<std::int16_t>(std::max(0, list.left + list.width - x));
    box.lineSpacing = list.lineSpacing;
    box.lineHeight = static_cast<std::uint8_t>(list.lineSpacing + font.cjkLineHeight);
    box.cjkWidth = font.cjkWidth;
    box.latinWidth = font.latinWidth;
    // Top and height here are only provisional, taken from the cursor row; FitLines at the end
    // works out both again and caps the lines per page.
    box.top = static_cast<std::int16_t>(list.top + list.lineHeight * list.cursorRow);
    box.height = static_cast<std::int16_t>(list.top + list.height - box.top);
    box.linesPerPage =
        static_cast<std::uint16_t>(box.lineHeight != 0 ? list.height / box.lineHeight : 0);
    box.flags = kBoxFlags;

    text = text.substr(0, std::min(text.size(), kMaxPainterText));
    SetLayoutText(box, WhichText::kText1, text);
    SetLayoutText(box, WhichText::kText2, text);
    Reset(box, &painter);
    if (painter.lineFeed)
        AppendTextLines(ctx, box, text, appendMode);
    else
        Append(box, static_cast<std::uint32_t>(text.size()), appendMode, false);
    if (!ownBox && box.lineCount >= static_cast<std::uint32_t>(kMaxShown)) {
        Break(box, true);
        Break(box, true);
    }
    Finish(box);
    // The box starts at its first line with the cursor on it; FitLines then trims linesShown to
    // what fits, and that fitted count is what Init returns.
    SetShownLines(box, 0);
    box.cursorRow = 0;
    FitLines(box, list);
    return box.lineCount != 0 ? box.linesShown : 0;
}

void RowTextBox::FitLines(TextLayout& box, const TextLayout& list) {
    const int lines = static_cast<int>(std::min<std::uint32_t>(box.lineCount, 0xFFFF));
    const int rowHeight = box.lineHeight;
    if (lines == 0 || rowHeight == 0) return;
    const int top = list.top + list.lineHeight * list.cursorRow;
    int height = list.top + list.height - top;
    // Example: list top 20, list row height 16, cursor row 3 and list height 160 give top 68 and
    // height 112, so box rows of 16 fit 7. Three lines cut that to 3 with height 50; twelve lines
    // cut it to 5 with height 82.
    int n = height / rowHeight;
    if (n > lines) {
        n = lines;
        height = lines * rowHeight + 2;
    }
    if (n > kMaxShown) {
        n = kMaxShown;
        height = kMaxShown * rowHeight + 2;
    }
    // A box taller than what is left of the list still shows its first line.
    if (n < 1) {
        n = 1;
        height = rowHeight + 2;
    }
    box.top = static_cast<std::int16_t>(top);
    box.height = static_cast<std::int16_t>(height);
    box.linesPerPage = static_cast<std::uint16_t>(n);
    const int below = lines - static_cast<int>(std::min<std::uint32_t>(box.firstVisibleLine, 0xFFFF));
    box.linesShown = static_cast<std::uint16_t>(std::clamp(below, 0, n));
}

int RowTextBox::Draw(AppContext& ctx, TextLayout& box, gfx::DeviceContext& dc, int x,
                     gfx::Colour brush, const WordSpans* spans) {
    // The rectangle uses linesShown from the last fit or draw and reaches one pixel above and
    // below the text, the same bounds the pop-up's tap test uses.
    const gfx::Rect rect{x, box.top - 1, x + box.width,
                         box.top + 1 + box.lineHeight * box.linesShown};
    gfx::FillRect(dc, rect, brush);
    gfx::DrawRect(dc, rect, dc.penColour);
    SetTextColour(ctx, kBlack);
    TextPainter& painter = ctx.textPainter;
    ShownLineWalk walk;
    int drawn = 0;
    bool marked = false;
    while (NextLineForDrawing(box, walk)) {
        const LinePosition& line = walk.position;
        DrawTextRuns(painter, x + 2, walk.y + 1, box.width, box.lineHeight,
                     {line.text, line.text ? line.count : 0u}, gfx::text_format::kNoClip,
                     line.bitmapRuns);
        // Spans kept from an earlier layout of the box are not trusted.
        if (spans && !marked && spans->lineIndex >= 0 &&
            static_cast<std::uint32_t>(spans->lineIndex) == line.line && SpansFit(*spans, line)) {
            DrawWordHighlight(ctx, box, line, *spans, x + 2, walk.y);
            SetTextColour(ctx, kBlack);
            marked = true;
        }
        ++drawn;
    }
    // linesShown becomes the count NextLineForDrawing actually walked, which the next Draw and
    // Scroll rely on.
    box.linesShown = static_cast<std::uint16_t>(drawn);
    return drawn;
}

int RowTextBox::Scroll(TextLayout& box, TextLayout& list, int key) {
    const std::uint32_t lines = box.lineCount;
    if (lines < 2) return 0;
    if (key == nav_code::kUp)
        return box.firstVisibleLine != 0 ? Navigate(box, nav_code::kUp).kind : 0;
    if (key != nav_code::kDown && key != kMakeRoom) return 0;
    // Boxes made by Init carry kCursorOnLastRow, so for them lines remain below while the first
    // shown line plus the shown count is under the line count.
    const bool linesBelow = (box.flags & layout_flags::kCursorOnLastRow)
                                ? box.firstVisibleLine + box.linesShown < lines
                                : box.linesShown >= box.linesPerPage;
    if (!linesBelow) return 0;
    // The box is cut by the list's bottom: the list moves up a row first.
    const std::uint32_t wanted = std::min<std::uint32_t>(lines, kMaxShown);
    // Moving the list's first line down and its cursor up keeps the same row selected one row
    // higher, which gives the box one more line of room; the key is used up by that move.
    if (box.linesShown < wanted && list.cursorRow != 0) {
        ++list.firstVisibleLine;
        --list.cursorRow;
        FitLines(box, list);
        return kRepaint;
    }
    return key == nav_code::kDown ? Navigate(box, nav_code::kDown).kind : 0;
}

}  // namespace vane
