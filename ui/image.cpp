#include "ui/image.h"

#include <optional>
#include <utility>

#include "platform/files.h"

namespace vane {
namespace {

bool HoldPicture(ImageHandle& image, std::optional<gfx::Surface> decoded) {
    if (!decoded) return false;
    // The decoder caps both sides well below 65536.
    image.width = static_cast<std::uint16_t>(decoded->width);
    image.height = static_cast<std::uint16_t>(decoded->height);
    image.bitmap = std::make_unique<gfx::Surface>(std::move(*decoded));
    return true;
}

}  // namespace

bool LoadImageFromMemory(ImageHandle& image, std::span<const std::uint8_t> data,
                         std::size_t maxPixels) {
    ReleaseImage(image);
    return HoldPicture(image, gfx::DecodeImageFromMemory(data, maxPixels));
}

bool LoadImageFromFile(File* file, ImageHandle& image, std::uint64_t offset, std::uint64_t size,
                       std::size_t maxPixels) {
    ReleaseImage(image);
    if (file == nullptr) return false;
    return HoldPicture(image, gfx::DecodeImageFromFile(*file, offset, size, maxPixels));
}

void DrawImage(gfx::DeviceContext& dc, int x, int y, int w, int h, const ImageHandle& image,
               int srcX, int srcY) {
    if (!image.bitmap) return;
    gfx::CopyRect(dc, x, y, *image.bitmap, {srcX, srcY, srcX + w, srcY + h});
}

void ReleaseImage(ImageHandle& image) { image = ImageHandle{}; }

}  // namespace vane
