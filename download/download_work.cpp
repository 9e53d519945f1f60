/*
 * Makes the download centre's work on first use and points it at the given folder on every call; a
 * clip's file name comes from its index.
 */
#include "download/download_work.h"

#include "core/app_context.h"

namespace vane {

void DownloadWorkDeleter::operator()(DownloadWork* work) const { delete work; }

DownloadWork& DownloadWorkFor(AppContext& ctx, std::u16string_view folder) {
    if (!ctx.downloadWork) ctx.downloadWork.reset(new DownloadWork);
    ctx.downloadWork->folder = folder;
    return *ctx.downloadWork;
}

std::string ClipFileName(const ClipRecord& clip) {
    return "clip" + std::to_string(clip.index) + ".mp3";
}

}  // namespace vane
