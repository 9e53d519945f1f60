#include "core/menu_bar.h"

#include "core/app_context.h"

namespace vane {

// The bars themselves arrive with the shell screens; until then only the
// shell's record of which bar is up changes.
int ShowScreenMenuBar(AppContext& ctx, int show) {
    ctx.shell.screenMenuBar = show != 0;
    return 0;
}

void ShowTopMenuBar(AppContext&) {}

}  // namespace vane
