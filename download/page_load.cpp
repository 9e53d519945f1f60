// LoadPage: the displayed page file read, parsed, laid out and positioned.
#include <algorithm>
#include <vector>

#include "base/file_io.h"
#include "core/app_context.h"
#include "core/main_window.h"
#include "download/body_sink.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "download/status_bar.h"
#include "ui/draw.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// The page bytes of the displayed file: as many as its header says were
// received, never more than a page may hold nor than the file has.
std::vector<std::uint8_t> ReadDisplayedPage(PageCache& cache) {
    const std::uint32_t wanted = std::min(cache.displayedHeader.pageReceived, kMaxPageBytes);
    std::vector<std::uint8_t> bytes(wanted);
    if (!cache.displayedFile->Seek(kPageBytesOffset)) return {};
    bytes.resize(ReadBytes(cache.displayedFile.get(), bytes.data(), bytes.size()));
    return bytes;
}

void ResetPageView(AppContext& ctx, DownloadWork& work) {
    PageView& view = work.pageView;
    // The row text box and the marked word point into the page's strings.
    ClosePageRowTextBox(view);
    view.wordLine = -1;
    view.wordSpans = WordSpans{};
    ctx.markedWordTapWidth = 0;
    view.page = CompiledPage{};
    view.body.clear();
    view.clipLines.clear();
    view.previousPageLink = -1;
    view.focusedAtPaint = -1;
    view.hasStatusBar = false;
    view.layout.lineCount = 0;
    view.layout.firstVisibleLine = 0;
    view.layout.cursorRow = 0;
    view.layout.linesShown = 0;
    view.message = PageMessage{};
    view.pictureImages = {};
    work.statusBarShown = false;
    work.statusLine = MarqueeState{};
    // The screen timer is another screen's outside the download centre.
    if (ctx.screenMode == kDownloadCentre) StopScreenTimer(ctx);
}

// With a status bar the page view is one line shorter.
void MakeRoomForStatusBar(AppContext& ctx, PageView& view) {
    TextLayout& l = view.layout;
    if (l.linesPerPage > 0) --l.linesPerPage;
    l.height = static_cast<std::int16_t>(PageGeometryOf(ctx.profile->id).viewHeight - l.lineHeight);
}

}  // namespace

void LoadPage(AppContext& ctx, std::optional<PagePosition> saved) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr) return;
    PageView& view = work->pageView;
    if (view.layout.lines == nullptr && !CreatePageView(ctx, view)) return;
    StopClipPlayback(ctx);
    CancelTransfer(work->client, work->pageTransfer);
    CancelTransfer(work->client, work->clipTransfer);
    ResetPageView(ctx, *work);
    ctx.repaintFlags = repaint::kAll;
    SetPageGeometry(ctx, view, work->largeFont, nullptr);

    PageCache& cache = work->cache;
    if (cache.currentSlot == kNoSlot || !cache.displayedFile) return;
    view.page = ParseCompiledPage(ReadDisplayedPage(cache), view.layout.lineHeight);
    if (!view.page.userId.empty()) work->userId = view.page.userId;
    if (view.page.firstBodyItem < 0) return;

    {
        TextDrawing drawing = BeginTextDrawing(ctx, work->largeFont ? 1 : 0);
        if (view.page.fontStyle > 0) SelectFontFace(ctx, static_cast<std::uint8_t>(view.page.fontStyle - 1));
        const int cjkWidth = ctx.fontMetrics[work->largeFont ? 1 : 0].cjkWidth;
        LayOutPageBody(ctx, view, ctx.textPainter, cjkWidth, work->largeFont);
        SelectFontFace(ctx, 0);
    }

    if (view.page.statusItem >= 0) {
        const PageItem& status = view.page.items[static_cast<std::size_t>(view.page.statusItem)];
        if (status.lineType == kPageDownloadStatus) {
            // A page with the download's status is fetched again every time.
            cache.slots[static_cast<std::size_t>(cache.currentSlot)].urlLength = 0;
            view.hasStatusBar = true;
            work->statusBarShown = true;
        }
        SetStatusLineText(ctx, *work, status.lineType == kPageDownloadStatus ? GetDownloadStatusText(*work)
                                                                               : status.text);
        MakeRoomForStatusBar(ctx, view);
    }
    RestorePagePosition(view, {cache.displayedHeader.topLine, cache.displayedHeader.cursorRow}, saved);
    LoadPagePictures(ctx);
}

void LoadPage(AppContext& ctx) { LoadPage(ctx, std::nullopt); }

}  // namespace vane
