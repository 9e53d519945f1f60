// A decoded picture.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/surface.h"

namespace vane {

struct ImageHandle {
    std::uint16_t width = 0;  // non-zero while a picture is held
    std::uint16_t height = 0;
    std::unique_ptr<gfx::Surface> bitmap;

    bool IsLoaded() const { return width != 0; }
};

void ReleaseImage(ImageHandle& image);

}  // namespace vane
