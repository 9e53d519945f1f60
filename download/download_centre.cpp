#include "download/download_centre.h"

#include <string>

#include "core/app_context.h"
#include "download/download_work.h"

namespace vane {

void StopDownload(AppContext& ctx) {
    if (ctx.downloadWork) StopNetwork(ctx.downloadWork->client);
}

// The background download is not built yet: nothing is ever stored as if it were.
std::uint8_t WriteDownloadData(TransferState&, std::string_view) { return 11; }
std::uint8_t WriteDownloadData(TransferState&, std::span<const std::uint8_t>) { return 11; }

void CloseDownloadTask(AppContext&) {}



}  // namespace vane
