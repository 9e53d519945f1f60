#include "download/progress.h"

#include "core/app_context.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_view.h"

namespace vane {
namespace {

constexpr std::int32_t kFlagStatusBar = 8;
constexpr std::int32_t kFlagPictures = 0x10;
constexpr std::int32_t kFlagIndicator = 0x400;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr int kIndicatorIcon = 11;

bool MovesAPixel(std::uint8_t percent, std::uint8_t shown, int length) {
    return percent * length / 100 != shown * length / 100;
}

// The transfer the indicator shows: in the download centre the clip, else a
// page being fetched; else, in every screen, the background download unless
// the download centre's status bar shows it.
const TransferState* IndicatedTransfer(const AppContext& ctx, const DownloadWork& work) {
    const bool centre = ctx.screenMode == kDownloadCentre && work.setUp;
    if (centre && work.clipTransfer.kind == kRequestClip) return &work.clipTransfer;
    if (centre && work.pageTransfer.kind == kRequestPage) return &work.pageTransfer;
    const RequestKind task = work.task ? work.task->running : kRequestFree;
    if (task != kRequestDownload && task != kRequestReport) return nullptr;
    if (centre && work.statusBarShown) return nullptr;
    return &work.taskTransfer;
}

}  // namespace

std::uint8_t TransferPercent(std::uint32_t bytesDone, std::uint32_t total) {
    if (total == 0) return 0;
    const std::uint64_t percent = std::uint64_t{bytesDone} * 100 / total;
    return static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
}

int IndicatorLength(const AppContext& ctx) {
    return PageGeometryOf(ctx.profile->id).hasTitleBar ? ctx.profile->screenWidth / 4 : 0;
}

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
            ctx.repaintFlags |= kFlagPictures;
        } else {
            ctx.repaintFlags = repaint::kAll;
        }
        return kRepaint;
    }
    if (kind == kRequestDownload && work != nullptr && work->statusBarShown) {
        if (!MovesAPixel(percent, transfer.percentShown, StatusBarLength(ctx))) return kHandled;
        transfer.percentShown = percent;
        ctx.repaintFlags |= kFlagStatusBar;
        return kRepaint;
    }
    const bool drawn = kind == kRequestPage || kind == kRequestClip ||
                       kind == kRequestDownload;
    if (!drawn || !MovesAPixel(percent, transfer.percentShown, IndicatorLength(ctx))) return kHandled;
    transfer.percentShown = percent;
    ctx.repaintFlags |= kFlagIndicator;
    return kRepaint;
}

void DrawDownloadIndicator(AppContext& ctx) {
    const DownloadWork* work = ctx.downloadWork.get();
    gfx::DeviceContext* dc = ctx.textPainter.drawDc;
    const int length = IndicatorLength(ctx);
    if (work == nullptr || dc == nullptr || length == 0) return;
    const TransferState* transfer = IndicatedTransfer(ctx, *work);
    if (transfer == nullptr) return;
    const PageGeometry& g = PageGeometryOf(ctx.profile->id);
    // Two rows at the right end of the title bar, under the icon's place.
    const int x = g.screenWidth - length - 2;
    const int y = g.titleHeight - 2 - 2;
    gfx::FillRect(*dc, {x - kIndicatorIcon - 2, y - kIndicatorIcon - 1, g.screenWidth, y + 2}, kPageWhite);
    const int filled = transfer->percentShown * length / 100;
    for (int row = 0; row < 2; ++row) gfx::DrawLine(*dc, x, y + row, x + filled, y + row, kRed);
}

}  // namespace vane
