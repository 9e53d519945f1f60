// Seeds for the picture target: pictures of each format and kind made with
// the libraries' own encoders, a few made byte by byte, and the pictures of
// the skin packs built into the program.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/seed_writer.h"
#include "profiles/screen_profile.h"
#include "tests/ui/picture_encoders.h"
#include "ui/builtin_pack.h"

namespace {

namespace fx = vane::fixtures;

// Pictures made with the encoders: PNG in RGBA, interlaced, palette, 16-bit grey and with
// compressed text; GIF plain, interlaced and with a frame offset from the screen; JPEG baseline,
// progressive, grey and with empty scans.
std::vector<std::pair<std::string, fx::Bytes>> MadePictures() {
    const std::vector<fx::Rgba> noise = fx::Noise(12, 10);
    std::vector<fx::Rgba> translucent = noise;
    // Alpha wraps at 256: pixel 30 gets 270 mod 256 = 14.
    for (std::size_t i = 0; i < translucent.size(); ++i)
        translucent[i].a = static_cast<std::uint8_t>(i * 9);
    const std::vector<fx::Rgba> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    std::vector<std::uint8_t> indices;
    // 63 indices fill a 9 by 7 GIF frame, cycling through the four palette colours.
    for (std::size_t i = 0; i < 9 * 7; ++i) indices.push_back(static_cast<std::uint8_t>(i % 4));
    // The plain noise PNG is kept as the base of the compressed-text variant.
    const fx::Bytes png = fx::EncodePngRgba(12, 10, noise);
    return {
        {"png_rgba.png", fx::EncodePngRgba(12, 10, translucent)},
        {"png_interlaced.png", fx::EncodePngRgba(12, 10, noise, true)},
        {"png_palette.png", fx::EncodePngPalette(3, 1, {{1, 2, 3, 0}, {4, 5, 6, 128}}, {0, 1, 0})},
        {"png_grey16.png", fx::EncodePngGrey16(2, 2, {0, 0x1234, 0xFFFF, 0x8000})},
        {"png_text.png", fx::WithCompressedText(png, 2, 2000)},
        {"gif.gif", fx::EncodeGif({9, 7, 0, 0, 9, 7, false, palette, indices, 3})},
        {"gif_interlaced.gif", fx::EncodeGif({9, 7, 0, 0, 9, 7, true, palette, indices})},
        {"gif_overhang.gif", fx::EncodeGif({6, 5, 3, 2, 9, 7, false, palette, indices})},
        {"jpeg.jpg", fx::EncodeJpeg(12, 10, noise, 85)},
        {"jpeg_progressive.jpg", fx::EncodeJpeg(12, 10, noise, 85, true)},
        {"jpeg_grey.jpg", fx::EncodeJpegGrey(4, 2, {0, 50, 100, 150, 200, 250, 30, 60})},
        {"jpeg_empty_scans.jpg", fx::EmptyScansJpeg(16, 16, 5)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        for (const auto& [name, bytes] : MadePictures()) {
            // The first failed write stops the seeder and makes it report failure.
            if (!write(name, bytes)) return false;
        }
        // Items 0 (colours) and 9 (the font table) are not pictures.
        for (const vane::ScreenProfile& profile : vane::AllProfiles()) {
            const auto items = vane::fuzz::PackItems(vane::BuiltInPack(profile.id));
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i == 0 || i == 9) continue;
                // Names the seed after the profile's numeric id and the item index; profile 1,
                // item 3, for example, gives builtin_1_item3.
                const std::string name = "builtin_" + std::to_string(static_cast<int>(profile.id)) +
                                         "_item" + std::to_string(i);
                if (!write(name, items[i])) return false;
            }
        }
        return true;
    });
}
