// The home screen: six icons, one for each learning mode and the download centre.
#pragma once

#include "core/app_context.h"

namespace vane {

// Puts the home screen's handlers into the slots.
void InstallHomeScreen(AppContext& ctx);

int EnterLeaveHomeScreen(AppContext& ctx, int enter);
void PaintHomeScreen(AppContext& ctx, gfx::DeviceContext& dc);
int HomeScreenKey(AppContext& ctx, int screenKey);
int HomeScreenPen(AppContext& ctx, int x, int y, int down);

}  // namespace vane
