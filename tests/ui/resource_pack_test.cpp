/*
 * Tests how skin colours, resource items and skin pictures are read from a pack file held in
 * AppContext, and when each falls back to the built-in pack of the context's profile. Each case
 * builds a fresh pack of kPackItems items with WritePack, edits its count or entry table in place,
 * and serves it from a MemoryFile whose reported size can differ from its contents. A context
 * without a pack file supplies the reference values that fallbacks are compared with.
 */
#include "ui/resource_pack.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "core/app_context.h"
#include "profiles/screen_profile.h"
#include "tests/ui/image_fixtures.h"
#include "tests/ui/pack_fixtures.h"
#include "ui/font_table.h"

namespace vane {
namespace {

using fixtures::Bytes;
using testing::Put32;
using testing::WritePack;

constexpr int kPackItems = 16;

// Table layout as these helpers use it: the item count at byte 0, then 8 bytes per item, offset at
// 4 + 8 * index and size after it; item 2's offset sits at 20 and its size at 24.
std::uint32_t ItemOffset(const Bytes& pack, int index) { return ReadLe32(pack, 4 + 8 * index); }

// Rewrites one entry in place; the item bytes stay where they are.
void SetEntry(Bytes& pack, int index, std::uint32_t offset, std::uint32_t size) {
    Put32(pack, 4 + 8 * index, offset);
    Put32(pack, 8 + 8 * index, size);
}

// Skin colours (10,11,12), (20,21,22), ... as the pack stores them.
Bytes OverrideColours() {
    // A leading 1 and six RGB triples, 19 bytes in all; the "shorter than 19 bytes" case cuts the
    // size to 18.
    Bytes item = {1};
    for (int k = 1; k <= 6; ++k) {
        for (int channel = 0; channel < 3; ++channel)
            item.push_back(static_cast<std::uint8_t>(10 * k + channel));
    }
    return item;
}

// The same triples packed as R | G << 8 | B << 16: (10,11,12) is 0x0C0B0A.
constexpr std::array<gfx::Colour, 6> kOverrideColours = {0x0C0B0A, 0x161514, 0x201F1E,
                                                         0x2A2928, 0x343332, 0x3E3D3C};
const Bytes kOverrideFontTable(100, 0x99);

// Every item of the pack file differs from the built-in one: colours, a 3x2
// picture in each picture slot and a small font table.
Bytes OverridePack() {
    // Every slot starts as the same 3x2 PNG; the built-in picture is asserted not to be 3 wide, so
    // width 3 proves the picture came from the file.
    std::vector<Bytes> items(kPackItems, fixtures::EncodePngRgba(3, 2, fixtures::Noise(3, 2)));
    items[pack_item::kColours] = OverrideColours();
    items[9] = kOverrideFontTable;
    return WritePack(items);
}

const ScreenProfile* const kVga = &GetProfile(ProfileId::Vga);

// Nothing means the load reports failure and the handle holds no bitmap, rather than the built-in
// picture.
enum class From { File, BuiltIn, Nothing };

struct FallbackCase {
    std::string name;
    std::function<void(Bytes&)> edit;
    From colours;
    From picture;  // item 2
    From fontTable;
    // nullopt leaves the MemoryFile's size as its contents give it.
    std::optional<std::uint64_t> claimedSize = std::nullopt;  // what the file says its size is
};

TEST(ResourcePack, PackFileItemsOverrideOrFallBack) {
    // A context without a pack file gives the built-in values each case is checked against.
    AppContext builtIn;
    builtIn.profile = kVga;
    LoadSkinColours(builtIn);
    const std::vector<std::uint8_t> builtInFont = LoadResourceItem(builtIn, 9);
    ImageHandle builtInPicture;
    ASSERT_TRUE(LoadResourceImage(builtIn, pack_item::kSharedImageA, builtInPicture));
    ASSERT_FALSE(builtInFont.empty());
    ASSERT_NE(builtInPicture.width, 3);

    const auto noEdit = [](Bytes&) {};
    const FallbackCase cases[] = {
        {"every item from the file", noEdit, From::File, From::File, From::File},
        {"picture of size 0 stays empty",
         [](Bytes& p) { SetEntry(p, 2, ItemOffset(p, 2), 0); }, From::File, From::Nothing,
         From::File},
        {"colours of size 0", [](Bytes& p) { SetEntry(p, 0, ItemOffset(p, 0), 0); },
         From::BuiltIn, From::File, From::File},
        {"font table of size 0", [](Bytes& p) { SetEntry(p, 9, ItemOffset(p, 9), 0); },
         From::File, From::File, From::BuiltIn},
        {"colours shorter than 19 bytes", [](Bytes& p) { SetEntry(p, 0, ItemOffset(p, 0), 18); },
         From::BuiltIn, From::File, From::File},
        {"count below the index", [](Bytes& p) { Put32(p, 0, 2); }, From::File, From::BuiltIn,
         From::BuiltIn},
        {"count 0", [](Bytes& p) { Put32(p, 0, 0); }, From::BuiltIn, From::BuiltIn,
         From::BuiltIn},
        {"file of two bytes", [](Bytes& p) { p.resize(2); }, From::BuiltIn, From::BuiltIn,
         From::BuiltIn},
        {"file ends inside the table", [](Bytes& p) { p.resize(4 + 8 * 2); }, From::BuiltIn,
         From::BuiltIn, From::BuiltIn},
        {"item runs past the end",
         [](Bytes& p) { SetEntry(p, 2, ItemOffset(p, 2), static_cast<std::uint32_t>(p.size())); },
         From::File, From::BuiltIn, From::File},
        {"offset and size wrap around 32 bits", [](Bytes& p) { SetEntry(p, 9, 0xFFFFFFF0u, 100); },
         From::File, From::File, From::BuiltIn},
        {"size above the cap in a file that claims to be huge",
         [](Bytes& p) {
             // The file claims 2^40 bytes, so its size alone cannot reject these items; only the
             // cap can.
             SetEntry(p, 2, ItemOffset(p, 2), kMaxPackItemSize + 1);
             SetEntry(p, 9, ItemOffset(p, 9), kMaxPackItemSize + 1);
         },
         From::File, From::BuiltIn, From::BuiltIn, std::uint64_t{1} << 40},
        {"short read from a file that claims more than it holds",
         [](Bytes& p) { SetEntry(p, 9, static_cast<std::uint32_t>(p.size() - 10), 500); },
         From::File, From::File, From::BuiltIn, std::uint64_t{1} << 20},
        {"damaged picture in the file is not replaced",
         [](Bytes& p) { p[ItemOffset(p, 2) + 1] = 'X'; }, From::File, From::Nothing, From::File},
    };
    // Each case edits a fresh pack, so no edit carries into the next. In the wrap case 0xFFFFFFF0
    // plus 100 exceeds 32 bits and would wrap to 84, yet the font table must still fall back.
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes pack = OverridePack();
        c.edit(pack);
        auto file = std::make_unique<fixtures::MemoryFile>(pack);
        // With 1 << 20 the file claims 1 MiB while holding a few kilobytes, so a read past its
        // real end comes back short.
        file->reportedSize = c.claimedSize;
        AppContext ctx;
        ctx.profile = kVga;
        ctx.resourcePackFile = std::move(file);

        LoadSkinColours(ctx);
        EXPECT_EQ(ctx.skinColours,
                  c.colours == From::File ? kOverrideColours : builtIn.skinColours);

        EXPECT_EQ(LoadResourceItem(ctx, 9),
                  c.fontTable == From::File ? kOverrideFontTable : builtInFont);

        ImageHandle picture;
        // A picture item of size 0 or one that fails to decode gives Nothing, the built-in picture
        // not being tried; an item the table lacks or that runs out of the file falls back
        // instead.
        EXPECT_EQ(LoadResourceImage(ctx, pack_item::kSharedImageA, picture),
                  c.picture != From::Nothing);
        switch (c.picture) {
        case From::File:
            EXPECT_EQ(picture.width, 3);
            EXPECT_EQ(picture.height, 2);
            break;
        case From::BuiltIn:
            EXPECT_EQ(picture.width, builtInPicture.width);
            EXPECT_EQ(picture.height, builtInPicture.height);
            break;
        case From::Nothing:
            EXPECT_FALSE(picture.IsLoaded());
            EXPECT_FALSE(picture.bitmap);
            break;
        }
    }
}

TEST(ResourcePack, LoadingAPictureItemReleasesThePreviousOne) {
    AppContext ctx;
    ctx.profile = kVga;
    Bytes pack = OverridePack();
    // The home strip's size is set to 0 so the second load finds an empty item.
    SetEntry(pack, pack_item::kHomeStrip, ItemOffset(pack, pack_item::kHomeStrip), 0);
    ctx.resourcePackFile = std::make_unique<fixtures::MemoryFile>(pack);
    ImageHandle image;
    ASSERT_TRUE(LoadResourceImage(ctx, pack_item::kSharedImageA, image));
    // The handle already holds a picture; the failed load must leave it empty rather than keep the
    // first one.
    EXPECT_FALSE(LoadResourceImage(ctx, pack_item::kHomeStrip, image));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_FALSE(image.bitmap);
}

TEST(ResourcePack, IndicesOutsideThePackGiveNothing) {
    AppContext ctx;
    ctx.profile = kVga;
    // -1, one past the last item and a far index, with no pack file, so only the built-in pack is
    // consulted.
    for (const int index : {-1, kPackItems, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(LoadResourceItem(ctx, index).empty());
        ImageHandle image;
        EXPECT_FALSE(LoadResourceImage(ctx, index, image));
    }
}

// The designed colours as the program stores them, R | G << 8 | B << 16:
// title text, drill header text and fill, dictionary fill, pen and label text.
constexpr std::array<gfx::Colour, 6> kDesignedColours = {0x000000, 0x808080, 0xF9E3B0,
                                                         0xFCDBB6, 0xF7E2AD, 0x000000};

// Without a pack file everything comes from the built-in pack of the
// context's profile: the picture sizes its screens are laid out for.
TEST(ResourcePack, BuiltInPackOfEachProfile) {
    struct Size {
        int width;
        int height;
    };
    struct Case {
        ProfileId profile;
        Size homeStrip;
        Size titleStrip;
    };
    const Case cases[] = {
        {ProfileId::Vga, {680, 912}, {50, 47}},
        {ProfileId::QvgaPocketPc, {384, 557}, {50, 30}},
        {ProfileId::QvgaSmartphone, {384, 557}, {50, 30}},
        {ProfileId::Landscape, {320, 502}, {50, 24}},
        {ProfileId::Small, {271, 372}, {50, 24}},
    };
    for (const Case& c : cases) {
        AppContext ctx;
        ctx.profile = &GetProfile(c.profile);
        SCOPED_TRACE(std::string(ctx.profile->name));
        LoadSkinColours(ctx);
        EXPECT_EQ(ctx.skinColours, kDesignedColours);
        // The font table has the same length in every profile.
        EXPECT_EQ(LoadResourceItem(ctx, 9).size(), 33172u);
        const std::pair<int, Size> pictures[] = {{pack_item::kVolumeOverlay, {45, 115}},
                                                 {pack_item::kSharedImageA, {48, 12}},
                                                 {pack_item::kHomeStrip, c.homeStrip},
                                                 {pack_item::kSharedImageB, c.titleStrip}};
        for (const auto& [index, size] : pictures) {
            ImageHandle image;
            ASSERT_TRUE(LoadResourceImage(ctx, index, image)) << "item " << index;
            EXPECT_EQ(image.width, size.width) << "item " << index;
            EXPECT_EQ(image.height, size.height) << "item " << index;
        }
        // Every picture of the pack fits the skin budget of its profile.
        for (int index = 1; index < kPackItems; ++index) {
            if (index == kFontTableItem) continue;
            ImageHandle image;
            EXPECT_TRUE(LoadResourceImage(ctx, index, image)) << "item " << index;
        }
    }
}

// A skin picture larger than its profile's budget counts as damaged: the
// picture stays empty rather than cost the decode.
TEST(ResourcePack, PictureOverTheSkinBudgetStaysEmpty) {
    const ScreenProfile& small = GetProfile(ProfileId::Small);
    constexpr int kWidth = 4096;
    // Integer division: rows is the tallest height whose 4096 * height stays within the budget;
    // with a budget of 1,000,000, rows would be 244 (999,424) and 245 would pass it.
    const int rows = static_cast<int>(SkinPictureBudget(small) / kWidth);
    for (const int height : {rows, rows + 1}) {
        SCOPED_TRACE(height);
        // All indices are 0, so every pixel uses the first palette entry; every other item stays
        // empty.
        const std::vector<std::uint8_t> indices(static_cast<std::size_t>(kWidth) * height);
        std::vector<Bytes> items(kPackItems);
        items[pack_item::kHomeStrip] =
            fixtures::EncodePngPalette(kWidth, height, {{1, 2, 3}, {4, 5, 6}}, indices);
        AppContext ctx;
        ctx.profile = &small;
        ctx.resourcePackFile = std::make_unique<fixtures::MemoryFile>(WritePack(items));
        ImageHandle image;
        EXPECT_EQ(LoadResourceImage(ctx, pack_item::kHomeStrip, image), height == rows);
        // A rejected picture leaves the handle at height 0.
        EXPECT_EQ(image.height, height == rows ? rows : 0);
    }
}

}  // namespace
}  // namespace vane
