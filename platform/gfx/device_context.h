// The drawing target handed to paint handlers: a surface and its clip.
#pragma once

#include "platform/gfx/surface.h"

namespace vane::gfx {

struct DeviceContext {
    Surface* surface = nullptr;
    Rect clip;              // drawing outside it is dropped
    bool transparentText = false;

    explicit DeviceContext(Surface* s = nullptr)
        : surface(s), clip(s ? s->Bounds() : Rect{}) {}
};

}  // namespace vane::gfx
