#include "download/download_centre.h"

namespace vane {

// The download centre arrives with the network client; no transfer runs yet.
int OnNetworkEvent(AppContext&, std::uint32_t, std::int64_t) { return 0; }

void StopDownload(AppContext&) {}

void DrawDownloadIndicator(AppContext&) {}

}  // namespace vane
