/*
 * Draws a text view's contents through the shared text painter: the shown lines, the marked word
 * over its line, pictures in bands of reserved lines, the reading line, and the scroll bar or
 * scroll marks. DrawTextLayout walks the shown lines and draws each as runs. It sets the text
 * colour only when the line's text changes, and sets it back after DrawSelectedWord has switched
 * to white. Rectangles pass through TransformRect so a turned display moves them, while
 * DrawViewPicture draws into the given DC at layout coordinates. AppendTextLines feeds a layout
 * under construction one line-feed-ended piece at a time.
 */
#include "ui/text_view_draw.h"

#include <algorithm>

#include "core/app_context.h"
#include "profiles/skin_geometry.h"
#include "ui/draw.h"
#include "ui/scroll_bar.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

constexpr gfx::Colour kWhite = 0xFFFFFF;
constexpr unsigned kUnclipped = gfx::text_format::kNoClip;

// The mark is a kScrollMarkSize square cut from sharedImageA at column sourceX; its rectangle goes
// through TransformRect so it follows a turned display.
void DrawMark(AppContext& ctx, int x, int y, int sourceX) {
    int w = kScrollMarkSize;
    int h = kScrollMarkSize;
    TransformRect(ctx.textPainter, x, y, w, h);
    DrawImage(*ctx.textPainter.drawDc, x, y, w, h, ctx.sharedImageA, sourceX, 0);
}

}  // namespace

int PictureLineCount(const TextLayout& layout, const ImageHandle& image) {
    // Guards the division; e.g. a picture 30 high with lineHeight 12 takes 30/12 + 1 = 3 lines.
    if (layout.lineHeight == 0) return 0;
    return image.height / layout.lineHeight + 1;
}

void ReservePictureLines(TextLayout& layout, const ImageHandle& image) {
    const int lines = PictureLineCount(layout, image);
    for (int i = 0; i < lines; ++i) Break(layout, true);
}

int DrawViewPicture(gfx::DeviceContext& dc, const TextLayout& layout, const ImageHandle& image,
                    int line, int reservedLines, int align, ViewPictureRect* outRect) {
    const int lineHeight = layout.lineHeight;
    if (lineHeight == 0 || reservedLines <= 0) return 0;
    const int first = layout.firstVisibleLine;
    // The band starts below the last shown line, so nothing of it is in view.
    if (line >= first + layout.linesShown) return 0;
    const int visibleLines = reservedLines - std::max(0, first - line);
    if (visibleLines <= 0) return 0;

    // The picture is centred in its reserved lines and never leaves them,
    // so the line after them is never covered.
    const int bandTop = layout.top + (line - first) * lineHeight;
    const int bandBottom = bandTop + reservedLines * lineHeight;
    // The centring offset is clamped at 0, so a picture taller than its band starts at the band's
    // top; e.g. 3 lines of 12 with a picture 20 high gives an offset of (36 - 20) / 2 = 8.
    const int pictureTop = bandTop + std::max(0, (reservedLines * lineHeight - image.height) / 2);
    // A band partly scrolled above the view is cut at the view's top.
    const int y = std::max(pictureTop, static_cast<int>(layout.top));
    const int bottom = std::min({pictureTop + image.height, bandBottom, layout.top + layout.height});
    const int height = bottom - y;
    if (height <= 0) return 0;

    // Across the view, never over its border or the scroll marks beside it:
    // a picture wider than the view is cut to it.
    int x = layout.left;
    int width = layout.width;
    // A picture at least as wide as the view keeps the view's width and left edge, and align is
    // ignored.
    if (image.width < layout.width) {
        width = image.width;
        if (align == picture_align::kRight)
            x += layout.width - width;
        else if (align != picture_align::kLeft)
            x += (layout.width - width) / 2;
    }

    if (outRect) {
        *outRect = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    } else {
        // The source row y - pictureTop skips the picture rows cut off above the view.
        DrawImage(dc, x, y, width, height, image, 0, y - pictureTop);
    }
    return visibleLines;
}

int DrawSelectedWord(AppContext& ctx, const TextLayout& layout, int x, int y, SelectedWord& word,
                     unsigned lineFormat) {
    TextPainter& painter = ctx.textPainter;
    // TextWidth may turn a runHint of 0 into 2, and the caller's word keeps that.
    int width = TextWidth(word.text, painter, &word.runHint);
    // The box starts one pixel left of the word, unless the word already sits at or left of the
    // view's left edge.
    const int boxX = x <= layout.left ? x : x - 1;
    const int right = layout.left + layout.width;
    // The box grows by up to two pixels while it stays left of the view's right edge; e.g. boxX
    // 100, width 30, right 131 grows once, to 31.
    for (int grow = 0; grow < 2; ++grow)
        if (boxX + width < right) ++width;

    if (painter.drawDc) {
        int bx = boxX;
        int by = y;
        int bw = width;
        int bh = layout.lineHeight;
        TransformRect(painter, bx, by, bw, bh);
        gfx::FillRect(*painter.drawDc, {bx, by, bx + bw, by + bh}, ctx.blueBrush);
    }
    SetTextColour(ctx, kWhite);
    // Only the single-line and vertical-centre bits of the line's format are kept, so the word
    // lands where its line's text does, unclipped.
    const unsigned placement = lineFormat & (gfx::text_format::kSingleLine | gfx::text_format::kVCenter);
    DrawTextRuns(painter, x, y, width, layout.lineHeight, word.text, kUnclipped | placement,
                 word.runHint == 2);

    // These are layout coordinates, before any transform, because HandleTextLayoutTap compares
    // them with tap x values. The width is clamped to fit 16 bits.
    ctx.markedWordTapX = static_cast<std::int16_t>(x);
    ctx.markedWordTapWidth = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    return width;
}

