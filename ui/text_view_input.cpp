/*
 * Turns keys and stylus taps on a text view into word selection, look-up and scrolling. A tap
 * first tests the marked word's box that DrawSelectedWord stored in ctx and, on a hit, acts as
 * Enter. Otherwise it marks the word at the tap, using the normal layout, or for a line the owning
 * screen draws centred, layout.left moved for the time of the hit test. HitScrollMarks applies the
 * same shown-or-not conditions as DrawScrollMarks, so only a mark that is drawn can be hit.
 */
#include "ui/text_view_input.h"


#include "core/app_context.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

constexpr int kMarkStrip = 12;

// How the drill screen centres a line: (width - line width) / 2 + offset.
struct CentredLine {
    int width;
    int offset;
};

CentredLine DrillCentring(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return {469, 5};
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return {233, 3};
    case ProfileId::Landscape: return {310, 4};
    case ProfileId::Small: break;  // no stylus
    }
    return {0, 0};
}

// The word under x on a centred drill line, drawn in font fontIndex.
int WordOnCentredLine(AppContext& ctx, TextLayout& layout, int x, std::int64_t line,
                      int fontIndex, WordSpans& spans) {
    LinePosition position;
    if (!PositionOfLine(layout, line, position)) return 0;
    // Held until return, across both the measurement and WordAtX.
    TextDrawing drawing = BeginTextDrawing(ctx, fontIndex);
    TextPainter& painter = ctx.textPainter;
    std::uint8_t hint = position.bitmapRuns ? 2 : 1;
    const int lineWidth =
        TextWidth({position.text, position.text ? position.count : 0u}, painter, &hint);
    const CentredLine centre = DrillCentring(ctx.profile->id);
    const std::int16_t left = layout.left;
    // layout.left is replaced only for WordAtX and restored straight after; returning between the
    // two would leave the layout shifted.
    layout.left = static_cast<std::int16_t>((centre.width - lineWidth) / 2 + centre.offset);
    const int result = WordAtX(layout, x, painter, line, spans);
    layout.left = left;
    return result;
}

}  // namespace

int HandleTextLayoutKey(AppContext& ctx, TextLayout& layout, WordSpans* spans, int key) {
    if (key == kKeyEnter) {
        LinePosition position;
        // Enter needs spans, a non-negative line index and a line the layout still has.
        if (!spans || spans->lineIndex < 0 || !PositionOfLine(layout, spans->lineIndex, position))
            return kNotHandled;
        // Spans kept from before the layout changed no longer name a word.
        if (!SpansFit(*spans, position) || spans->selected >= spans->wordCount) return kNotHandled;
        const WordSpan word = spans->words[spans->selected];
        // Without a look-up hook, Enter on a marked word still asks for a repaint.
        if (ctx.textViewHooks.lookUpWord)
            ctx.textViewHooks.lookUpWord(ctx, {position.text + word.start, word.length});
        return kRepaint;
    }
    // With spans, keys move the word selection; without them, they move the view. Any nonzero
    // result means repaint.
    const int moved = spans ? MoveWordSelection(layout, key, *spans) : Navigate(layout, key).kind;
    return moved != 0 ? kRepaint : kNotHandled;
}

int HandleTextLayoutTap(AppContext& ctx, TextLayout& layout, int x, int y, int fontIndex,
                        WordSpans& spans) {
    if (spans.lineIndex < 0) return kNotHandled;
    const std::int64_t line = LineAtY(layout, y);
    if (line < 0) return kNotHandled;
    const int tapX = ctx.markedWordTapX;
    // A stored width of 0 means no marked word box, so the second-tap test cannot match.
    if (line == spans.lineIndex && ctx.markedWordTapWidth != 0 && x >= tapX &&
        x < tapX + ctx.markedWordTapWidth)
        return HandleTextLayoutKey(ctx, layout, &spans, kKeyEnter);
    // The hook's 1 or 2 becomes font index 0 or 1; 0 or no hook means an ordinary line.
    const int centredFont =
        ctx.textViewHooks.centredLineFont ? ctx.textViewHooks.centredLineFont(ctx, line) : 0;
    if (centredFont > 0) return WordOnCentredLine(ctx, layout, x, line, centredFont - 1, spans);
    TextDrawing drawing = BeginTextDrawing(ctx, fontIndex);
    return WordAtX(layout, x, ctx.textPainter, line, spans);
}

int HitScrollMarks(const TextLayout& layout, int x, int y) {
    // The strip begins at the view's right edge and is kMarkStrip pixels wide.
    const int intoStrip = x - (layout.left + layout.width);
    if (intoStrip < 0 || intoStrip >= kMarkStrip || y < layout.top) return scroll_mark::kNone;
    // The up mark is hit only in the top strip, and only while the view is scrolled down.
    if (layout.firstVisibleLine != 0 && y < layout.top + kMarkStrip) return scroll_mark::kUp;
    const bool linesBelow = (layout.flags & layout_flags::kCursorOnLastRow)
                                ? layout.firstVisibleLine + layout.linesShown < layout.lineCount
                                : layout.linesShown == layout.linesPerPage;
    const int bottom = layout.top + layout.height;
    if (linesBelow && y >= bottom - kMarkStrip && y < bottom) return scroll_mark::kDown;
    return scroll_mark::kNone;
}

}  // namespace vane
