/*
 * Draws the download centre's page screen. PaintDownloadCentre reads ctx.repaintFlags and draws
 * one of the following: only the status bar, only the pictures still loading, the title and
 * indicator, or the whole page (background, lines, status bar, scroll marks, then the page message
 * box). DrawPageLines walks the lines from firstVisibleLine, and each helper returns how many rows
 * it covered, so pictures and an open row text box span several rows. Painting also writes state
 * back that later repaints and key handling read: each picture's drawLine, rowBox.top and
 * focusedAtPaint.
 */
#include "download/page_paint.h"

#include <algorithm>
#include <string>

#include "core/app_context.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "download/status_bar.h"
#include "download/word_pick.h"
#include "platform/gfx/system_font.h"
#include "profiles/download_sheet.h"
#include "ui/draw.h"
#include "ui/row_text_box.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

namespace text_format = gfx::text_format;

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr gfx::Colour kBlue = 0xFF0000;
constexpr gfx::Colour kSelection = 0xE8BC8E;
constexpr char16_t kCentreTitle[] = u"Zorvel下载中心";
constexpr char16_t kConnecting[] = u"正在连接网络...下载中心为您提供了海量英语教材下载！";

// The placeholder of a picture not loaded yet, with its percent, or the
// picture once decoded; returns the lines it covers from the line it is
// drawn at, whose top is y.
int DrawPagePicture(AppContext& ctx, gfx::DeviceContext& dc, const PageView& view, PagePicture& picture,
                    std::uint32_t line, int y) {
    const TextLayout& l = view.layout;
    const int coveredFrom = static_cast<int>(line) - picture.firstLine;
    const int lines = std::max(picture.lines - coveredFrom, 1);
    const int width = std::min<int>(picture.width, l.width);
    const int height = std::min(picture.height - coveredFrom * l.lineHeight, lines * l.lineHeight);
    int x = l.left;
    // Alignment 1 centres the picture and 2 puts it at the right; any other value leaves it at the
    // left.
    if (picture.alignment == 1) x += (l.width - width) / 2;
    if (picture.alignment == 2) x += l.width - width;
    // The line is recorded so a pictures-only repaint can draw the placeholder again in the same
    // place.
    picture.drawLine = static_cast<std::uint16_t>(line);
    const gfx::Rect box{x, y, x + width, y + std::max(height, 1)};
    // The picture's position in page.pictures is also its index in pictureImages, so picture must
    // be an element of that vector.
    const std::size_t index = static_cast<std::size_t>(&picture - view.page.pictures.data());
    const auto& image = view.pictureImages[index];
    // Only a decoded picture is drawn; one given up keeps its placeholder.
    if (picture.loaded && image) {
        // The source starts below the part already scrolled off and is clipped to both the image
        // and the box.
        const int top = coveredFrom * l.lineHeight;
        gfx::CopyRect(dc, x, y, *image, {0, top, std::min(image->width, width), std::min(image->height, top + height)});
        return lines;
    }
    gfx::FillRect(dc, box, kSelection);
    // A percent of 0 leaves a bare placeholder box.
    if (picture.percent != 0) {
        SetTextColour(ctx, kBlack);
        const std::u16string percent = [&] {
            const std::string digits = std::to_string(picture.percent) + "%";
            return std::u16string(digits.begin(), digits.end());
        }();
        DrawTextRuns(ctx.textPainter, box.left, y, box.Width(), l.lineHeight, percent,
                     text_format::kCenter | text_format::kVCenter | text_format::kSingleLine, false);
    }
    return lines;
}

// The top of a page line on screen while nothing pushes it down.
int LineTop(const TextLayout& l, std::uint32_t line) {
    // Only right while no open box or multi-row picture above pushes lines down. The pictures-only
    // repaint uses it and is skipped when a box is open.
    return l.top + static_cast<int>(line - l.firstVisibleLine) * l.lineHeight;
}

