// Pictures: decoded from memory and from a region of a file that hands its
// bytes out in short reads. Both ways give the same picture, nothing outside
// the region is read, the picture kept for drawing (a palette picture as its
// indices) draws the decoded pixels, and the picture then draws clipped onto
// a small screen.
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_decode.h"
#include "tests/memory_file.h"

namespace {

using vane::gfx::Surface;

// The picture between two copies of itself, so that a read past either end
// of its region would find plausible bytes.
constexpr std::size_t kCopies = 3;

bool SamePicture(const std::optional<Surface>& a, const std::optional<Surface>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->width == b->width && a->height == b->height && a->pixels == b->pixels);
}

void DrawAround(const Surface& picture) {
    Surface screen(48, 40);
    vane::gfx::DeviceContext dc(&screen);
    const vane::gfx::Rect whole = {0, 0, picture.width, picture.height};
    for (const auto& [x, y] : {std::pair{0, 0}, {-picture.width / 2, -picture.height / 2},
                               {screen.width - 3, screen.height - 2}}) {
        vane::gfx::CopyRect(dc, x, y, picture, whole);
    }
    vane::gfx::CopyRect(dc, 5, 5, picture, {-7, 3, picture.width + 9, picture.height / 2});
}

void DrawsAsItsPixels(const std::optional<Surface>& pixels,
                      const std::optional<vane::gfx::Picture>& kept) {
    if (pixels.has_value() != kept.has_value()) vane::fuzz::Fail("the picture to keep decodes otherwise");
    if (!kept) return;
    Surface drawn(pixels->width, pixels->height);
    vane::gfx::DeviceContext dc(&drawn);
    std::visit([&dc](const auto& picture) { vane::gfx::CopyRect(dc, 0, 0, picture, picture.Bounds()); },
               *kept);
    if (drawn.pixels != pixels->pixels) vane::fuzz::Fail("the picture to keep draws otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> picture(data, size);
    const std::optional<Surface> fromMemory = vane::gfx::DecodeImageFromMemory(picture);

    std::vector<std::uint8_t> content;
    for (std::size_t i = 0; i < kCopies; ++i) content.insert(content.end(), data, data + size);
    vane::testing::MemoryFile file(std::move(content), [](std::uint64_t, std::size_t) {
        vane::fuzz::Fail("a read outside the picture's region");
    });
    file.shortReads = true;
    file.readBegin = size;
    file.readEnd = 2 * size;
    const std::optional<Surface> fromFile = vane::gfx::DecodeImageFromFile(file, size, size);
    if (!SamePicture(fromMemory, fromFile)) vane::fuzz::Fail("the file region decodes otherwise");

    DrawsAsItsPixels(fromMemory, vane::gfx::DecodePictureFromMemory(picture));
    if (fromMemory) DrawAround(*fromMemory);
    return 0;
}
