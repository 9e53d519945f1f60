// The download centre's status bar: one line at the bottom of the page view
// with the page's own status text, or for a download status bar the
// background download's state and a green fill of its progress. A text
// wider than the bar scrolls on the screen timer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;
struct DownloadWork;
struct PageView;

// The download status line's text: the background download's name while it
// transfers (when it has one), the exchange with the server while a query or
// report runs, else that no download runs.
std::u16string_view GetDownloadStatusText(const DownloadWork& work);

// Sets the status line's text: it stands still when it fits the bar, else
// scrolls after a pause of four ticks of the screen timer.
void SetStatusLineText(AppContext& ctx, DownloadWork& work, std::u16string_view text);

// Refreshes the download status line, only while the page shows it: its
// text, the title bar and the bar repainted.
void ShowDownloadStatus(AppContext& ctx);

// Draws the bar of a page that has a status item: its background, the
// progress fill of a running download, the text.
void DrawDownloadStatusBar(AppContext& ctx, gfx::DeviceContext& dc, const PageView& view, bool largeFont);

// The screen timer of the download centre: one step of the status line.
int DownloadCentreTick(AppContext& ctx, std::uint32_t timerId, std::int64_t timerData);

}  // namespace vane
