/*
 * Decodes a picture from memory or from a byte range of a file into an ImageHandle, and copies
 * rectangles of it to a device context. The handle keeps a Surface as its bitmap and any other
 * decoded form as its indexed picture. Each load releases the handle first, so a failed load
 * leaves it empty.
 */
#include "ui/image.h"

#include <optional>
#include <utility>
#include <variant>

#include "platform/files.h"

namespace vane {
namespace {

bool HoldPicture(ImageHandle& image, std::optional<gfx::Picture> decoded) {
    // A failed decode leaves the handle as the caller released it, so it stays empty.
    if (!decoded) return false;
    // The decoder caps both sides well below 65536.
    std::visit(
        [&image](auto& picture) {
            image.width = static_cast<std::uint16_t>(picture.width);
            image.height = static_cast<std::uint16_t>(picture.height);
        },
        *decoded);
    // Exactly one of bitmap and indexed is set on success.
    if (auto* pixels = std::get_if<gfx::Surface>(&*decoded))
        image.bitmap = std::make_unique<gfx::Surface>(std::move(*pixels));
    else
        image.indexed = std::make_unique<gfx::IndexedSurface>(std::get<gfx::IndexedSurface>(std::move(*decoded)));
    return true;
}

}  // namespace

bool LoadImageFromMemory(ImageHandle& image, std::span<const std::uint8_t> data,
                         std::size_t maxPixels) {
    ReleaseImage(image);
    return HoldPicture(image, gfx::DecodePictureFromMemory(data, maxPixels));
}

bool LoadImageFromFile(File* file, ImageHandle& image, std::uint64_t offset, std::uint64_t size,
                       std::size_t maxPixels) {
    ReleaseImage(image);
    // A null file fails after the release, so the handle is empty.
    if (file == nullptr) return false;
    return HoldPicture(image, gfx::DecodePictureFromFile(*file, offset, size, maxPixels));
}

void DrawImage(gfx::DeviceContext& dc, int x, int y, int w, int h, const ImageHandle& image,
               int srcX, int srcY) {
    // Left, top, right and bottom: srcX 10 with w 20 takes columns 10 to 30.
    const gfx::Rect source{srcX, srcY, srcX + w, srcY + h};
    if (image.bitmap)
        gfx::CopyRect(dc, x, y, *image.bitmap, source);
    else if (image.indexed)
        gfx::CopyRect(dc, x, y, *image.indexed, source);
}

// Assigning a fresh handle frees the owned picture and sets the width to 0, so IsLoaded turns
// false.
void ReleaseImage(ImageHandle& image) { image = ImageHandle{}; }

}  // namespace vane
