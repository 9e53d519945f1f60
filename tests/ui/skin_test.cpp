// The skin packs built into the program: the pack layout, the colours item,
// the pictures' formats, the sprites every screen cuts from its sheet (by
// that screen's own geometry), the pictures that the program draws beside or
// under its own colours, and the home background compared pixel by pixel
// with a golden picture.
//
// The goldens are tests/golden/home_<profile>.png. They change only on
// purpose: after changing the skin, run the tests once with
// VANE_UPDATE_GOLDEN=1 in the environment to rewrite them, look at them and
// commit them.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "base/little_endian.h"
#include "core/app_context.h"
#include "profiles/download_sheet.h"
#include "profiles/drill_sheet.h"
#include "profiles/exam_sheet.h"
#include "profiles/listening_geometry.h"
#include "profiles/screen_profile.h"
#include "profiles/skin_geometry.h"
#include "profiles/text_sheet.h"
#include "ui/builtin_pack.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

constexpr std::uint32_t kItems = 16;

std::uint32_t U32BigEndian(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

std::span<const std::uint8_t> Item(std::span<const std::uint8_t> pack, std::uint32_t index) {
    return pack.subspan(ReadLe32(pack, 4 + 8 * index), ReadLe32(pack, 8 + 8 * index));
}

struct Size {
    std::uint32_t w;
    std::uint32_t h;
};

struct PngHeader {
    Size size;
    int bitDepth;
    int colourType;
};

// The first chunk of a PNG file, read as it stands: signature, IHDR.
bool ReadPngHeader(std::span<const std::uint8_t> png, PngHeader& header) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 33 || std::memcmp(png.data(), kSignature, 8) != 0) return false;
    if (U32BigEndian(png, 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
    header = {{U32BigEndian(png, 16), U32BigEndian(png, 20)}, png[24], png[25]};
    return true;
}

struct ProfileCase {
    ProfileId profile;
    const char* golden;  // file name under tests/golden
};

const ProfileCase kProfiles[] = {
    {ProfileId::Vga, "home_vga.png"},
    {ProfileId::QvgaPocketPc, "home_qvga_pocketpc.png"},
    {ProfileId::QvgaSmartphone, "home_qvga_smartphone.png"},
    {ProfileId::Landscape, "home_landscape.png"},
    {ProfileId::Small, "home_176x220.png"},
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.golden;
}

class SkinPack : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(SkinPack, ItemsFollowTheTableWithoutGaps) {
    const std::span<const std::uint8_t> pack = BuiltInPack(GetParam().profile);
    ASSERT_GE(pack.size(), 4 + 8 * kItems);
    ASSERT_EQ(ReadLe32(pack, 0), kItems);
    std::uint32_t expected = 4 + 8 * kItems;
    EXPECT_EQ(expected, 132u);
    for (std::uint32_t i = 0; i < kItems; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadLe32(pack, 4 + 8 * i), expected);
        EXPECT_GT(ReadLe32(pack, 8 + 8 * i), 0u);
        expected += ReadLe32(pack, 8 + 8 * i);
    }
    EXPECT_EQ(expected, pack.size());

    const std::span<const std::uint8_t> colours = Item(pack, 0);
    ASSERT_EQ(colours.size(), 34u);  // a version byte and eleven colours
    EXPECT_EQ(colours[0], 1);
    EXPECT_EQ(Item(pack, 9).size(), 33172u);
}

// Every picture is a palette PNG, the two GIFs 2x2; the pictures' sizes are
// checked against what the player cuts from them.
TEST_P(SkinPack, PicturesHaveTheirFormats) {
    const std::span<const std::uint8_t> pack = BuiltInPack(GetParam().profile);
    for (std::uint32_t index = 1; index < kItems; ++index) {
        if (index == 9 || index == 13 || index == 14) continue;  // font table, GIF files
        SCOPED_TRACE(index);
        PngHeader header{};
        ASSERT_TRUE(ReadPngHeader(Item(pack, index), header));
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colourType, 3);  // palette
    }
    for (const std::uint32_t index : {13u, 14u}) {
        SCOPED_TRACE(index);
        const std::span<const std::uint8_t> gif = Item(pack, index);
        ASSERT_GE(gif.size(), 10u);
        EXPECT_EQ(std::memcmp(gif.data(), "GIF8", 4), 0);
        EXPECT_EQ(gif[6] | gif[7] << 8, 2);
        EXPECT_EQ(gif[8] | gif[9] << 8, 2);
    }
}

