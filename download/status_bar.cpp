/*
 * Keeps the download centre's bottom status line. GetDownloadStatusText picks its text, and
 * SetStatusLineText copies that text into work.statusLine, measures it and either leaves it still
 * or arms scrolling. ShowDownloadStatus refreshes the line only while the centre is on screen and
 * set up. DrawDownloadStatusBar paints from the same statusLine state, and DownloadCentreTick
 * moves it one step per screen-timer tick while its state is not 0.
 */
#include "download/status_bar.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/main_window.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "ui/draw.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

constexpr gfx::Colour kGreen = 0x00FF00;
// The scrolling flag combined with 4, the ticks the text waits before it moves.
constexpr std::uint16_t kScrollAfterFourTicks = kMarqueeScrolling | 4;
constexpr char16_t kNoDownload[] = u"下载没有启动或已停止!";
constexpr char16_t kExchanging[] = u"正与服务器交换数据...";

// A negative statusItem means the page has no status item, so there is no bar to draw.
const PageItem* StatusItem(const PageView& view) {
    if (view.page.statusItem < 0) return nullptr;
    return &view.page.items[static_cast<std::size_t>(view.page.statusItem)];
}

}  // namespace

std::u16string_view GetDownloadStatusText(const DownloadWork& work) {
    // A missing task counts as free, so work.task is dereferenced only when it exists.
    const RequestKind kind = work.task ? work.task->running : kRequestFree;
    // A download with an empty display name falls through to the exchanging text below.
    if (kind == kRequestDownload && !work.task->record.displayName.empty()) return work.task->record.displayName;
    if (kind == kRequestDownload || kind == kRequestReport) return kExchanging;
    return kNoDownload;
}

void SetStatusLineText(AppContext& ctx, DownloadWork& work, std::u16string_view text) {
    MarqueeState& line = work.statusLine;
    // Resetting first keeps the scroll position and state of an earlier text from carrying over; a
    // fitting text ends with state 0, which DownloadCentreTick ignores.
    line = MarqueeState{};
    // A text longer than the fixed buffer is cut, and only the cut text is measured.
    text = text.substr(0, std::min(text.size(), line.text.size()));
    std::copy(text.begin(), text.end(), line.text.begin());
    line.textLength = static_cast<std::uint8_t>(text.size());
    const PageGeometry& g = PageGeometryOf(ctx.profile->id);
    int width = 0;
    {
        // The braces confine this drawing setup, with the font matching work.largeFont, to the
        // measurement.
        TextDrawing drawing = BeginTextDrawing(ctx, work.largeFont ? 1 : 0);
        std::uint8_t hint = 0;
        width = TextWidth(text, ctx.textPainter, &hint);
    }
    line.textWidth = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    // A text no wider than the screen stands still with state 0.
    if (width <= g.screenWidth) return;
    line.state = kScrollAfterFourTicks;
    line.leftEdge = 0;
    line.boxWidth = static_cast<std::uint16_t>(g.screenWidth);
    // The screen timer is another screen's outside the download centre.
    if (ctx.screenMode == kDownloadCentre) StartScreenTimer(ctx, kMarqueePauseMs);
}

void ShowDownloadStatus(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->statusBarShown || ctx.screenMode != kDownloadCentre || !work->setUp) return;
    // Any running timer stops first; SetStatusLineText starts it again only when the new text must
    // scroll.
    StopScreenTimer(ctx);
    ctx.repaintFlags |= repaint::kTitleOnly | repaint::kCentreStatusBar;
    SetStatusLineText(ctx, *work, GetDownloadStatusText(*work));
}

void DrawDownloadStatusBar(AppContext& ctx, gfx::DeviceContext& dc, const PageView& view, bool largeFont) {
    const PageItem* item = StatusItem(view);
    const DownloadWork* work = ctx.downloadWork.get();
    if (item == nullptr || work == nullptr) return;
    const PageGeometry& g = PageGeometryOf(ctx.profile->id);
    const int height = view.layout.lineHeight;
    // The bar covers the bottom lineHeight rows across the whole screen width.
    const gfx::Rect box{0, g.bottom - height, g.screenWidth, g.bottom};
    const gfx::Colour fill = item->lineType == kPageStatusTextOnBackground ? item->background
                                                                            : view.page.background.value_or(kPageWhite);
    gfx::FillRect(dc, box, fill);
    const MarqueeState& line = work->statusLine;
    const std::uint8_t percent = work->taskTransfer.percentShown;
    const bool downloading = work->task && work->task->running == kRequestDownload;
    if (work->statusBarShown && line.textLength != 0 && downloading && percent != 0) {
        // The fill is percent of the screen width in integer steps: 37 on a width of 240 gives
        // 8880 / 100 = 88 pixels.
        gfx::FillRect(dc, {0, box.top, percent * g.screenWidth / 100, box.bottom}, kGreen);
    }
    SelectFont(ctx, largeFont ? 1 : 0);
    SetTextColour(ctx, item->colour);
    // A scrolling text is cut to the bar.
    const gfx::ClipScope clip(dc, box);
    // A scrolling line draws from its moving x, a still one from its left edge.
    const int x = line.state != 0 ? line.x : line.leftEdge;
    // The run is at least as wide as the text, so a long text is laid out whole and the clip cuts
    // it to the bar.
    DrawTextRuns(ctx.textPainter, x, box.top, std::max<int>(line.textWidth, g.screenWidth), height, line.Text(),
                 gfx::text_format::kVCenter | gfx::text_format::kSingleLine | gfx::text_format::kNoClip, true);
}

int DownloadCentreTick(AppContext& ctx, std::uint32_t, std::int64_t) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->setUp || work->statusLine.state == 0) return kNotHandled;
    return StepMarquee(ctx, work->statusLine, repaint::kCentreStatusBar);
}

}  // namespace vane
