// qel_res.dat, a replacement skin, read item by item as the program reads
// it: the colours, every data item, every picture drawn whole and tiled onto
// the screen, and the font table with each of its fonts drawing text across
// its range at both sizes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "fuzz/fuzz_device.h"
#include "platform/gfx/device_context.h"
#include "tests/memory_file.h"
#include "ui/draw.h"
#include "ui/font_table.h"
#include "ui/fonts.h"
#include "ui/image.h"
#include "ui/resource_pack.h"
#include "ui/text_painter.h"

namespace {

// The items of a pack and one index beyond.
constexpr int kItemsTried = 17;

struct Screen {
    Screen() {
        if (!vane::CreateAppFonts(device.ctx)) vane::fuzz::Fail("no fonts to draw with");
        device.ctx.textPainter.drawDc = &dc;
    }

    vane::fuzz::FuzzDevice device{vane::ProfileId::Small};
    vane::gfx::Surface surface{device.ctx.profile->screenWidth, device.ctx.profile->screenHeight};
    vane::gfx::DeviceContext dc{&surface};
};

// Pictures of the pack file only: those that fall back to the built-in pack
// are the same on every run.
void DrawPictures(vane::AppContext& ctx, vane::gfx::DeviceContext& dc) {
    for (int index = 0; index < kItemsTried; ++index) {
        vane::ImageHandle image;
        if (vane::LoadPackFileItem(ctx, index).empty() ||
            !vane::LoadResourceImage(ctx, index, image))
            continue;
        vane::DrawImage(dc, 0, 0, image.width, image.height, image, 0, 0);
        vane::TileImage(dc, image, -3, 5, dc.surface->width + 7, 1, 2, 9, image.height);
    }
}

// Some characters across each font's range, and around it.
std::u16string Sample(const vane::BitmapFont& font) {
    std::u16string text = {static_cast<char16_t>(font.first - 1), u'A'};
    const int span = font.end - font.first;
    for (int k = 0; k < 24 && k < span; ++k)
        text.push_back(static_cast<char16_t>(font.first + k * std::max(1, span / 24)));
    text.push_back(static_cast<char16_t>(font.end - 1));
    text.push_back(static_cast<char16_t>(font.end));
    return text;
}

void DrawWithEachFont(vane::AppContext& ctx) {
    vane::TextPainter& painter = ctx.textPainter;
    if (!vane::LoadFontTable(ctx)) return;
    for (std::uint8_t record = 0; record < painter.fontCount; ++record) {
        const std::u16string text = Sample(painter.fonts[record]);
        for (const int size : {0, 1}) {
            vane::SelectFont(ctx, size);
            vane::SelectFontFace(ctx, painter.fonts[record].id);
            vane::MeasureText(painter, text);
            vane::DrawTextRuns(painter, 2, 2, 200, 40, text, 0, true);
        }
    }
    vane::ReleaseFontTable(ctx);
    vane::SelectSystemFont(ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    vane::AppContext& ctx = screen.device.ctx;
    ctx.resourcePackFile = std::make_unique<vane::testing::MemoryFile>(
        std::vector<std::uint8_t>(data, data + size),
        [](std::uint64_t, std::size_t) { vane::fuzz::Fail("a read outside the pack"); });
    vane::LoadSkinColours(ctx);
    for (int index = 0; index < kItemsTried; ++index) vane::LoadResourceItem(ctx, index);
    DrawPictures(ctx, screen.dc);
    DrawWithEachFont(ctx);
    ctx.resourcePackFile.reset();
    return 0;
}
