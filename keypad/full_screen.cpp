/*
 * Switches the smartphone edition's window into and out of full screen, hiding the screen's
 * soft-key bar on entry and showing it again on leaving. Both end by invalidating the window so it
 * redraws at its new size.
 */
#include "keypad/full_screen.h"

#include "core/app_context.h"
#include "platform/host.h"

namespace vane {

void EnterFullScreen(AppContext& ctx) {
    if (ctx.profile->edition != Edition::Smartphone) return;
    ctx.host->SetFullScreen(true);
    // A bar handle of 0 means the screen has no bar to hide.
    if (ctx.shell.screenMenuBar != 0) ctx.host->ShowSoftKeyBar(ctx.shell.screenMenuBar, false);
    ctx.host->InvalidateWindow();
}

void LeaveFullScreen(AppContext& ctx) {
    if (ctx.profile->edition != Edition::Smartphone) return;
    ctx.host->SetFullScreen(false);
    // A list's or the dictionary's bar stays on top of the screen's.
    if (ctx.shell.screenMenuBar != 0 && ctx.shell.listMenuBar == 0 &&
        ctx.shell.dictionaryMenuBar == 0)
        ctx.host->ShowSoftKeyBar(ctx.shell.screenMenuBar, true);
    ctx.host->InvalidateWindow();
}

}  // namespace vane
