// Text drawing state: the painter's device contexts and display transform.
#pragma once

#include <cstdint>

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;

struct TextPainter {
    int screenWidth = 0;
    int screenHeight = 0;
    gfx::DeviceContext* drawDc = nullptr;     // set while a paint runs
    gfx::DeviceContext* measureDc = nullptr;  // set while text is measured
    bool transformSelected = false;           // a display transform set is active
    bool lineFeed = false;
};

// Maps a stylus point through the selected display transform.
void TransformInputPoint(AppContext& ctx, int& x, int& y);
void SelectSystemFont(AppContext& ctx);

}  // namespace vane
