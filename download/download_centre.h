// The download centre's event entry and background download.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// A transfer event posted by the network thread; a HandlerResult.
int OnNetworkEvent(AppContext& ctx, std::uint32_t requestKind, std::int64_t eventCode);
// Stops the background download (an unfinished one is kept for resume) and
// the network thread.
void StopDownload(AppContext& ctx);
// Draws the download indicator into a title bar while a background download
// runs.
void DrawDownloadIndicator(AppContext& ctx);

}  // namespace vane
