// A context ready to paint: a device of a profile with its fonts, a back
// buffer of the screen's size filled with one colour, and pictures made from a
// colour rule.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/app_context.h"
#include "platform/gfx/device_context.h"
#include "tests/core/test_device.h"
#include "ui/fonts.h"
#include "ui/image.h"

namespace vane::testing {

constexpr gfx::Colour kPaper = 0x808080;  // neither white, blue nor any picture colour

inline ImageHandle MakeImage(int w, int h, const std::function<gfx::Colour(int, int)>& colour) {
    ImageHandle image;
    image.width = static_cast<std::uint16_t>(w);
    image.height = static_cast<std::uint16_t>(h);
    image.bitmap = std::make_unique<gfx::Surface>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            gfx::FillRect(*image.bitmap, {x, y, x + 1, y + 1}, colour(x, y));
    return image;
}

struct Painting {
    explicit Painting(ProfileId profile)
        : device(profile),
          ctx(device.ctx),
          screen(ctx.profile->screenWidth, ctx.profile->screenHeight),
          dc(&screen) {
        EXPECT_TRUE(CreateAppFonts(ctx));
        ctx.whiteBrush = 0xFFFFFF;
        ctx.blueBrush = 0xFF0000;
        Clear();
        ctx.textPainter.drawDc = &dc;
    }

    void Clear() { gfx::FillRect(screen, screen.Bounds(), kPaper); }
    gfx::Colour At(int x, int y) const { return testing::ColourAt(screen, x, y); }
    // The smallest rectangle holding every pixel in rect that is not paper.
    gfx::Rect InkIn(const gfx::Rect& rect) const {
        gfx::Rect ink{rect.right, rect.bottom, rect.left, rect.top};
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (At(x, y) == kPaper) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
        return ink.Empty() ? gfx::Rect{} : ink;
    }
    gfx::Rect InkAll() const { return InkIn(screen.Bounds()); }

    TestDevice device;
    AppContext& ctx;
    gfx::Surface screen;
    gfx::DeviceContext dc;
};

}  // namespace vane::testing
