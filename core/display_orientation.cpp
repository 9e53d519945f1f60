/*
 * Sets the display orientation through the host and saves the earlier one in
 * ctx.shell.savedOrientation. After ForcePortrait, RestoreDisplayOrientation can then put back the
 * orientation the program found, when that differed from portrait.
 */
#include "core/display_orientation.h"

#include "core/app_context.h"

namespace vane {

void SetDisplayOrientation(AppContext& ctx, int wanted, bool remember) {
    const int current = ctx.host->DisplayOrientation();
    if (current != wanted) {
        ctx.shell.savedOrientation = current;
        ctx.host->SetDisplayOrientation(wanted);
    } else if (remember) {
        ctx.shell.savedOrientation = current;
    }
}

void ForcePortrait(AppContext& ctx) { SetDisplayOrientation(ctx, 0, false); }

void RestoreDisplayOrientation(AppContext& ctx) {
    SetDisplayOrientation(ctx, ctx.shell.savedOrientation, false);
}

}  // namespace vane
