// Painting the download centre: title bar, the page with its focus, the
// pictures' placeholders and the page message.
#pragma once

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;

// The paint slot of the download centre; what it draws follows the repaint
// flags.
void PaintDownloadCentre(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
