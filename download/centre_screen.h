// The download centre's screen (mode 7): its installer, entering and
// leaving, keys, commands and menu states.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// The download centre's own working memory lies in the courseware work
// object, which entering enlarges to this size: later courseware sees it.
constexpr std::uint32_t kDownloadCentreWorkSize = 45320;

bool InstallDownloadCentreScreen(AppContext& ctx);

// True when the settings name a courseware server; otherwise says so.
bool DownloadCentreConfigured(AppContext& ctx);

// Enter (1) or leave (0); entering returns 2 when the screen cannot start.
int DownloadCentreStartStop(AppContext& ctx, int enter);

}  // namespace vane
