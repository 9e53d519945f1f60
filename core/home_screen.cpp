/*
 * Runs the home screen: entering loads the skin sheet into ctx.screenImage, and each paint copies
 * pieces of that sheet onto the screen, putting the selected icon's picture, mark and caption over
 * the background. Keys and pen taps change ctx.homeIcon and ask for a repaint. Paint compares
 * ctx.homeIcon with ctx.lastHomeIcon so that it erases only the previously selected icon. Enter,
 * or lifting the pen on an icon, switches to that icon's mode through kHomeIconModes; leaving the
 * screen releases the sheet and stops the screen timer.
 */
#include "core/home_screen.h"

#include "core/main_window.h"
#include "core/mode_switch.h"
#include "ui/image.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

// Copies the background under a rectangle back onto the screen.
void RestoreBackground(gfx::DeviceContext& dc, const ImageHandle& sheet, int x, int y, int w,
                       int h) {
    // Source and destination coordinates are the same, so the sheet's own background at that spot
    // covers the old sprite.
    DrawImage(dc, x, y, w, h, sheet, x, y);
}

void DrawSprite(gfx::DeviceContext& dc, const ImageHandle& sheet, int x, int y,
                const SpriteRect& source) {
    DrawImage(dc, x, y, source.width, source.height, sheet, source.x, source.y);
}

void DrawSelectedIcon(gfx::DeviceContext& dc, const HomeGeometry& g, const ImageHandle& sheet,
                      int icon) {
    // icon must be below kHomeIconCount; the index is not checked here.
    const HomeIconPlaces& places = g.icons[static_cast<std::size_t>(icon)];
    DrawSprite(dc, sheet, places.pictureLeft, places.pictureTop, g.PictureSource(icon));
    DrawSprite(dc, sheet, places.markLeft, places.markTop, g.MarkSource(icon));
    // All icons share one caption place, so the new caption covers the old one and needs no
    // restore.
    DrawSprite(dc, sheet, g.caption.x, g.caption.y, g.CaptionSource(icon));
}

void OpenIcon(AppContext& ctx, int icon) {
    SwitchMode(ctx, kHomeIconModes[static_cast<std::size_t>(icon)], 1, 0);
}

}  // namespace

void InstallHomeScreen(AppContext& ctx) {
    InstallDefaultHandlers(ctx);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = EnterLeaveHomeScreen;
    h.paint = PaintHomeScreen;
    h.key = HomeScreenKey;
    // Without a stylus, h.pen stays as InstallDefaultHandlers left it.
    if (ctx.profile->hasStylus) h.pen = HomeScreenPen;
}

int EnterLeaveHomeScreen(AppContext& ctx, int enter) {
    if (enter) {
        LoadResourceImage(ctx, pack_item::kHomeStrip, ctx.screenImage);
        // HomeScreenPen ignores taps while this count is 0.
        ctx.homeIconCount = kHomeIconCount;
        SelectSystemFont(ctx);
        SelectDisplayTransform(ctx.textPainter, 0);
        ctx.textPainter.lineFeed = false;
    } else {
        ReleaseImage(ctx.screenImage);
        StopScreenTimer(ctx);
    }
    return 0;
}

void PaintHomeScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    const HomeGeometry& g = HomeGeometryOf(ctx.profile->id);
    const ImageHandle& sheet = ctx.screenImage;
    // Without its sheet the screen still shows a clean background.
    if (!sheet.IsLoaded()) {
        PaintHomeBackground(ctx, dc);
        return;
    }
    const int selected = ctx.homeIcon % kHomeIconCount;
    if (ctx.repaintFlags & repaint::kTitleOnly) {
        DrawImage(dc, 0, 0, g.background.width, g.background.height, sheet, 0, 0);
        // The full background already erases the old icon, so recording the selection here makes
        // the restore below skip.
        ctx.lastHomeIcon = static_cast<std::uint8_t>(selected);
    }
    if (ctx.lastHomeIcon != selected) {
        const HomeIconPlaces& old = g.icons[ctx.lastHomeIcon % kHomeIconCount];
        RestoreBackground(dc, sheet, old.pictureLeft, old.pictureTop, g.picture.width,
                          g.picture.height);
        RestoreBackground(dc, sheet, old.markLeft, old.markTop, g.mark.width, g.mark.height);
        ctx.lastHomeIcon = static_cast<std::uint8_t>(selected);
    }
    DrawSelectedIcon(dc, g, sheet, selected);
}

int HomeScreenKey(AppContext& ctx, int screenKey) {
    switch (screenKey) {
    case kKeyDown:
    case kKeyLeft:
        // From icon 5 this wraps to 0.
        ctx.homeIcon = static_cast<std::uint8_t>((ctx.homeIcon + 1) % kHomeIconCount);
        break;
    case kKeyUp:
    case kKeyRight:
        ctx.homeIcon =
            static_cast<std::uint8_t>((ctx.homeIcon + kHomeIconCount - 1) % kHomeIconCount);
        break;
    case kKeyEnter:
        OpenIcon(ctx, ctx.homeIcon % kHomeIconCount);
        return kRepaint;
    default: return kNotHandled;
    }
    // A changed selection asks for a partial repaint, which erases only the old icon instead of
    // redrawing the whole background.
    ctx.repaintFlags |= repaint::kPressedButton;
    return kRepaint;
}

int HomeScreenPen(AppContext& ctx, int x, int y, int down) {
    if (ctx.homeIconCount == 0) return kNotHandled;
    const HomeGeometry& g = HomeGeometryOf(ctx.profile->id);
    for (int icon = 0; icon < kHomeIconCount; ++icon) {
        const HomeIconPlaces& entry = g.icons[static_cast<std::size_t>(icon)];
        if (x < entry.tapLeft || x >= entry.tapLeft + g.tapArea.width || y < entry.tapTop ||
            y >= entry.tapTop + g.tapArea.height)
            continue;
        // Pressing again on the icon that is already selected needs no repaint.
        if (down && ctx.homeIcon == icon) return kHandled;
        ctx.homeIcon = static_cast<std::uint8_t>(icon);
        if (!down) OpenIcon(ctx, icon);
        return kRepaint;
    }
    return kNotHandled;
}

}  // namespace vane
