// Full screen on and off for the keypad edition's text screens.
#pragma once

namespace vane {

struct AppContext;

// Hides the tray and the menu bar and gives the main window the whole
// screen; LeaveFullScreen brings the normal window back. The touch edition
// keeps its window as it is: both do nothing there.
void EnterFullScreen(AppContext& ctx);
void LeaveFullScreen(AppContext& ctx);

}  // namespace vane
