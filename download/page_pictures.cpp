// The page's pictures: stored behind the page in its cache file, fetched one
// at a time, decoded by the platform's decoder within its size budget.
#include "core/app_context.h"
#include "download/body_sink.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "download/requests.h"
#include "platform/gfx/image_decode.h"

namespace vane {
namespace {

// Requests a picture gets before it is given up.
constexpr std::uint8_t kPictureRequests = 3;

}  // namespace

void LoadPagePictures(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->cache.displayedFile) return;
    PageView& view = work->pageView;
    const PageFileHeader& header = work->cache.displayedHeader;
    std::uint64_t offset = kPageBytesOffset + header.pageReceived;
    for (std::size_t i = 0; i < view.page.pictures.size(); ++i) {
        PagePicture& picture = view.page.pictures[i];
        const PictureProgress& stored = header.pictures[i];
        const bool complete = stored.total != 0 && stored.received == stored.total;
        if (!picture.loaded && !picture.failed) {
            if (!complete) {
                if (picture.requests >= kPictureRequests) return;
                ++picture.requests;
                SendRequest(ctx, picture.url, {}, kRequestPicture, static_cast<int>(i));
                return;
            }
            view.pictureImages[i] = gfx::DecodeImageFromFile(*work->cache.displayedFile, offset, stored.received);
            picture.loaded = view.pictureImages[i].has_value();
            picture.failed = !picture.loaded;
            if (picture.failed) picture.percent = 0;
        }
        offset += stored.total;
    }
}

}  // namespace vane