void DrawWordHighlight(AppContext& ctx, const TextLayout& layout, const LinePosition& position,
                       const WordSpans& spans, int x, int y, unsigned lineFormat) {
    // Gives up on a missing text, or on a selected index past the word count or past the array.
    if (!position.text || spans.selected >= spans.wordCount ||
        spans.selected >= WordSpans::kCapacity)
        return;
    const std::u16string_view line(position.text, position.count);
    const WordSpan span = spans.words[spans.selected];
    if (span.start >= line.size()) return;
    // The line's own run state is passed as hint 2 (bitmap runs) or 1 (system font only), and the
    // word reuses the same hint.
    std::uint8_t hint = position.bitmapRuns ? 2 : 1;
    // The width of the characters before the word gives the word's x offset on the line.
    const int before = TextWidth(line.substr(0, span.start), ctx.textPainter, &hint);
    SelectedWord word{line.substr(span.start, span.length), hint};
    DrawSelectedWord(ctx, layout, x + before, y, word, lineFormat);
}

void DrawTextLayout(AppContext& ctx, const TextLayout& layout, const WordSpans* spans,
                    std::span<const gfx::Colour, 2> lineColours, unsigned format) {
    // An empty layout draws nothing, not even the scroll bar or marks.
    if (layout.lineCount == 0) return;
    TextPainter& painter = ctx.textPainter;
    ShownLineWalk walk;
    bool coloured = false;
    WhichText colourOf = WhichText::kText1;
    bool marked = false;
    while (NextLineForDrawing(layout, walk)) {
        const LinePosition& line = walk.position;
        if (line.count == 0) continue;
        // A paragraph start is indented by two CJK widths.
        const int x = layout.left + (line.paragraph ? 2 * layout.cjkWidth : 0);
        const gfx::Colour colour = lineColours[static_cast<std::size_t>(line.which)];
        if (!coloured || colourOf != line.which) {
            SetTextColour(ctx, colour);
            coloured = true;
            colourOf = line.which;
        }
        DrawTextRuns(painter, x, walk.y, layout.width, layout.lineHeight, {line.text, line.count},
                     format, line.bitmapRuns);
        // The highlight is drawn at most once, on the shown line whose index equals
        // spans->lineIndex, after that line's text.
        if (spans && !marked && spans->lineIndex >= 0 &&
            static_cast<std::uint32_t>(spans->lineIndex) == line.line) {
            DrawWordHighlight(ctx, layout, line, *spans, x, walk.y, format);
            SetTextColour(ctx, colour);
            marked = true;
        }
    }
    if (layout.flags & layout_flags::kLineCursor)
        DrawHorizontalLine(painter, ReadingLineY(layout), layout.left, layout.left + layout.width);
    // The scroll bar's range is the number of lines beyond one page, and its position is the first
    // visible line.
    if (ctx.scrollBarWanted)
        UpdateScrollBar(ctx, static_cast<int>(layout.lineCount) - layout.linesPerPage,
                        static_cast<int>(layout.firstVisibleLine));
    else
        DrawScrollMarks(ctx, layout);
}

int ReadingLineY(const TextLayout& layout) {
    const int nextRowTop = layout.top + (layout.cursorRow + 1) * layout.lineHeight;
    // E.g. top 10, cursorRow 2, lineHeight 14, lineSpacing 4: 52 - 2 = 50. With lineSpacing 0 it
    // is 52 - 1 = 51, the row's last pixel row.
    return nextRowTop - std::max(1, (layout.lineSpacing + 1) / 2);
}

void DrawScrollMarks(AppContext& ctx, const TextLayout& layout) {
    if (!ctx.textPainter.drawDc) return;
    int up = kScrollMarkUp;
    int down = kScrollMarkDown;
    // Mode 1 uses the turned images as they are, and mode 2 exchanges them.
    if (ctx.textPainter.transformMode == 1) {
        up = kScrollMarkTurnedUp;
        down = kScrollMarkTurnedDown;
    } else if (ctx.textPainter.transformMode == 2) {
        up = kScrollMarkTurnedDown;
        down = kScrollMarkTurnedUp;
    }
    const int x = layout.left + layout.width;
    if (layout.firstVisibleLine != 0) DrawMark(ctx, x, layout.top, up);
    // With kCursorOnLastRow the down mark needs lines below the page; otherwise a full page is
    // enough to show it.
    const bool more = (layout.flags & layout_flags::kCursorOnLastRow)
                          ? layout.firstVisibleLine + layout.linesShown < layout.lineCount
                          : layout.linesShown == layout.linesPerPage;
    if (more) DrawMark(ctx, x, layout.top + layout.height - kScrollMarkSize, down);
}

void AppendTextLines(AppContext& ctx, TextLayout& layout, std::u16string_view text, int mode) {
    TextPainter& painter = ctx.textPainter;
    // The caller's lineFeed is restored at the end. While it is set, measuring leaves out a last
    // character below U+0020, so the '\n' counted into each piece adds no width.
    const bool savedLineFeed = painter.lineFeed;
    painter.lineFeed = true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n') continue;
        // The count includes the '\n'; e.g. "ab\ncd" appends 3, breaks, then appends 2.
        Append(layout, static_cast<std::uint32_t>(i + 1 - start), mode, false);
        Break(layout, false);
        start = i + 1;
    }
    // Text after the last line feed is appended without a break; text ending in '\n' ends with
    // that break.
    if (start < text.size())
        Append(layout, static_cast<std::uint32_t>(text.size() - start), mode, false);
    painter.lineFeed = savedLineFeed;
}

}  // namespace vane
