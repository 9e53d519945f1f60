// Painting the download centre: title bar, the page with its focus, the
// pictures' placeholders and the page message.
#pragma once

#include "platform/gfx/device_context.h"
#include "profiles/download_sheet.h"
#include "ui/image.h"

namespace vane {

struct AppContext;

// The icons of a page line at y: with bullet (a link) the bullet, icon 0,
// at x 2 and the line's icon at x 16; without, the line's icon at x 2. Icon
// 0 alone draws nothing but the bullet.
void DrawPageItemIcon(const ImageHandle& image, gfx::DeviceContext& dc, int icon, int y, bool bullet);

// The paint slot of the download centre; what it draws follows the repaint
// flags.
void PaintDownloadCentre(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