void DrawCentredText(AppContext& ctx, gfx::DeviceContext& dc, const PageItem& item, int y, int lineHeight) {
    SetTextColour(ctx, item.colour);
    if (item.lineType == kPageCentredTextOnBackground) {
        // The background stops one pixel short of the line height.
        gfx::FillRect(dc, {item.x, y, item.x + item.width, y + lineHeight - 1}, item.background);
    }
    DrawTextRuns(ctx.textPainter, PageLineTextX(item), y, item.width, lineHeight, PageLineText(item),
                 text_format::kNoClip, true);
}

// A text or link line; the focused one on the selection colour, a link
// framed, a focused text underlined. Returns where its text starts.
int DrawTextLine(AppContext& ctx, gfx::DeviceContext& dc, const DownloadWork& work, const PageItem& item, int y,
                 bool focused, gfx::Colour background) {
    const PageView& view = work.pageView;
    const TextLayout& l = view.layout;
    int textX = item.x;
    // A focused line gets the selection fill, a blue frame for a link or a blue underline above
    // the line spacing for text, and its text shifted 2 pixels right in black.
    if (focused) {
        const gfx::Rect box{item.x, y, item.x + item.width, y + l.lineHeight};
        gfx::FillRect(dc, box, kSelection);
        if (item.HasUrl()) {
            gfx::DrawRect(dc, box, kBlue);
        } else {
            const int underline = y + l.lineHeight - l.lineSpacing - 1;
            gfx::DrawLine(dc, item.x, underline, item.x + item.width, underline, kBlue);
        }
        textX += 2;
        SetTextColour(ctx, kBlack);
    } else {
        if (item.backgroundField != 0) {
            // The fill runs from the item to the layout's right edge, in the background carried
            // over from earlier lines.
            gfx::FillRect(dc, {item.x, y, l.left + l.width, y + l.lineHeight - 1}, background);
        }
        SetTextColour(ctx, item.colour);
    }
    DrawPageItemIcon(work.pageIcons, dc, item.icon, y, item.HasUrl());
    DrawTextRuns(ctx.textPainter, textX, y, l.left + l.width - textX, l.lineHeight, PageLineText(item),
                 text_format::kNoClip, true);
    return textX;
}

// The row text box open on the cursor line, in place of the line and of as
// many lines below as it takes; returns the rows it covers.
int DrawRowTextBox(AppContext& ctx, gfx::DeviceContext& dc, DownloadWork& work, const PageItem& item, int y) {
    PageView& view = work.pageView;
    // The box's top is kept for the hit tests of taps on the page.
    view.rowBox.top = static_cast<std::int16_t>(y);
    dc.penColour = kBlue;
    // Word spans are passed only in word pick mode once the box's words have been split.
    const WordSpans* spans = WordPickOn(view) && view.wordsInBox ? &view.wordSpans : nullptr;
    const int lines = RowTextBox::Draw(ctx, view.rowBox, dc, item.x, kSelection, spans);
    DrawPageItemIcon(work.pageIcons, dc, item.icon, y, item.HasUrl());
    // At least one row, so the line loop always advances.
    return std::max(lines, 1);
}

