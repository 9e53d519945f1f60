// The switch from one screen mode to another.
#pragma once

namespace vane {

struct AppContext;

// Tears the current screen down and installs the screen of mode. With pick,
// the mode's last courseware reopens or its list is offered (result 6).
int SwitchMode(AppContext& ctx, int mode, int pick, int keepPopup);

}  // namespace vane
