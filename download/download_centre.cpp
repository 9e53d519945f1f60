#include "download/download_centre.h"

#include <string>

namespace vane {

// The download centre arrives with its screen; no transfer of its own runs yet.
int OnNetworkEvent(AppContext&, std::uint32_t, std::int64_t) { return 0; }

void StopDownload(AppContext&) {}

void DrawDownloadIndicator(AppContext&) {}

// The background download is not built yet: nothing is ever stored as if it were.
std::uint8_t WriteDownloadData(TransferState&, std::string_view) { return 11; }
std::uint8_t WriteDownloadData(TransferState&, std::span<const std::uint8_t>) { return 11; }

void CloseDownloadTask(AppContext&) {}

void SetBackSoftKey(AppContext&) {}
std::string BuildPageUrl(AppContext&, std::string_view path) { return std::string(path); }

void StopClipPlayback(AppContext&) {}

}  // namespace vane