void DrawPageLines(AppContext& ctx, gfx::DeviceContext& dc, DownloadWork& work) {
    PageView& view = work.pageView;
    TextLayout& l = view.layout;
    // 0xFFFF marks pictures not drawn this time; the pictures-only repaint skips them.
    for (auto& picture : view.page.pictures) picture.drawLine = 0xFFFF;
    const std::uint32_t cursorLine = l.firstVisibleLine + l.cursorRow;
    const bool picking = WordPickOn(view);
    // Word pick mode draws no focus highlight, and an inert line is never focused.
    const PageItem* focused = picking ? nullptr : FocusedPageItem(view);
    if (focused != nullptr && focused->state == PageItemState::Inert) focused = nullptr;
    // A truncated line newly focused shows its whole text in the row text box.
    if (focused != nullptr && focused->state == PageItemState::Truncated &&
        view.focusedAtPaint != static_cast<int>(cursorLine) && !PageRowTextBoxOpen(view)) {
        OpenPageRowTextBox(ctx, view, *focused, work.largeFont);
        SelectFont(ctx, work.largeFont ? 1 : 0);
        if (view.page.fontStyle > 0) SelectFontFace(ctx, static_cast<std::uint8_t>(view.page.fontStyle - 1));
    }
    // At least one row is drawn even when linesPerPage is 0.
    const int rows = std::max<int>(l.linesPerPage, 1);
    gfx::Colour lastBackground = 0;
    int row = 0;
    for (std::uint32_t line = l.firstVisibleLine; line < l.lineCount && row < rows;) {
        const PageItem& item = view.body[line];
        const int y = l.top + row * l.lineHeight;
        // A line with its own background updates the carried colour. Lines with kSharedBackground
        // reuse the last one, and lines with field 0 leave it unchanged.
        if (item.backgroundField != 0 && item.backgroundField != kSharedBackground) lastBackground = item.background;
        int covered = 1;
        switch (item.lineType) {
        case kPagePicture:
            covered = DrawPagePicture(ctx, dc, view, view.page.pictures[static_cast<std::size_t>(item.picture)],
                                      line, y);
            break;
        case kPageCentredText:
        case kPageCentredTextOnBackground:
            DrawCentredText(ctx, dc, item, y, l.lineHeight);
            if (picking && static_cast<int>(line) == view.wordLine) {
                DrawPickedWord(ctx, view, item, line, PageLineTextX(item), y);
            }
            break;
        case kPageText:
        case kPageTextOnBackground:
            // The box replaces the cursor line. Rows advance by the box's height while line
            // advances by one, so the lines below are drawn pushed down.
            if (line == cursorLine && view.rowBox.lineCount > 1) {
                row += DrawRowTextBox(ctx, dc, work, item, y);
                ++line;
                continue;
            } else {
                const int textX = DrawTextLine(ctx, dc, work, item, y, &item == focused, lastBackground);
                if (picking && static_cast<int>(line) == view.wordLine) DrawPickedWord(ctx, view, item, line, textX, y);
            }
            break;
        default: break;
        }
        // A picture advances both the row and the line by the lines it covers, so its later lines
        // are not drawn again as separate lines.
        row += covered;
        line += static_cast<std::uint32_t>(covered);
    }
    // Kept for the next paint's check on whether the focus is new.
    view.focusedAtPaint = focused != nullptr ? static_cast<int>(cursorLine) : -1;
}

// The page message over the page: centred red lines in a framed box.
void DrawPageMessage(AppContext& ctx, gfx::DeviceContext& dc, const PageView& view, const PageGeometry& g) {
    const PageMessage& message = view.message;
    if (message.lineLengths.empty()) return;
    SelectFont(ctx, 1);
    const int rowHeight = ctx.fontMetrics[1].cjkWidth + 1;
    // Box height is the rows plus 10 pixels, 5 above and 5 below. Two lines with cjkWidth 16 give
    // rowHeight 17 and a height of 44.
    const int c = static_cast<int>(message.lineLengths.size()) * rowHeight + 10;
    // The box is centred in messageHeightBase, then moved down by messageTopOffset.
    const int top = (g.messageHeightBase - c) / 2 + g.messageTopOffset;
    const gfx::Rect box{g.messageLeft, top, g.messageRight, top + c};
    gfx::FillRect(dc, box, kSelection);
    gfx::DrawRect(dc, box, kBlack);
    SetTextColour(ctx, kRed);
    std::size_t at = 0;
    int y = top + 5;
    for (std::uint8_t length : message.lineLengths) {
        // lineLengths slice the text in order, so the lengths must add up to its size.
        const std::u16string_view line = std::u16string_view(message.text).substr(at, length);
        DrawTextRuns(ctx.textPainter, box.left, y, box.Width(), 40, line, text_format::kCenter | text_format::kNoClip,
                     true);
        at += length;
        y += rowHeight;
    }
    SelectFont(ctx, 0);
}

}  // namespace

void DrawPageItemIcon(const ImageHandle& image, gfx::DeviceContext& dc, int icon, int y, bool bullet) {
    // Icon n comes from the sheet at column n % kPageIconColumns and row n / kPageIconColumns,
    // each cell kPageIconSize square.
    const auto draw = [&](int n, int x) {
        DrawImage(dc, x, y + 2, kPageIconSize, kPageIconSize, image, n % kPageIconColumns * kPageIconSize,
                  n / kPageIconColumns * kPageIconSize);
    };
    // A link draws bullet icon 0 at x 2 and its own icon at 16. Other lines draw only their own
    // icon at 2, and icon 0 means none.
    if (bullet) {
        draw(0, 2);
        if (icon != 0) draw(icon, 16);
    } else if (icon != 0) {
        draw(icon, 2);
    }
}

