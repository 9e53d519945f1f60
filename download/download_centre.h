// The download centre's event entry and background download.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "download/page_view.h"

namespace vane {

struct AppContext;
struct TransferState;

// A transfer event posted by the network thread; a HandlerResult.
int OnNetworkEvent(AppContext& ctx, std::uint32_t requestKind, std::int64_t eventCode);
// Stops the background download (an unfinished one is kept for resume) and
// the network thread.
void StopDownload(AppContext& ctx);
// Draws the download indicator into a title bar while a background download
// runs.
void DrawDownloadIndicator(AppContext& ctx);

// The background download's body sink, on the network thread: prepares
// qelnet.tmp for the accepted file name, then stores each block. 0 or the
// code that ends the transfer.
std::uint8_t WriteDownloadData(TransferState& transfer, std::string_view fileName);
std::uint8_t WriteDownloadData(TransferState& transfer, std::span<const std::uint8_t> block);
// Closes the background download, deleting its temporary file, and frees it.
void CloseDownloadTask(AppContext& ctx);

// The page area: loads the shown page's file, shows a message in place of a
// page, sets the left soft key to the shown page's back link (without one,
// its main-screen form), and the home page's address with the client
// parameters.
void LoadPage(AppContext& ctx);
// Loads the page again at a position kept before its lines changed (the
// large font switched).
void LoadPage(AppContext& ctx, std::optional<PagePosition> saved);
void ShowPageMessage(AppContext& ctx, std::u16string_view text);
void SetBackSoftKey(AppContext& ctx);
std::string BuildPageUrl(AppContext& ctx, std::string_view path);
// Stops a playing clip.
void StopClipPlayback(AppContext& ctx);

}  // namespace vane
