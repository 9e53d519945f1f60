/*
 * Tests the image handle. A load from memory or from a file region replaces the previous picture,
 * and a failed load or a release leaves the handle empty. DrawImage is checked pixel by pixel
 * against an independent reference, for direct pixels and for palette indices.
 */
#include "ui/image.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

using fixtures::Bytes;

// Handles may be moved but never copied, and this is checked at compile time.
static_assert(!std::is_copy_constructible_v<ImageHandle> &&
              std::is_move_constructible_v<ImageHandle>);

// Empty means not loaded, zero height and no bitmap; the width is not checked.
void ExpectEmpty(const ImageHandle& image) {
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(image.height, 0);
    EXPECT_FALSE(image.bitmap);
}

TEST(ImageHandle, LoadsReplaceThePictureAndFailuresLeaveTheHandleEmpty) {
    const Bytes small = fixtures::EncodePngRgba(3, 2, fixtures::Noise(3, 2));
    const Bytes large = fixtures::EncodePngRgba(5, 4, fixtures::Noise(5, 4));
    ImageHandle image;
    ASSERT_TRUE(LoadImageFromMemory(image, small));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    ASSERT_TRUE(image.bitmap);
    EXPECT_EQ(image.bitmap->width, 3);

    fixtures::MemoryFile file(large);
    ASSERT_TRUE(LoadImageFromFile(&file, image, 0, large.size()));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.bitmap->height, 4);

    // The first 40 bytes of a valid PNG make a truncated file. The load fails and also discards
    // the 3x2 picture loaded before.
    EXPECT_FALSE(LoadImageFromMemory(image, Bytes(small.begin(), small.begin() + 40)));
    ExpectEmpty(image);

    ASSERT_TRUE(LoadImageFromMemory(image, small));
    // A null file is a failure too, and it must clear the picture that was just reloaded.
    EXPECT_FALSE(LoadImageFromFile(nullptr, image, 0, small.size()));
    ExpectEmpty(image);

    ReleaseImage(image);
    ExpectEmpty(image);
}

// None of the picture's values 1 to 12 equals this fill, so an undrawn pixel can always be told
// from a drawn one.
constexpr gfx::Pixel kBackground = 0xEEEEEE;

struct DrawCase {
    std::string name;
    gfx::Rect clip;
    int x, y, w, h, srcX, srcY;
};

// What DrawImage must leave at (px, py): the picture pixel that the request
// maps there when it lies inside the picture, the w x h box and the clip.
gfx::Pixel ExpectedAt(const DrawCase& c, const gfx::Surface& picture, const gfx::Rect& limits,
                      int px, int py) {
    // Example, the case "source past the picture's right and bottom" (x 5, y 3, srcX 2, srcY 1):
    // target (6,4) reads picture (3,2), the last pixel. Target (7,4) maps to sx 4, outside the
    // 4-wide picture, so it keeps the background.
    const int sx = c.srcX + px - c.x;
    const int sy = c.srcY + py - c.y;
    // A negative w makes the box test false for every px, so that case expects the target
    // untouched.
    const bool drawn = px >= limits.left && px < limits.right && py >= limits.top &&
                       py < limits.bottom && px >= c.x && px < c.x + c.w && py >= c.y &&
                       py < c.y + c.h && sx >= 0 && sx < picture.width && sy >= 0 &&
                       sy < picture.height;
    return drawn ? picture.At(sx, sy) : kBackground;
}

// The same picture held as pixels and as palette indices draws the same.
TEST(ImageHandle, DrawImageClipsToThePictureAndTheDestination) {
    gfx::Surface picture(4, 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = 1 + i;
    ImageHandle pixels;
    pixels.width = 4;
    pixels.height = 3;
    pixels.bitmap = std::make_unique<gfx::Surface>(picture);
    ImageHandle indices;
    indices.width = 4;
    indices.height = 3;
    indices.indexed = std::make_unique<gfx::IndexedSurface>();
    indices.indexed->width = 4;
    indices.indexed->height = 3;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Indices in another order than the pixels, so that a copied index shows.
        const auto index = static_cast<std::uint8_t>(200 - i);
        indices.indexed->indices.push_back(index);
        indices.indexed->palette[index] = picture.pixels[i];
    }

    // The 8x6 target is covered exactly by this clip. The reference takes its bounds from
    // dc.Limits() after drawing, not from the raw clip.
    const gfx::Rect whole{0, 0, 8, 6};
    const DrawCase cases[] = {
        {"inside", whole, 2, 1, 4, 3, 0, 0},
        {"part of the picture", whole, 0, 0, 2, 2, 1, 1},
        {"source past the picture's right and bottom", whole, 5, 3, 4, 3, 2, 1},
        {"source before the picture's left and top", whole, 2, 2, 3, 3, -1, -1},
        {"destination off the left and top", whole, -2, -1, 4, 3, 0, 0},
        {"destination off the right and bottom", whole, 6, 4, 4, 3, 0, 0},
        {"clip smaller than the surface", {1, 1, 4, 3}, 0, 0, 4, 3, 0, 0},
        {"clip beyond the surface", {-5, -5, 20, 20}, 6, 4, 4, 3, 0, 0},
        {"negative size", whole, 2, 1, -2, 3, 0, 0},
    };
    // Both handles run every case against one reference picture, so the indexed handle must
    // resolve each index through its palette.
    for (const auto& [form, image] : {std::pair{"pixels", &pixels}, std::pair{"indices", &indices}}) {
        for (const DrawCase& c : cases) {
            SCOPED_TRACE(std::string(form) + ": " + c.name);
            gfx::Surface target(8, 6);
            std::fill(target.pixels.begin(), target.pixels.end(), kBackground);
            gfx::DeviceContext dc(&target);
            dc.clip = c.clip;
            DrawImage(dc, c.x, c.y, c.w, c.h, *image, c.srcX, c.srcY);
            const gfx::Rect limits = dc.Limits();
            for (int py = 0; py < target.height; ++py) {
                for (int px = 0; px < target.width; ++px) {
                    // ASSERT ends the whole test at the first wrong pixel instead of reporting up
                    // to 48 per case.
                    ASSERT_EQ(target.At(px, py), ExpectedAt(c, picture, limits, px, py))
                        << "at " << px << "," << py;
                }
            }
        }
    }
}

TEST(ImageHandle, EmptyHandleDrawsNothing) {
    gfx::Surface target(4, 4);
    std::fill(target.pixels.begin(), target.pixels.end(), kBackground);
    gfx::DeviceContext dc(&target);
    ImageHandle empty;
    // A default handle draws nothing, even for a box covering the whole 4x4 target.
    DrawImage(dc, 0, 0, 4, 4, empty, 0, 0);
    EXPECT_EQ(target.pixels, std::vector<gfx::Pixel>(16, kBackground));
}

}  // namespace
}  // namespace vane