void ShowPageMessage(AppContext& ctx, std::u16string_view text) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || ctx.profile == nullptr) return;
    PageMessage& message = work->pageView.message;
    message.text.assign(text);
    message.lineLengths.clear();
    const int width = PageGeometryOf(ctx.profile->id).messageWidth;
    TextDrawing drawing = BeginTextDrawing(ctx, 1);
    const int cjkWidth = ctx.fontMetrics[1].cjkWidth;
    for (std::size_t at = 0; at < message.text.size();) {
        // At most 255 characters go into one line, because lengths are stored as bytes.
        const std::u16string_view rest = std::u16string_view(message.text).substr(at, 255);
        // At least one character per line, so the loop always ends, even when a single character
        // is wider than the box.
        const std::size_t fit = std::max<std::size_t>(FitChars(ctx.textPainter, cjkWidth, rest, width, nullptr), 1);
        message.lineLengths.push_back(static_cast<std::uint8_t>(fit));
        at += fit;
    }
    ctx.repaintFlags |= repaint::kCentrePageMessage;
}

void PaintDownloadCentre(AppContext& ctx, gfx::DeviceContext& dc) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr) return;
    PageView& view = work->pageView;
    const PageGeometry& g = PageGeometryOf(ctx.profile->id);
    const int flags = ctx.repaintFlags;
    // Exactly the status bar flag redraws only the status bar.
    if (flags == repaint::kCentreStatusBar) {
        DrawDownloadStatusBar(ctx, dc, view, work->largeFont);
        return;
    }
    // An open row text box moves the lines below it: the whole page is drawn.
    if (flags == repaint::kCentrePictures && !PageRowTextBoxOpen(view)) {
        SelectFont(ctx, work->largeFont ? 1 : 0);
        for (auto& picture : view.page.pictures) {
            if (picture.drawLine != 0xFFFF && !picture.loaded && picture.percent != 0) {
                DrawPagePicture(ctx, dc, view, picture, picture.drawLine, LineTop(view.layout, picture.drawLine));
            }
        }
        return;
    }
    if (g.hasTitleBar) {
        if (flags & repaint::kTitleOnly) {
            const std::u16string_view title = view.page.title.value_or(kCentreTitle);
            const PixelSize& piece = DownloadSheetOf(ctx.profile->id).titlePiece;
            DrawTitleBar(ctx, work->iconStrip, piece.width, piece.height, 0, title);
            if (flags & repaint::kCentreStatusBar) DrawDownloadStatusBar(ctx, dc, view, work->largeFont);
            // Each exact flag combination returns once its parts are drawn; other combinations go
            // on to the full page.
            if (flags == (repaint::kTitleOnly | repaint::kCentreStatusBar)) return;
            DrawDownloadIndicator(ctx);
            if (flags == repaint::kTitleOnly) return;
        } else if (flags & repaint::kDownloadIndicator) {
            DrawDownloadIndicator(ctx);
            if (flags == repaint::kDownloadIndicator) return;
        }
    }
    // Without a page background the area is filled with kPageWhite.
    gfx::FillRect(dc, {g.left, g.top, g.right, g.bottom}, view.page.background.value_or(kPageWhite));
    if (view.layout.lineCount > 0) {
        SelectFont(ctx, work->largeFont ? 1 : 0);
        if (view.page.fontStyle > 0) SelectFontFace(ctx, static_cast<std::uint8_t>(view.page.fontStyle - 1));
        DrawPageLines(ctx, dc, *work);
        SelectFontFace(ctx, 0);
        DrawDownloadStatusBar(ctx, dc, view, work->largeFont);
        SelectFont(ctx, 0);
        DrawScrollMarks(ctx, view.layout);
    } else if (view.message.lineLengths.empty()) {
        ShowPageMessage(ctx, kConnecting);
    }
    DrawPageMessage(ctx, dc, view, g);
}

}  // namespace vane
