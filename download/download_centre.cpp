#include "download/download_centre.h"

#include "core/app_context.h"
#include "download/download_task.h"
#include "download/download_work.h"

namespace vane {

void StopDownload(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr) return;
    if (work->task) {
        // An unfinished download is kept, with its place, for later.
        const bool interrupted = work->task->record.inProgress;
        SaveDownloadTask(ctx, *work->task);
        CloseDownloadTask(ctx, !interrupted, true);
    }
    // Outside the download centre (at shutdown) nothing else needs the network.
    if (ctx.screenMode != kDownloadCentre || !work->setUp) StopNetwork(work->client);
}

}  // namespace vane