// A decoded picture, 8-bit RGB.
struct Rgb8 {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

struct PngReader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct MemorySource {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (source->data.size() - source->at < length) png_error(png, "truncated");
    std::memcpy(out, source->data.data() + source->at, length);
    source->at += length;
}

// Decodes a PNG held in memory to RGB; false when it does not decode.
bool DecodePng(std::span<const std::uint8_t> data, Rgb8& picture) {
    PngReader reader;
    MemorySource source{data};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &source, ReadFromMemory);
    png_read_info(reader.png, reader.info);
    png_set_expand(reader.png);
    png_set_strip_16(reader.png);
    png_set_strip_alpha(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_read_update_info(reader.png, reader.info);
    picture.width = png_get_image_width(reader.png, reader.info);
    picture.height = png_get_image_height(reader.png, reader.info);
    if (png_get_rowbytes(reader.png, reader.info) != picture.width * 3) return false;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        rows.push_back(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width * 3);
    }
    png_read_image(reader.png, rows.data());
    return true;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return bytes;
    std::uint8_t buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool WritePng(const std::string& path, const Rgb8& picture) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

Rgb8 Crop(const Rgb8& from, std::uint32_t w, std::uint32_t h) {
    Rgb8 out{w, h, {}};
    for (std::uint32_t y = 0; y < h; ++y) {
        const auto row = from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * from.width * 3;
        out.pixels.insert(out.pixels.end(), row, row + static_cast<std::ptrdiff_t>(w) * 3);
    }
    return out;
}

// The six colours the program reads from the built pack at start-up, as it
// reads them, each the designed one for what it paints.
TEST_P(SkinPack, TheProgramReadsTheDesignedColours) {
    AppContext ctx;
    ctx.profile = &GetProfile(GetParam().profile);
    LoadSkinColours(ctx);
    const struct {
        const char* use;
        gfx::Colour colour;  // 0x00BBGGRR
    } designed[] = {
        {"title text", 0x000000},           {"word-drill header text", 0x808080},
        {"word-drill header fill", 0xF9E3B0}, {"dictionary band fill", 0xFCDBB6},
        {"dictionary pen", 0xF7E2AD},        {"dictionary label text", 0x000000},
    };
    static_assert(std::size(designed) == std::tuple_size_v<decltype(ctx.skinColours)>);
    for (std::size_t k = 0; k < std::size(designed); ++k)
        EXPECT_EQ(ctx.skinColours[k], designed[k].colour) << designed[k].use;
}

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << int{c.r} << ',' << int{c.g} << ',' << int{c.b};
}

