// Seeds for the resource-pack target: the packs built into the program, and
// small packs made here of pictures, colours and a font table of each kind.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/seed_writer.h"
#include "profiles/screen_profile.h"
#include "tests/ui/pack_fixtures.h"
#include "tests/ui/picture_encoders.h"
#include "ui/builtin_pack.h"

namespace {

using vane::fixtures::Bytes;

// Four font records with different flags and character ranges: a plain one, one flagged
// kProportional whose block is built from three glyphs, another plain one, and one flagged
// kNoGlyphs that carries no data.
Bytes SmallFontTable() {
    using vane::testing::PropGlyph;
    const std::vector<PropGlyph> glyphs = {
        {3, 1, 8, vane::testing::BarGlyph(3, 8)}, {0, 0, 16, {}}, {5, 0, 0, Bytes(10, 0xA5)}};
    return vane::testing::MakeFontTable({
        {1, 12, 12, 0, 0xAC00, 0xAC02, Bytes(7200 + 3600 + 243, 0x5A)},
        {3, 12, 12, vane::font_flag::kProportional, 0x0410, 0x0413,
         vane::testing::MakeProportionalBlock(glyphs)},
        {4, 16, 16, 0, 0x2460, 0x2462, Bytes(64, 0xC3)},
        {5, 12, 12, vane::font_flag::kNoGlyphs, 0x0041, 0x005B, {}},
    });
}

// Sixteen items, each a 4×3 PNG of noise by default. Item 0 is replaced by 34 raw bytes starting
// with 1, item 1 by a GIF, item 3 by a JPEG, and item 9 by the font table. The fuzz target tries
// these sixteen plus one index beyond.
std::vector<Bytes> SmallItems() {
    const std::vector<vane::fixtures::Rgba> palette = {{0, 0, 0}, {255, 255, 255}};
    std::vector<Bytes> items(16, vane::fixtures::EncodePngRgba(4, 3, vane::fixtures::Noise(4, 3)));
    items[0] = Bytes(34, 0x40);
    items[0][0] = 1;
    items[1] = vane::fixtures::EncodeGif({5, 4, 1, 1, 3, 2, false, palette, {0, 1, 0, 1, 0, 1}});
    items[3] = vane::fixtures::EncodeJpeg(8, 8, vane::fixtures::Noise(8, 8), 80, true);
    items[9] = SmallFontTable();
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        // Writes the built-in pack of every profile, named by the profile's name and id. The first
        // failed write ends the run with false.
        for (const vane::ScreenProfile& profile : vane::AllProfiles()) {
            if (!write("builtin_" + std::string(profile.name) +
                           std::to_string(static_cast<int>(profile.id)),
                       vane::BuiltInPack(profile.id)))
                return false;
        }
        std::vector<Bytes> items = SmallItems();
        const Bytes small = vane::testing::WritePack(items);
        std::vector<Bytes> sizeZero = items;
        // Empties items 0, 2, …, 14, so eight of the sixteen items have zero size.
        for (std::size_t i = 0; i < sizeZero.size(); i += 2) sizeZero[i].clear();
        return write("small", small) && write("empty", vane::testing::WritePack({})) &&
               write("size_zero_items", vane::testing::WritePack(sizeZero)) &&
               write("table_only", Bytes(small.begin(), small.begin() + 4 + 8 * 16));
    });
}
