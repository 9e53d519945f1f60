// The home screen: six icons, one for each learning mode and the download
// centre, drawn from one skin sheet (pack item 3).
#pragma once

#include <array>
#include <cstdint>

#include "core/app_context.h"
#include "profiles/skin_geometry.h"

namespace vane {

constexpr std::uint8_t kHomeIconCount = kHomeIcons;

// The mode each icon opens, in the order of the icons of HomeGeometry.
constexpr std::array<ScreenMode, kHomeIconCount> kHomeIconModes = {
    kListeningScreen, kReadingScreen, kDrillScreen, kSentenceScreen, kExamScreen, kDownloadCentre};

// Puts the home screen's handlers into the slots.
void InstallHomeScreen(AppContext& ctx);

int EnterLeaveHomeScreen(AppContext& ctx, int enter);
// A full repaint draws the background and the selected icon; a partial one
// restores the previously selected icon's pictures from the background first.
void PaintHomeScreen(AppContext& ctx, gfx::DeviceContext& dc);
// Down and left select the next icon, up and right the previous one, both
// wrapping; Enter opens the selected icon's mode.
int HomeScreenKey(AppContext& ctx, int screenKey);
// Pen down selects the icon under the pen; pen up opens it.
int HomeScreenPen(AppContext& ctx, int x, int y, int down);

}  // namespace vane