Rgb PixelAt(const Rgb8& picture, std::uint32_t x, std::uint32_t y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

Rgb PixelAt(const Rgb8& picture, int x, int y) {
    return PixelAt(picture, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

// Colour k of the built-in colours item.
Rgb SkinColour(ProfileId profile, std::size_t k) {
    const std::span<const std::uint8_t> item = Item(BuiltInPack(profile), 0);
    return {item[1 + 3 * k], item[2 + 3 * k], item[3 + 3 * k]};
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(Rgb a, Rgb b) {
    const auto luminance = [](Rgb c) {
        const auto linear = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Well above the 7:1 that clear reading asks for.
constexpr double kReadable = 7;

// The title text is drawn in colour 0 over the tiled title strip: every row
// it can stand on (all but the strip's edge line) must carry it.
TEST_P(SkinPack, TitleStripCarriesTheTitleText) {
    const ProfileId profile = GetParam().profile;
    Rgb8 strip;
    ASSERT_TRUE(DecodePng(Item(BuiltInPack(profile), 15), strip));
    const Rgb text = SkinColour(profile, 0);
    for (std::uint32_t y = 0; y + 1 < strip.height; ++y) {
        for (std::uint32_t x = 0; x < strip.width; ++x) {
            ASSERT_GE(Contrast(PixelAt(strip, x, y), text), kReadable) << "x " << x << ", y " << y;
        }
    }
}

// A rectangle of the picture that the screen copies from it.
struct Cut {
    const char* what;
    SpriteRect rect;
    bool flat = false;  // one colour on purpose
};

// Every rectangle the home screen and the dictionary screen copy from their
// sheets, as their geometry gives it.
std::vector<Cut> HomeCuts(const HomeGeometry& g) {
    std::vector<Cut> cuts = {{"background", {0, 0, g.background.width, g.background.height}}};
    for (int i = 0; i < kHomeIcons; ++i) {
        cuts.push_back({"picture", g.PictureSource(i)});
        cuts.push_back({"mark", g.MarkSource(i)});
        cuts.push_back({"caption", g.CaptionSource(i)});
    }
    return cuts;
}

std::vector<Cut> DictionaryCuts(const DictionaryGeometry& g) {
    const auto onSheet = [](const PlacedSprite& s) {
        return SpriteRect{s.sheetX, s.sheetY, s.width, s.height};
    };
    const auto label = [&g](const LabelPiece& piece) {
        return SpriteRect{piece.sheetX, 0, piece.width, g.labelMaxHeight};
    };
    return {{"title piece", {0, 0, g.titlePiece.width, g.titlePiece.height}},
            {"word icon", onSheet(g.wordIcon)},
            {"speaker icon", onSheet(g.speakerIcon)},
            {"marker", g.marker},
            {"label left cap", label(g.labelLeft)},
            {"label middle", label(g.labelMiddle), true},
            {"label right cap", label(g.labelRight)}};
}

SpriteRect TitlePieceCut(const PixelSize& piece) {
    return {0, 0, piece.width, piece.height};
}

std::vector<Cut> ListeningCuts(const ListeningGeometry& g) {
    const int w = g.buttonWidth;
    const int h = g.buttonHeight;
    std::vector<Cut> cuts = {{"title piece", {0, 0, g.titleLeftWidth, g.titleHeight}},
                             {"time box", {g.timeBoxSheetX, g.timeBoxSheetY, g.timeBox.width, g.timeBox.height}},
                             {"A mark", {g.aMarkSheetX, g.marksSheetY, kMarkWidth, kMarkHeight}},
                             {"B mark", {g.bMarkSheetX, g.marksSheetY, kMarkWidth, kMarkHeight}}};
    if (!g.redBlockMarker) cuts.push_back({"marker", {g.markerSheetX, g.markerSheetY, g.markerWidth, g.markerHeight}});
    for (int i = 0; i < 9; ++i) cuts.push_back({"on look", {i * w, g.onLookY, w, h}});
    for (int i = 0; i < 8; ++i) cuts.push_back({"off look", {i * w, g.offLookY, w, h}});  // button 8 is always on
    for (const std::int16_t x : g.specialLookX) cuts.push_back({"special look", {x, g.specialLookY, w, h}});
    for (std::size_t k = 0; k < g.recordingSheetX.size(); ++k)
        cuts.push_back({"recording look", {g.recordingSheetX[k], g.recordingSheetY[k], w, h}});
    return cuts;
}

std::vector<Cut> ExamCuts(const ExamSheet& g) {
    std::vector<Cut> cuts = {{"title piece", TitlePieceCut(g.titlePiece)},
                             {"play look", {g.playLookX, g.playLookY, g.button.width, g.button.height}}};
    for (int i = 0; i < 9; ++i) {
        const int x = g.buttonsLeft + i * g.button.width;
        cuts.push_back({"usable look", {x, g.usableTop, g.button.width, g.button.height}});
        cuts.push_back({"unusable look", {x, g.unusableTop, g.button.width, g.button.height}});
    }
    return cuts;
}

std::vector<Cut> DrillCuts(const DrillSheet& g) {
    std::vector<Cut> cuts = {{"title piece", TitlePieceCut(g.titlePiece)},
                             {"grades", g.grades},
                             {"speaker", g.speaker},
                             {"next", g.next},
                             {"show", g.show},
                             {"note", g.note},
                             {"note on", g.noteOn},
                             {"known", g.known},
                             {"list", g.list}};
    for (int k = 0; k < 4; ++k)
        cuts.push_back({"quiz letter", {g.letterX + k * g.letterSize, g.letterY, g.letterSize, g.letterSize}});
    return cuts;
}

std::vector<Cut> DownloadCuts(const DownloadSheet& g) {
    std::vector<Cut> cuts = {{"title piece", TitlePieceCut(g.titlePiece)}};
    for (const int x : {g.clipIconX, g.downloadIconX, g.pageIconX})
        cuts.push_back({"indicator icon", {x, g.iconTop, kIndicatorIconSize, kIndicatorIconSize}});
    return cuts;
}

// The volume overlay's box and its thumb.
std::vector<Cut> VolumeCuts() {
    return {{"volume box", kVolumeBox}, {"volume thumb", kVolumeThumb}};
}

// The selection pop-up's row icons and its title bar's tiles; the tile for
// the lower rows is one colour on purpose.
std::vector<Cut> PopupCuts() {
    std::vector<Cut> cuts;
    for (int n = 1; n <= kPopupIcons; ++n)
        cuts.push_back({"pop-up icon", {kPopupIconSize * (n - 1), 0, kPopupIconSize, kPopupIconSize}});
    cuts.push_back({"title tile", {kPopupTitleTileX, 0, kPopupTitleTileWidth, kPopupTitleTileHeight}});
    cuts.push_back(
        {"lower title tile", {kPopupTitleLowerTileX, 0, kPopupTitleTileWidth, kPopupTitleTileHeight}, true});
    return cuts;
}

std::vector<Cut> PageIconCuts() {
    std::vector<Cut> cuts;
    for (int n = 0; n < kPageIconColumns * kPageIconRows; ++n)
        cuts.push_back({"page icon",
                        {n % kPageIconColumns * kPageIconSize, n / kPageIconColumns * kPageIconSize,
                         kPageIconSize, kPageIconSize}});
    return cuts;
}

std::vector<Cut> ScrollMarkCuts() {
    std::vector<Cut> cuts;
    for (const int x : {kScrollMarkUp, kScrollMarkDown, kScrollMarkTurnedDown, kScrollMarkTurnedUp})
        cuts.push_back({"scroll mark", {x, 0, kScrollMarkSize, kScrollMarkSize}});
    return cuts;
}

// Every title bar tiles the strip at the height of its screen's left piece.
std::vector<Cut> TitleStripCuts(ProfileId profile) {
    const int heights[] = {ListeningGeometryOf(profile).titleHeight,
                           ExamSheetOf(profile).titlePiece.height,
                           DrillSheetOf(profile).titlePiece.height,
                           TextSheetOf(profile).reading.height,
                           TextSheetOf(profile).sentences.height,
                           DownloadSheetOf(profile).titlePiece.height,
                           DictionaryGeometryOf(profile).titlePiece.height};
    std::vector<Cut> cuts;
    for (const int h : heights) cuts.push_back({"tile", {0, 0, kTitleStripWidth, h}});
    return cuts;
}

void ExpectCutsLieOn(std::span<const std::uint8_t> png, const std::vector<Cut>& cuts) {
    PngHeader header{};
    ASSERT_TRUE(ReadPngHeader(png, header));
    for (const Cut& cut : cuts) {
        const SpriteRect& r = cut.rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<int>(header.size.w) &&
                    r.y + r.height <= static_cast<int>(header.size.h))
            << cut.what << " at " << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << " on a sheet of "
            << header.size.w << 'x' << header.size.h;
    }
}

void ExpectCutsHoldPictures(std::span<const std::uint8_t> png, const std::vector<Cut>& cuts) {
    Rgb8 sheet;
    ASSERT_TRUE(DecodePng(png, sheet));
    for (const Cut& cut : cuts) {
        const SpriteRect& r = cut.rect;
        if (cut.flat || r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
            r.x + r.width > static_cast<int>(sheet.width) || r.y + r.height > static_cast<int>(sheet.height))
            continue;
        const Rgb first = PixelAt(sheet, r.x, r.y);
        bool flat = true;
        for (int y = r.y; flat && y < r.y + r.height; ++y)
            for (int x = r.x; flat && x < r.x + r.width; ++x) flat = PixelAt(sheet, x, y) == first;
        EXPECT_FALSE(flat) << cut.what << " at " << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height
                           << " is one colour";
    }
}

// Whatever the screens copy from their sheets lies on the sheet of the pack,
// and holds a picture there: a sprite drawn elsewhere on the sheet leaves
// the place the screen cuts from one flat colour.
TEST_P(SkinPack, TheScreensCutTheirSpritesFromInsideTheSheets) {
    const ProfileId profile = GetParam().profile;
    const std::span<const std::uint8_t> pack = BuiltInPack(profile);
    const TextSheet& text = TextSheetOf(profile);
    const struct {
        const char* screen;
        std::uint32_t item;
        std::vector<Cut> cuts;
    } sheets[] = {
        {"volume overlay", 1, VolumeCuts()},
        {"scroll marks", 2, ScrollMarkCuts()},
        {"home", 3, HomeCuts(HomeGeometryOf(profile))},
        {"dictionary", 4, DictionaryCuts(DictionaryGeometryOf(profile))},
        {"word drill", 5, DrillCuts(DrillSheetOf(profile))},
        {"listening", 6, ListeningCuts(ListeningGeometryOf(profile))},
        {"exam", 7, ExamCuts(ExamSheetOf(profile))},
        {"text", 8, {{"reading title piece", text.reading}, {"sentences title piece", text.sentences}}},
        {"pop-up icons", 10, PopupCuts()},
        {"download centre", 11, DownloadCuts(DownloadSheetOf(profile))},
        {"page icons", 12, PageIconCuts()},
        {"title strip", 15, TitleStripCuts(profile)},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.screen);
        ExpectCutsLieOn(Item(pack, sheet.item), sheet.cuts);
        ExpectCutsHoldPictures(Item(pack, sheet.item), sheet.cuts);
    }
}

// The player moves the thumb down the volume box as the volume falls: at
// either end of its travel the thumb's centre stands on the track the box
// shows, not on the panel beside it.
TEST_P(SkinPack, VolumeThumbTravelsOnTheTrack) {
    const ProfileId profile = GetParam().profile;
    const VolumeOverlayGeometry& g = GetProfile(profile).volumeOverlay;
    Rgb8 sheet;
    ASSERT_TRUE(DecodePng(Item(BuiltInPack(profile), 1), sheet));
    const int x = kVolumeBox.x + g.thumbX - g.boxLeft + kVolumeThumb.width / 2;
    for (const int travel : {0, kVolumeTrackLength}) {
        const int y = kVolumeBox.y + g.thumbTop - g.boxTop + travel + kVolumeThumb.height / 2;
        SCOPED_TRACE(::testing::Message() << "thumb centre at " << x << ',' << y);
        ASSERT_TRUE(x > kVolumeBox.x + 2 && x < kVolumeBox.x + kVolumeBox.width && y >= kVolumeBox.y &&
                    y < kVolumeBox.y + kVolumeBox.height);
        EXPECT_NE(PixelAt(sheet, x, y), PixelAt(sheet, kVolumeBox.x + 2, y));
    }
}

// The home screen copies the selected icon's large picture and the caption
// over the background, and restores the background under the picture when
// another icon is selected: each was cut from the scene at the place the
// screen draws it, with its card or text clear of the edges, so its edge is
// the background there and no seam shows. (The marks point at their icons
// as closely as their rectangles allow, so they may touch their edges.)
TEST_P(SkinPack, HomePicturesAndCaptionsMeetTheBackgroundWithoutSeams) {
    const ProfileId profile = GetParam().profile;
    const HomeGeometry& g = HomeGeometryOf(profile);
    Rgb8 sheet;
    ASSERT_TRUE(DecodePng(Item(BuiltInPack(profile), 3), sheet));
    for (int i = 0; i < kHomeIcons; ++i) {
        const HomeIconPlaces& places = g.icons[static_cast<std::size_t>(i)];
        const struct {
            const char* what;
            SpriteRect source;
            int x, y;  // where the screen draws it
        } sprites[] = {
            {"picture", g.PictureSource(i), places.pictureLeft, places.pictureTop},
            {"caption", g.CaptionSource(i), g.caption.x, g.caption.y},
        };
        for (const auto& s : sprites) {
            SCOPED_TRACE(::testing::Message() << s.what << " of icon " << i);
            std::size_t differing = 0;
            std::size_t edge = 0;
            for (int dy = 0; dy < s.source.height; ++dy) {
                for (int dx = 0; dx < s.source.width; ++dx) {
                    if (dy != 0 && dy != s.source.height - 1 && dx != 0 && dx != s.source.width - 1) continue;
                    ++edge;
                    if (PixelAt(sheet, s.source.x + dx, s.source.y + dy) != PixelAt(sheet, s.x + dx, s.y + dy))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0u) << "of " << edge << " edge pixels";
        }
    }
}

// The dictionary screen fills its header band with colour 3 and copies the
// word and speaker icons onto it: their edges are that fill, so no box shows
// around them. Its section labels are colour 5 on the label tiles.
TEST_P(SkinPack, DictionarySpritesSuitTheScreensColours) {
    const ProfileId profile = GetParam().profile;
    const DictionaryGeometry& g = DictionaryGeometryOf(profile);
    Rgb8 sheet;
    ASSERT_TRUE(DecodePng(Item(BuiltInPack(profile), 4), sheet));
    const Rgb fill = SkinColour(profile, 3);
    for (const PlacedSprite& icon : {g.wordIcon, g.speakerIcon}) {
        SCOPED_TRACE(::testing::Message() << "icon at " << icon.sheetX << ',' << icon.sheetY);
        for (int x = icon.sheetX; x < icon.sheetX + icon.width; ++x) {
            EXPECT_EQ(PixelAt(sheet, x, icon.sheetY), fill) << "x " << x;
            EXPECT_EQ(PixelAt(sheet, x, icon.sheetY + icon.height - 1), fill) << "x " << x;
        }
        for (int y = icon.sheetY; y < icon.sheetY + icon.height; ++y) {
            EXPECT_EQ(PixelAt(sheet, icon.sheetX, y), fill) << "y " << y;
            EXPECT_EQ(PixelAt(sheet, icon.sheetX + icon.width - 1, y), fill) << "y " << y;
        }
    }
    const Rgb label = SkinColour(profile, 5);
    for (int y = 0; y < g.labelMaxHeight; ++y) {
        for (int x = g.labelMiddle.sheetX; x < g.labelMiddle.sheetX + g.labelMiddle.width; ++x) {
            ASSERT_GE(Contrast(PixelAt(sheet, x, y), label), kReadable) << "x " << x << ", y " << y;
        }
    }
}

TEST_P(SkinPack, HomeBackgroundMatchesGolden) {
    const ProfileCase& c = GetParam();
    const PixelSize& size = HomeGeometryOf(c.profile).background;
    const auto w = static_cast<std::uint32_t>(size.width);
    const auto h = static_cast<std::uint32_t>(size.height);
    Rgb8 sheet;
    ASSERT_TRUE(DecodePng(Item(BuiltInPack(c.profile), 3), sheet));
    ASSERT_GE(sheet.width, w);
    ASSERT_GE(sheet.height, h);
    const Rgb8 background = Crop(sheet, w, h);

    const std::string path = std::string(VANE_GOLDEN_DIR) + "/" + c.golden;
    const char* update = std::getenv("VANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(path, background)) << path;
        return;
    }
    Rgb8 golden;
    ASSERT_TRUE(DecodePng(ReadWholeFile(path), golden))
        << path << " is missing; VANE_UPDATE_GOLDEN=1 writes it";
    ASSERT_EQ(golden.width, background.width);
    ASSERT_EQ(golden.height, background.height);
    std::size_t differing = 0;
    std::size_t first = background.pixels.size();
    for (std::size_t i = 0; i < background.pixels.size(); i += 3) {
        if (std::memcmp(&background.pixels[i], &golden.pixels[i], 3) != 0) {
            if (differing++ == 0) first = i / 3;
        }
    }
    EXPECT_EQ(differing, 0u) << "first at x " << first % w << ", y " << first / w;
}

INSTANTIATE_TEST_SUITE_P(Profiles, SkinPack, ::testing::ValuesIn(kProfiles),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) {
                             std::string name = info.param.golden;
                             return name.substr(5, name.size() - 9);  // home_*.png
                         });

}  // namespace
}  // namespace vane
