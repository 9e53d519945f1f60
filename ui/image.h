// A decoded picture held by a handle, and the operations that load, draw and
// release it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/device_context.h"
#include "platform/gfx/image_decode.h"
#include "platform/gfx/surface.h"

namespace vane {

class File;

// Owns its picture, so it moves but does not copy: a palette picture as its
// indices, any other as a bitmap. An empty handle (neither) draws nothing.
struct ImageHandle {
    std::uint16_t width = 0;  // non-zero while a picture is held
    std::uint16_t height = 0;
    std::unique_ptr<gfx::Surface> bitmap;
    std::unique_ptr<gfx::IndexedSurface> indexed;

    bool IsLoaded() const { return width != 0; }
    // The pixel at x, y of the picture held (inside it).
    gfx::Pixel At(int x, int y) const { return bitmap ? bitmap->At(x, y) : indexed->At(x, y); }
};

// Both loads release the handle's previous picture first; a picture that does
// not decode, or holds more than maxPixels pixels, leaves the handle empty
// (false). The data need stay valid only for the call.
bool LoadImageFromMemory(ImageHandle& image, std::span<const std::uint8_t> data,
                         std::size_t maxPixels = gfx::kMaxImagePixels);
// Decodes the size bytes at offset of file, reading nothing outside them.
bool LoadImageFromFile(File* file, ImageHandle& image, std::uint64_t offset, std::uint64_t size,
                       std::size_t maxPixels = gfx::kMaxImagePixels);

// Copies the w x h rectangle at (srcX, srcY) of the picture to (x, y); what
// lies outside the picture or the device context's clip is left out.
void DrawImage(gfx::DeviceContext& dc, int x, int y, int w, int h, const ImageHandle& image,
               int srcX, int srcY);

void ReleaseImage(ImageHandle& image);

}  // namespace vane
