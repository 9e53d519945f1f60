// Painting the text screen: the title bar, the text view, and after a key
// or tap that left the view where it was, only the two rows that changed.
#include "download/download_centre.h"
#include "screens/text/text_screen_state.h"
#include "ui/marquee.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr unsigned kTextFormat = gfx::text_format::kNoClip;

// Clears a row of the view and draws its text afresh, with the marked word
// of spans.
void RedrawTextLine(AppContext& ctx, int row, const WordSpans* spans) {
    const TextLayout& layout = ctx.mainLayout;
    TextPainter& painter = ctx.textPainter;
    const int y = layout.top + row * layout.lineHeight;
    int x = layout.left;
    int top = y;
    int width = layout.width;
    int height = layout.lineHeight;
    TransformRect(painter, x, top, width, height);
    gfx::FillRect(*painter.drawDc, {x, top, x + width, top + height}, ctx.backgroundBrush);
    LinePosition position;
    if (!PositionOfLine(layout, std::int64_t{layout.firstVisibleLine} + row, position)) return;
    const TextScreenState& state = TextState(ctx);
    const int textX = layout.left + (position.paragraph ? 2 * layout.cjkWidth : 0);
    SetTextColour(ctx, state.lineColours[static_cast<std::size_t>(position.which)]);
    DrawTextRuns(painter, textX, y, layout.width, layout.lineHeight, {position.text, position.count},
                 kTextFormat, position.bitmapRuns);
    if (spans) DrawWordHighlight(ctx, layout, position, *spans, textX, y);
}

// The row of the marked word, when it is on the page; -1 otherwise.
int MarkedRow(const TextLayout& layout, const WordSpans& spans) {
    const std::int64_t row = std::int64_t{spans.lineIndex} - layout.firstVisibleLine;
    return row >= 0 && row < layout.linesShown ? static_cast<int>(row) : -1;
}

// After a key or tap that left the first visible line alone only the row
// left and the row reached are drawn; false when the whole view must be.
bool PaintChangedRows(AppContext& ctx, TextScreenState& state) {
    const TextLayout& layout = ctx.mainLayout;
    if (ctx.repaintFlags == repaint::kAll || state.rememberedFirstLine < 0 ||
        layout.firstVisibleLine != static_cast<std::uint32_t>(state.rememberedFirstLine))
        return false;
    state.rememberedFirstLine = -1;
    const bool marked = state.markedWord.lineIndex >= 0;
    const int row = marked ? MarkedRow(layout, state.markedWord) : layout.cursorRow;
    if (row < 0 || (row == state.rememberedRow && !marked)) return false;
    SelectTextViewFont(ctx);
    const int old = state.rememberedRow;
    if (old != row) RedrawTextLine(ctx, old, nullptr);
    RedrawTextLine(ctx, row, marked ? &state.markedWord : nullptr);
    // The reading line lies inside its row, so redrawing the row left erased it.
    if (layout.flags & layout_flags::kLineCursor)
        DrawHorizontalLine(ctx.textPainter, ReadingLineY(layout), layout.left, layout.left + layout.width);
    return true;
}

// The title bar with the current chapter's title; a new chapter's title is
// measured again for the marquee. False when the flags asked for no more.
bool PaintTitleBar(AppContext& ctx, TextScreenState& state) {
    if (!ctx.profile->hasTitleLine) return true;
    const std::int32_t flags = ctx.repaintFlags;
    if (flags & repaint::kTitleOnly) {
        const TextCourse* course = LoadedCourse(ctx);
        std::optional<std::u16string_view> title;
        if (course && course->current) {
            title = CurrentChapterTitle(*course);
            if (state.titleChapter != *course->current) {
                state.titleChapter = *course->current;
                StopMarquee(ctx, kMarqueeMeasureAgain);
            }
        }
        const TitleBarGeometry bar = TitleBarOf(ctx);
        DrawTitleBar(ctx, ctx.screenImage, bar.leftWidth, bar.height, bar.stripX, title);
        DrawDownloadIndicator(ctx);
        return flags != repaint::kTitleOnly;
    }
    if (flags & repaint::kDownloadIndicator) {
        DrawDownloadIndicator(ctx);
        return flags != repaint::kDownloadIndicator;
    }
    return true;
}

}  // namespace

void PaintTextScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    TextScreenState& state = TextState(ctx);
    KeepShownPlace(ctx);
    ctx.textPainter.lineFeed = LongTextShown(ctx);
    dc.penColour = state.readingLinePen;
    if (PaintChangedRows(ctx, state)) return;
    state.rememberedFirstLine = -1;
    if (ctx.displayMode == display_mode::kNormal && !PaintTitleBar(ctx, state)) return;
    gfx::FillRect(dc, TextAreaRect(ctx), ctx.backgroundBrush);
    SelectTextViewFont(ctx);
    DrawTextLayout(ctx, ctx.mainLayout, &state.markedWord, state.lineColours, kTextFormat);
}

}  // namespace vane
