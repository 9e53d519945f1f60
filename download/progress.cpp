#include "download/progress.h"

#include "core/app_context.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "profiles/download_sheet.h"

namespace vane {
namespace {

constexpr gfx::Colour kRed = 0x0000FF;

// Where the indicator stands in a profile's title bar: the x of its icon
// (its y and where it lies on the sheet are the download sheet's), and the
// two rows of the progress line from its x to the right edge.
struct IndicatorGeometry {
    bool drawn;
    int iconX;
    int lineX, lineY, length;
};

constexpr IndicatorGeometry kIndicators[] = {
    {true, 469, 360, 44, 120},  // VGA
    {true, 229, 180, 27, 60},   // QVGA Pocket PC
    {true, 229, 180, 27, 60},   // QVGA Smartphone
    {false, 0, 0, 0, 80},       // landscape: no title bar; 80 paces the repaints
    {true, 165, 88, 21, 88},    // 176x220
};

const IndicatorGeometry& IndicatorOf(const AppContext& ctx) {
    return kIndicators[static_cast<std::size_t>(ctx.profile->id)];
}

bool MovesAPixel(std::uint8_t percent, std::uint8_t shown, int length) {
    return percent * length / 100 != shown * length / 100;
}

// What the indicator shows: the transfer and the column of its icon.
struct Indicated {
    const TransferState* transfer = nullptr;
    int column = 0;
};

// In the download centre its clip, else a page being fetched; otherwise the
// background download, unless the status bar already shows it. Whether the
// page or clip transfer runs is asked of the network client, under its lock.
Indicated IndicatedTransfer(const AppContext& ctx, DownloadWork& work, const DownloadSheet& sheet) {
    if (ctx.screenMode == kDownloadCentre && work.setUp) {
        if (RunningKind(work.client, work.clipTransfer) == kRequestClip) return {&work.clipTransfer, sheet.clipIconX};
        if (RunningKind(work.client, work.pageTransfer) == kRequestPage) return {&work.pageTransfer, sheet.pageIconX};
    }
    const RequestKind task = work.task ? work.task->running : kRequestFree;
    if ((task == kRequestDownload || task == kRequestReport) && !work.statusBarShown) {
        return {&work.taskTransfer, sheet.downloadIconX};
    }
    return {};
}

}  // namespace

std::uint8_t TransferPercent(std::uint32_t bytesDone, std::uint32_t total) {
    if (total == 0) return 0;
    const std::uint64_t percent = std::uint64_t{bytesDone} * 100 / total;
    return static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
}

int IndicatorLength(const AppContext& ctx) { return IndicatorOf(ctx).length; }

int StatusBarLength(const AppContext& ctx) { return PageGeometryOf(ctx.profile->id).screenWidth; }

int ShowTransferProgress(AppContext& ctx, TransferState& transfer, RequestKind kind, std::uint32_t bytesDone,
                         std::uint32_t total) {
    if (total == 0) return kHandled;
    const std::uint8_t percent = TransferPercent(bytesDone, total);
    if (percent == transfer.percentShown) return kHandled;
    DownloadWork* work = ctx.downloadWork.get();
    if (kind == kRequestPicture) {
        transfer.percentShown = percent;
        if (work != nullptr && transfer.target >= 0 &&
            static_cast<std::size_t>(transfer.target) < work->pageView.page.pictures.size()) {
            work->pageView.page.pictures[static_cast<std::size_t>(transfer.target)].percent = percent;
        }
        // Near the end the whole page is drawn, ready for the picture.
        if (percent <= 90) {
            ctx.repaintFlags |= repaint::kCentrePictures;
        } else {
            ctx.repaintFlags = repaint::kAll;
        }
        return kRepaint;
    }
    if (kind == kRequestDownload && work != nullptr && work->statusBarShown) {
        if (!MovesAPixel(percent, transfer.percentShown, StatusBarLength(ctx))) return kHandled;
        transfer.percentShown = percent;
        ctx.repaintFlags |= repaint::kCentreStatusBar;
        return kRepaint;
    }
    const bool drawn = kind == kRequestPage || kind == kRequestClip ||
                       kind == kRequestDownload;
    if (!drawn || !MovesAPixel(percent, transfer.percentShown, IndicatorLength(ctx))) return kHandled;
    transfer.percentShown = percent;
    ctx.repaintFlags |= repaint::kDownloadIndicator;
    return kRepaint;
}

void DrawDownloadIndicator(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    gfx::DeviceContext* dc = ctx.textPainter.drawDc;
    const IndicatorGeometry& g = IndicatorOf(ctx);
    if (work == nullptr || dc == nullptr || !g.drawn) return;
    const DownloadSheet& sheet = DownloadSheetOf(ctx.profile->id);
    const Indicated shown = IndicatedTransfer(ctx, *work, sheet);
    if (shown.transfer == nullptr) return;
    DrawImage(*dc, g.iconX, sheet.iconTop, kIndicatorIconSize, kIndicatorIconSize, work->iconStrip, shown.column,
              sheet.iconTop);
    const int right = PageGeometryOf(ctx.profile->id).screenWidth;
    gfx::FillRect(*dc, {g.lineX, g.lineY, right, g.lineY + 2}, kPageWhite);
    const int end = g.lineX + shown.transfer->percentShown * g.length / 100;
    for (int row = 0; row < 2; ++row) gfx::DrawLine(*dc, g.lineX, g.lineY + row, end, g.lineY + row, kRed);
}

}  // namespace vane
