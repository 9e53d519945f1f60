// Full screen on and off for the keypad edition's text screens.
#pragma once

namespace vane {

struct AppContext;

// Hides the frame's top strip and the screen's menu bar and shows the whole
// back buffer; LeaveFullScreen brings the normal window back, the view below
// the strip (at keptDialogTop). The touch edition keeps its window as it
// is: both do nothing there.
void EnterFullScreen(AppContext& ctx);
void LeaveFullScreen(AppContext& ctx);

}  // namespace vane
