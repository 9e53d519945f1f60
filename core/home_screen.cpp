#include "core/home_screen.h"

#include "core/main_window.h"
#include "ui/resource_pack.h"

namespace vane {

void InstallHomeScreen(AppContext& ctx) {
    InstallDefaultHandlers(ctx);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = EnterLeaveHomeScreen;
    h.paint = PaintHomeScreen;
    h.key = HomeScreenKey;
    h.pen = HomeScreenPen;
}

int EnterLeaveHomeScreen(AppContext& ctx, int enter) {
    if (enter) {
        LoadResourceImage(ctx, pack_item::kHomeStrip, ctx.screenImage);
        ctx.homeIconCount = 6;
        SelectSystemFont(ctx);
        ctx.textPainter.transformSelected = false;
        ctx.textPainter.lineFeed = false;
    } else {
        ReleaseImage(ctx.screenImage);
        StopScreenTimer(ctx);
    }
    return 0;
}

// The icons are drawn from the skin's home strip, which arrives with the
// shell screens; until then the home screen shows its background.
void PaintHomeScreen(AppContext& ctx, gfx::DeviceContext& dc) { PaintHomeBackground(ctx, dc); }

int HomeScreenKey(AppContext&, int) { return kNotHandled; }

int HomeScreenPen(AppContext&, int, int, int) { return kNotHandled; }

}  // namespace vane
