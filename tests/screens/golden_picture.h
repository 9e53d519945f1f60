// Golden pictures of the back buffer: tests/golden/NAME.png. They change
// only on purpose: run the tests once with VANE_UPDATE_GOLDEN=1 to rewrite
// them, look at them and commit them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/image_decode.h"
#include "platform/gfx/surface.h"
#include "tests/core/test_device.h"
#include "tests/ui/picture_encoders.h"

namespace vane::testing {

// Compares the screen with tests/golden/NAME.png, or writes that file when VANE_UPDATE_GOLDEN is
// exactly "1". Any other value, or none, compares.
inline void ExpectGoldenPicture(const gfx::Surface& screen, const std::string& name) {
    const std::string path = std::string(VANE_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("VANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::vector<fixtures::Rgba> pixels;
        // Each pixel packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Each
        // shift-and-cast keeps one byte, so 0x5B8EB8 becomes {0x5B, 0x8E, 0xB8}, and the top byte
        // is dropped.
        for (const gfx::Pixel p : screen.pixels)
            pixels.push_back({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                              static_cast<std::uint8_t>(p)});
        WriteHostFile(path, fixtures::EncodePngRgba(screen.width, screen.height, pixels));
        // In update mode nothing is compared, so the test passes on the screen just written.
        return;
    }
    const std::optional<gfx::Surface> golden = gfx::DecodeImageFromMemory(ReadHostFile(path));
    ASSERT_TRUE(golden) << path << " is missing; VANE_UPDATE_GOLDEN=1 writes it";
    // Both size asserts end the function before the loop, which reads golden->pixels at the
    // screen's indexes.
    ASSERT_EQ(golden->width, screen.width);
    ASSERT_EQ(golden->height, screen.height);
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // Only the low 24 bits count, so a difference in the top byte alone is no difference.
        if ((screen.pixels[i] & 0xFFFFFF) == (golden->pixels[i] & 0xFFFFFF)) continue;
        // Every mismatch is counted, but only the index of the first one is kept.
        if (differing++ == 0) first = i;
    }
    // The flat index is turned into a position: with width 240, index 500 reports x 20, y 2.
    EXPECT_EQ(differing, 0u) << name << ": first at x " << first % screen.width << ", y "
                             << first / screen.width;
}

}  // namespace vane::testing
