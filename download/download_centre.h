// The download centre's entry points: network events, stopping the
// background download, the download indicator, the page area and clips.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "download/page_view.h"

namespace vane {

struct AppContext;
struct UiEvent;

// The page area's text while a clip downloads.
inline constexpr char16_t kClipWaitText[] = u"正在下载，请稍候...";

// A transfer event posted by the network thread, in every mode; a
// HandlerResult. Events of an earlier run of their transfer are dropped.
int OnNetworkEvent(AppContext& ctx, const UiEvent& event);
// The network runs: shows the stored page or asks for the home page, then
// offers to continue an unfinished download, else shows the tariff notice
// once. A HandlerResult.
int OnNetworkConnected(AppContext& ctx);
// Stops the background download (an unfinished one is kept for resume);
// outside the download centre, also the network thread.
void StopDownload(AppContext& ctx);
// Draws the download indicator into the title bar being painted while the
// download centre fetches a page or a clip.
void DrawDownloadIndicator(AppContext& ctx);

// The page area: loads the shown page's file, shows a message in place of a
// page, sets the left soft key to the shown page's back link (without one,
// its main-screen form).
void LoadPage(AppContext& ctx);
// Loads the page again at a position kept before its lines changed (the
// large font switched).
void LoadPage(AppContext& ctx, std::optional<PagePosition> saved);
void ShowPageMessage(AppContext& ctx, std::u16string_view text);
void SetBackSoftKey(AppContext& ctx);
// Stops a playing clip and frees its source; with deleteFiles also deletes
// the page's clip files and forgets the current clip (the one-argument form).
void StopClipPlayback(AppContext& ctx, bool deleteFiles);
void StopClipPlayback(AppContext& ctx);
// Plays the current clip, once downloaded, from its start.
void PlayClip(AppContext& ctx);
// The clip's transfer ended, however: its waiting text goes when the page
// area still shows it.
void EndClipWait(AppContext& ctx);
// A clip link on page line: plays its clip when downloaded, else fetches it
// (resuming a part stored); a HandlerResult.
int ActivateClip(AppContext& ctx, int line, std::string_view url);

}  // namespace vane
