/*
 * Text helpers for the drill screen: they draw text into a box, centre a word-view line with its
 * marked words, break and draw phonetic lines, and fit the list-end message onto at most two
 * lines. Each draws through ctx.textPainter in the font and colour it selects itself or that the
 * caller set. Phonetic lines are broken again on every draw, to the width CentredLineWidth gives.
 */
#include "screens/drill/drill_paint_text.h"

#include "screens/drill/drill_geometry.h"
#include "ui/draw.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr gfx::Colour kRed = 0x0000FF;
constexpr gfx::Colour kBlack = 0x000000;
constexpr unsigned kCentredLine =
    gfx::text_format::kSingleLine | gfx::text_format::kVCenter | gfx::text_format::kCenter;

int Width(const gfx::Rect& r) { return r.right - r.left; }

}  // namespace

void DrawTextIn(AppContext& ctx, const gfx::Rect& box, std::u16string_view text, unsigned format,
                bool bitmapRuns) {
    DrawTextRuns(ctx.textPainter, box.left, box.top, Width(box), box.bottom - box.top, text, format, bitmapRuns);
}

// The line is measured in the chosen font and centred in wordClear. A 120-wide line in a box from
// 10 to 250 starts at (240 - 120) / 2 + 10 = 130. Marked words are highlighted from that same x,
// so they line up with the text.
void DrawCentredLine(AppContext& ctx, const DrillGeometry& g, const LinePosition& position, int y,
                     int font, gfx::Colour colour, const WordSpans* spans) {
    const std::u16string_view text(position.text, position.text ? position.count : 0u);
    SelectFont(ctx, font);
    SetTextColour(ctx, colour);
    std::uint8_t hint = position.bitmapRuns ? 2 : 1;
    const int width = TextWidth(text, ctx.textPainter, &hint);
    const int x = (Width(g.wordClear) - width) / 2 + g.wordClear.left;
    const TextLayout& layout = ctx.mainLayout;
    DrawTextRuns(ctx.textPainter, x, y, width, layout.lineHeight, text, gfx::text_format::kNoClip,
                 position.bitmapRuns);
    if (spans) DrawWordHighlight(ctx, layout, position, *spans, x, y);
}

// With viewRight 240 and wordClear from 10 to 230, the width is 480 - 10 - 230 = 240.
int CentredLineWidth(const DrillGeometry& g) {
    const int viewRight = g.viewLeft + g.viewWidth;
    return 2 * viewRight - g.wordClear.left - g.wordClear.right;
}

std::vector<PhoneticLine> DrillPhoneticLines(AppContext& ctx, const DrillGeometry& g,
                                             std::span<const std::uint8_t> phonetic) {
    return BreakPhonetic(ctx.textPainter, phonetic, CentredLineWidth(g));
}

void DrawPhoneticLine(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g,
                      std::span<const std::uint8_t> phonetic, std::size_t index, int y) {
    const std::vector<PhoneticLine> lines = DrillPhoneticLines(ctx, g, phonetic);
    if (index >= lines.size()) return;
    const int height = ctx.mainLayout.lineHeight;
    DrawPhonetic(ctx.textPainter, dc, kBlack, g.wordClear.left, y, Width(g.wordClear), height, height,
                 gfx::text_format::kCenter, phonetic, lines[index]);
}

// Binary search for the longest prefix that fits in width. mid rounds up, so low always advances,
// and the result is 0 when even one character is too wide.
std::size_t FittingChars(AppContext& ctx, std::u16string_view text, int width) {
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (TextWidth(text.substr(0, mid), ctx.textPainter, nullptr) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

void DrawEndText(AppContext& ctx, const DrillGeometry& g, std::u16string_view text) {
    SelectFont(ctx, 1);
    SetTextColour(ctx, kRed);
    const int h = ctx.fontMetrics[1].cjkLineHeight;
    const gfx::Rect& box = g.listClear;
    // At least one character goes on the first line even if none fits, so the rest always starts
    // further on.
    const std::size_t first = std::max<std::size_t>(FittingChars(ctx, text, Width(box)), 1);
    const int top = g.endTextTop - h;
    DrawTextIn(ctx, {box.left, top, box.right, top + h}, text.substr(0, first), kCentredLine);
    if (first >= text.size()) return;
    const std::u16string_view rest = text.substr(first);
    // The first line ends at endTextTop and the second starts 2 below it; any text past the second
    // line is not drawn.
    const int second = g.endTextTop + 2;
    DrawTextIn(ctx, {box.left, second, box.right, second + h}, rest.substr(0, FittingChars(ctx, rest, Width(box))),
               kCentredLine);
}

}  // namespace vane
