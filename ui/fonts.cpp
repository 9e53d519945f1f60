#include "ui/fonts.h"

#include "core/app_context.h"

namespace vane {

// Font rendering arrives with the graphics layer; until then the fonts are
// only their profile heights and have no measured metrics.
bool CreateAppFonts(AppContext& ctx) {
    ctx.largeFont.pixelHeight = ctx.profile->largeFontHeight;
    ctx.normalFont.pixelHeight = ctx.profile->normalFontHeight;
    return true;
}

void DeleteAppFonts(AppContext& ctx) {
    ctx.largeFont = FontHandle{};
    ctx.normalFont = FontHandle{};
}

}  // namespace vane
