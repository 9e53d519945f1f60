// The switch from one screen mode to another.
#pragma once

#include "core/app_context.h"

namespace vane {

// What a mode switch came to.
enum SwitchModeResult : int {
    kSwitchDone = 0,           // the mode is shown (or already was), or its courseware reopened
    kSwitchNoDictionary = 1,   // the dictionary without a configured dictionary: nothing changed
    kSwitchNoMenuBar = 4,      // the new screen's bar could not be made: back on the home screen
    kSwitchRefused = 5,        // the new screen refused to enter: back on the home screen
    kSwitchListOpened = 6,     // with pick: the mode's courseware list is offered instead
};

// Tears the current screen down and installs the screen of mode (a mode
// above 7 is the home screen). With pick, the mode's last courseware reopens
// or its list is offered. keepPopup leaves an open selection pop-up to the
// caller. Returns a SwitchModeResult.
int SwitchMode(AppContext& ctx, int mode, int pick, int keepPopup);

// Closes a pop-up dictionary, whatever it shows: the screen under it gets its
// slots, transform and audio back, so that what follows reaches that screen
// itself (a switch begins with this; so does opening a courseware, which
// first tells the screen that its courseware closes).
void UncoverScreen(AppContext& ctx);

// The installer of mode's screen: the mode switch's own, or a test's.
ScreenInstaller InstallerOf(const AppContext& ctx, int mode);

}  // namespace vane
