#include "core/home_screen.h"

#include "core/main_window.h"
#include "core/mode_switch.h"
#include "ui/image.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

constexpr HomeGeometry kVga{
    480, 536, 187, 188, {536, 724}, 65, 65, 480, 65, true, {276, 341},
    269, 450, 200, 46, 480, 0, 0, 46, 83, 84,
    {{{1, 325, 87, 65, 133, 415, 93},
      {2, 318, 187, 65, 132, 398, 194},
      {4, 286, 277, 67, 127, 366, 299},
      {5, 208, 346, 64, 132, 287, 382},
      {6, 110, 383, 67, 132, 168, 434},
      {7, 5, 396, 64, 130, 47, 460}}}};

constexpr HomeGeometry kQvgaPocketPc{
    240, 268, 128, 132, {293, 425}, 16, 15, 240, 16, false, {192, 192},
    113, 236, 120, 32, 240, 0, 0, 32, 39, 38,
    {{{1, 159, 28, 6, 31, 206, 36},
      {2, 164, 83, 5, 36, 210, 89},
      {4, 151, 130, 13, 30, 194, 139},
      {5, 116, 168, 9, 36, 160, 175},
      {6, 65, 201, 2, 35, 109, 212},
      {7, 11, 208, 1, 34, 51, 231}}}};

constexpr HomeGeometry kQvgaSmartphone{
    240, 266, 128, 132, {293, 425}, 16, 15, 240, 16, false, {192, 192},
    113, 234, 120, 32, 240, 0, 0, 32, 39, 38,
    {{{1, 159, 28, 6, 31, 206, 36},
      {2, 164, 82, 5, 36, 210, 89},
      {4, 150, 130, 13, 30, 194, 139},
      {5, 116, 166, 9, 36, 160, 175},
      {6, 62, 200, 2, 35, 109, 219},
      {7, 11, 209, 1, 34, 51, 231}}}};

constexpr HomeGeometry kLandscape{
    320, 186, 96, 96, {186, 282}, 20, 20, 180, 20, false, {378, 378},
    274, 31, 30, 124, 0, 378, 30, 0, 42, 40,
    {{{1, 12, 26, 36, 78, 50, 19},
      {2, 70, 28, 38, 83, 112, 26},
      {4, 129, 35, 37, 81, 171, 39},
      {5, 173, 63, 37, 82, 218, 77},
      {6, 209, 106, 38, 82, 249, 111},
      {7, 225, 146, 34, 81, 268, 158}}}};

constexpr HomeGeometry kSmall{
    176, 180, 86, 86, {200, 286}, 22, 22, 176, 22, true, {156, 178},
    76, 154, 95, 26, 176, 0, 0, 26, 0, 0,
    {{{1, 110, 21, 5, 25, 138, 22},
      {2, 113, 55, 5, 25, 140, 58},
      {4, 105, 86, 5, 24, 132, 87},
      {5, 83, 110, 6, 25, 108, 115},
      {6, 51, 129, 5, 24, 74, 134},
      {7, 10, 140, 5, 25, 34, 152}}}};

int Column(int icon) { return icon % 3; }
int Row(int icon) { return icon / 3; }

// Copies the background under a rectangle back onto the screen.
void RestoreBackground(gfx::DeviceContext& dc, const ImageHandle& sheet, int x, int y, int w,
                       int h) {
    DrawImage(dc, x, y, w, h, sheet, x, y);
}

void DrawSelectedIcon(gfx::DeviceContext& dc, const HomeGeometry& g, const ImageHandle& sheet,
                      int icon) {
    const HomeIcon& entry = g.icons[static_cast<std::size_t>(icon)];
    const int c = Column(icon);
    const int r = Row(icon);
    DrawImage(dc, entry.pictureLeft, entry.pictureTop, g.pictureWidth, g.pictureHeight, sheet,
              g.pictureWidth * c, g.pictureRowTop[static_cast<std::size_t>(r)]);
    DrawImage(dc, entry.markLeft, entry.markTop, g.markWidth, g.markHeight, sheet,
              g.markSheetLeft + g.markSheetStep * (g.markByColumn ? c : icon),
              g.markRowTop[static_cast<std::size_t>(r)]);
    DrawImage(dc, g.captionLeft, g.captionTop, g.captionWidth, g.captionHeight, sheet,
              g.captionSheetLeft + g.captionStepX * icon,
              g.captionSheetTop + g.captionStepY * icon);
}

void OpenIcon(AppContext& ctx, int icon) {
    SwitchMode(ctx, HomeGeometryOf(ctx.profile->id).icons[static_cast<std::size_t>(icon)].mode, 1,
               0);
}

}  // namespace

const HomeGeometry& HomeGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return kVga;
    case ProfileId::QvgaPocketPc: return kQvgaPocketPc;
    case ProfileId::QvgaSmartphone: return kQvgaSmartphone;
    case ProfileId::Landscape: return kLandscape;
    case ProfileId::Small: return kSmall;
    }
    return kVga;
}

void InstallHomeScreen(AppContext& ctx) {
    InstallDefaultHandlers(ctx);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = EnterLeaveHomeScreen;
    h.paint = PaintHomeScreen;
    h.key = HomeScreenKey;
    if (ctx.profile->hasStylus) h.pen = HomeScreenPen;
}

int EnterLeaveHomeScreen(AppContext& ctx, int enter) {
    if (enter) {
        LoadResourceImage(ctx, pack_item::kHomeStrip, ctx.screenImage);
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
        DrawImage(dc, 0, 0, g.backgroundWidth, g.backgroundHeight, sheet, 0, 0);
        ctx.lastHomeIcon = static_cast<std::uint8_t>(selected);
    }
    if (ctx.lastHomeIcon != selected) {
        const HomeIcon& old = g.icons[ctx.lastHomeIcon % kHomeIconCount];
        RestoreBackground(dc, sheet, old.pictureLeft, old.pictureTop, g.pictureWidth,
                          g.pictureHeight);
        RestoreBackground(dc, sheet, old.markLeft, old.markTop, g.markWidth, g.markHeight);
        ctx.lastHomeIcon = static_cast<std::uint8_t>(selected);
    }
    DrawSelectedIcon(dc, g, sheet, selected);
}

int HomeScreenKey(AppContext& ctx, int screenKey) {
    switch (screenKey) {
    case kKeyDown:
    case kKeyLeft:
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
    ctx.repaintFlags |= repaint::kPressedButton;
    return kRepaint;
}

int HomeScreenPen(AppContext& ctx, int x, int y, int down) {
    if (ctx.homeIconCount == 0) return kNotHandled;
    const HomeGeometry& g = HomeGeometryOf(ctx.profile->id);
    for (int icon = 0; icon < kHomeIconCount; ++icon) {
        const HomeIcon& entry = g.icons[static_cast<std::size_t>(icon)];
        if (x < entry.tapLeft || x >= entry.tapLeft + g.tapWidth || y < entry.tapTop ||
            y >= entry.tapTop + g.tapHeight)
            continue;
        if (down && ctx.homeIcon == icon) return kHandled;
        ctx.homeIcon = static_cast<std::uint8_t>(icon);
        if (!down) OpenIcon(ctx, icon);
        return kRepaint;
    }
    return kNotHandled;
}

}  // namespace vane
