#include "platform/gfx/image_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

using fixtures::Bytes;
using fixtures::Rgba;
using gfx::Pixel;

struct Expected {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

Pixel Opaque(const Rgba& p) { return static_cast<Pixel>(p.r) << 16 | p.g << 8 | p.b; }

std::vector<Pixel> OpaquePixels(const std::vector<Rgba>& pixels) {
    std::vector<Pixel> out;
    for (const Rgba& p : pixels) out.push_back(Opaque(p));
    return out;
}

// Every channel of every pixel within tolerance of the expected one.
void ExpectPicture(const std::optional<gfx::Surface>& decoded, const Expected& expected,
                   int tolerance = 0) {
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, expected.width);
    ASSERT_EQ(decoded->height, expected.height);
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        for (const int shift : {16, 8, 0}) {
            const int got = static_cast<int>(decoded->pixels[i] >> shift & 0xFF);
            const int want = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
            if (std::abs(got - want) > tolerance) {
                ADD_FAILURE() << "pixel " << i % expected.width << "," << i / expected.width
                              << ": got " << std::hex << decoded->pixels[i] << ", expected "
                              << expected.pixels[i];
                return;
            }
        }
    }
}

struct PictureCase {
    std::string name;
    Bytes bytes;
    Expected expected;
    int tolerance = 0;
};

std::vector<PictureCase> PictureCases() {
    std::vector<PictureCase> cases;
    // Palette entries: opaque red, half-transparent blue, transparent green, opaque black.
    cases.push_back({"png palette with transparency",
                     fixtures::EncodePngPalette(
                         2, 2, {{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 255, 0, 0}, {0, 0, 0, 255}},
                         {0, 1, 2, 3}),
                     {2, 2, {0xFF0000, 0x7F7FFF, 0xFFFFFF, 0x000000}}});
    // Palettes of every depth, read one index to a byte and turned into
    // pixels in place: rows wider than four pixels, transparency for the
    // first entries only (opaque after them), and interlaced rows that are
    // filled in over seven passes.
    const Rgba red{255, 0, 0, 255};
    const Rgba clear{0, 255, 0, 0};
    const Rgba blue{0, 0, 255, 0};  // past the tRNS entries: opaque
    const Rgba grey{90, 90, 90, 0};
    const std::vector<Rgba> four = {red, clear, blue, grey};
    std::vector<std::uint8_t> pattern;
    std::vector<Pixel> patternPixels;
    const std::vector<Pixel> fourPixels = {0xFF0000, 0xFFFFFF, 0x0000FF, 0x5A5A5A};
    for (int i = 0; i < 7 * 5; ++i) {
        pattern.push_back(static_cast<std::uint8_t>(i * 7 / 3 % 4));
        patternPixels.push_back(fourPixels[pattern.back()]);
    }
    for (const int depth : {2, 4, 8}) {
        for (const bool interlaced : {false, true}) {
            cases.push_back({"png " + std::to_string(depth) + "-bit palette" +
                                 (interlaced ? " interlaced" : ""),
                             fixtures::EncodePngPalette({7, 5, depth, interlaced, four, 2, pattern}),
                             {7, 5, patternPixels}});
        }
    }
    cases.push_back({"png 1-bit palette without transparency",
                     fixtures::EncodePngPalette({10, 1, 1, false, {red, blue}, 0,
                                                 {0, 1, 1, 0, 0, 0, 1, 0, 1, 1}}),
                     {10, 1,
                      {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF,
                       0xFF0000, 0x0000FF, 0x0000FF}}});
    cases.push_back({"png rgba",
                     fixtures::EncodePngRgba(
                         3, 1, {{10, 20, 30, 255}, {0, 0, 0, 64}, {200, 100, 50, 0}}),
                     {3, 1, {0x0A141E, 0xBFBFBF, 0xFFFFFF}}});
    const std::vector<Rgba> noise = fixtures::Noise(9, 9);
    cases.push_back({"png interlaced", fixtures::EncodePngRgba(9, 9, noise, true),
                     {9, 9, OpaquePixels(noise)}});
    cases.push_back({"png 16-bit grey", fixtures::EncodePngGrey16(2, 1, {0x1234, 0xFFFF}),
                     {2, 1, {0x121212, 0xFFFFFF}}});

    const std::vector<Rgba> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    fixtures::GifPicture plain{3, 2, 0, 0, 3, 2, false, palette, {0, 1, 2, 3, 2, 0}, 2};
    cases.push_back({"gif with a transparent index", fixtures::EncodeGif(plain),
                     {3, 2, {0xFF0000, 0x00FF00, 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFF0000}}});
    fixtures::GifPicture interlaced{1, 9, 0, 0, 1, 9, true, palette, {0, 1, 2, 3, 0, 1, 2, 3, 0}};
    cases.push_back({"gif interlaced", fixtures::EncodeGif(interlaced),
                     {1, 9,
                      {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                       0x000000, 0xFF0000}}});
    fixtures::GifPicture placed{4, 3, 1, 1, 2, 1, false, palette, {3, 1}};
    cases.push_back({"gif frame inside a larger screen", fixtures::EncodeGif(placed),
                     {4, 3,
                      {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x00FF00,
                       0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}}});
    // A 3x3 frame at (2, 1) of a 4x3 screen: its last column and last row
    // fall off the canvas, and nothing of them may wrap into the next row.
    const std::vector<std::uint8_t> overhangIndices = {0, 1, 2, 3, 0, 1, 2, 3, 0};
    const Expected overhangExpected = {4, 3,
                                       {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,  //
                                        0xFFFFFF, 0xFFFFFF, 0xFF0000, 0x00FF00,  //
                                        0xFFFFFF, 0xFFFFFF, 0x000000, 0xFF0000}};
    for (const bool interlaced : {false, true}) {
        fixtures::GifPicture overhang{4, 3, 2, 1, 3, 3, interlaced, palette, overhangIndices};
        cases.push_back({interlaced ? "gif interlaced frame overhanging the screen"
                                    : "gif frame overhanging the screen",
                         fixtures::EncodeGif(overhang), overhangExpected});
    }
    fixtures::GifPicture outside{4, 3, 5, 0, 2, 2, false, palette, {0, 1, 2, 3}};
    cases.push_back({"gif frame right of the screen", fixtures::EncodeGif(outside),
                     {4, 3, std::vector<Pixel>(12, 0xFFFFFF)}});

    // Four solid 8x8 quadrants, one block each.
    std::vector<Rgba> quadrants;
    std::vector<Pixel> quadrantPixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba c = y < 8 ? (x < 8 ? Rgba{200, 30, 40} : Rgba{20, 180, 60})
                                 : (x < 8 ? Rgba{30, 40, 220} : Rgba{128, 128, 128});
            quadrants.push_back(c);
            quadrantPixels.push_back(Opaque(c));
        }
    }
    cases.push_back({"jpeg colour", fixtures::EncodeJpeg(16, 16, quadrants, 100),
                     {16, 16, quadrantPixels}, 4});
    cases.push_back({"jpeg grey", fixtures::EncodeJpegGrey(2, 1, {40, 210}),
                     {2, 1, {0x282828, 0xD2D2D2}}, 4});
    return cases;
}

TEST(ImageDecode, DecodesEachFormatPixelByPixel) {
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        ExpectPicture(gfx::DecodeImageFromMemory(c.bytes), c.expected, c.tolerance);
    }
}

// A picture to keep is a palette PNG's indices, one byte a pixel, that
// stand for the same pixels; any other picture is its pixels.
TEST(ImageDecode, PicturesToKeepHoldPalettePngsAsIndicesOfTheSamePixels) {
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<gfx::Surface> pixels = gfx::DecodeImageFromMemory(c.bytes);
        const std::optional<gfx::Picture> kept = gfx::DecodePictureFromMemory(c.bytes);
        ASSERT_TRUE(pixels);
        ASSERT_TRUE(kept);
        const bool palette = c.name.starts_with("png") && c.name.find("palette") != std::string::npos;
        const auto* indexed = std::get_if<gfx::IndexedSurface>(&*kept);
        ASSERT_EQ(indexed != nullptr, palette);
        if (!indexed) {
            EXPECT_EQ(std::get<gfx::Surface>(*kept).pixels, pixels->pixels);
            continue;
        }
        ASSERT_EQ(indexed->width, pixels->width);
        ASSERT_EQ(indexed->height, pixels->height);
        EXPECT_EQ(indexed->indices.size(), static_cast<std::size_t>(pixels->width) * pixels->height);
        for (int y = 0; y < pixels->height; ++y)
            for (int x = 0; x < pixels->width; ++x)
                ASSERT_EQ(indexed->At(x, y), pixels->At(x, y)) << x << "," << y;
    }
}

// The three formats, each a noisy 32x32 picture of a few kilobytes.
std::vector<std::pair<std::string, Bytes>> NoisyPictures() {
    const std::vector<Rgba> noise = fixtures::Noise(32, 32);
    std::vector<std::uint8_t> indices;
    for (const Rgba& p : noise) indices.push_back(p.r);
    std::vector<Rgba> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<std::uint8_t>(i), 0, 0};
    return {{"png", fixtures::EncodePngRgba(32, 32, noise)},
            {"gif", fixtures::EncodeGif({32, 32, 0, 0, 32, 32, false, palette, indices})},
            {"jpeg", fixtures::EncodeJpeg(32, 32, noise, 90)}};
}

TEST(ImageDecode, DamagedPicturesFail) {
    for (const auto& [format, good] : NoisyPictures()) {
        ASSERT_GT(good.size(), 1024u);
        ASSERT_TRUE(gfx::DecodeImageFromMemory(good)) << format;
        Bytes wrongMagic = good;
        wrongMagic[1] ^= 0x20;
        const std::vector<std::pair<std::string, Bytes>> damaged = {
            {"wrong magic", wrongMagic},
            {"empty", {}},
            {"magic only", Bytes(good.begin(), good.begin() + 3)},
            {"cut at a quarter", Bytes(good.begin(), good.begin() + good.size() / 4)},
            {"cut at half", Bytes(good.begin(), good.begin() + good.size() / 2)},
            {"cut at three quarters", Bytes(good.begin(), good.begin() + good.size() * 3 / 4)},
        };
        for (const auto& [name, bytes] : damaged) {
            EXPECT_FALSE(gfx::DecodeImageFromMemory(bytes)) << format << ", " << name;
        }
    }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

void PutBe(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> 8 * (size - 1 - i));
}

// A picture whose header claims sides of 60000: refused before any pixel
// memory is taken (the sanitizer build would stop on a 14 GB allocation).
TEST(ImageDecode, HugeDimensionsInTheHeaderFail) {
    const std::vector<Rgba> pixels(4);
    Bytes png = fixtures::EncodePngRgba(2, 2, pixels);
    PutBe(png, 16, 60000, 4);  // IHDR width and height, then the chunk's CRC
    PutBe(png, 20, 60000, 4);
    PutBe(png, 29, Crc32(&png[12], 17), 4);

    Bytes gif = fixtures::EncodeGif({2, 2, 0, 0, 2, 2, false, {{}, {}}, {0, 1, 1, 0}});
    gif[6] = gif[8] = 0x60;  // screen width and height, little-endian: 60000
    gif[7] = gif[9] = 0xEA;

    Bytes jpeg = fixtures::EncodeJpeg(2, 2, pixels, 90);
    const std::uint8_t kStartOfFrame[] = {0xFF, 0xC0};
    const auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(kStartOfFrame),
                                 std::end(kStartOfFrame));
    ASSERT_NE(sof, jpeg.end());
    const auto at = static_cast<std::size_t>(sof - jpeg.begin());
    PutBe(jpeg, at + 5, 60000, 2);
    PutBe(jpeg, at + 7, 60000, 2);

    EXPECT_FALSE(gfx::DecodeImageFromMemory(png));
    EXPECT_FALSE(gfx::DecodeImageFromMemory(gif));
    EXPECT_FALSE(gfx::DecodeImageFromMemory(jpeg));
}

TEST(ImageDecode, SidesAreCappedAtTheLimit) {
    struct Case {
        int width;
        int height;
        bool decodes;
    };
    const Case cases[] = {{gfx::kMaxImageSide, 1, true},
                          {gfx::kMaxImageSide + 1, 1, false},
                          {1, gfx::kMaxImageSide + 1, false}};
    for (const Case& c : cases) {
        const int count = c.width * c.height;
        const std::vector<Rgba> pixels(static_cast<std::size_t>(count));
        const std::vector<std::pair<std::string, Bytes>> pictures = {
            {"png", fixtures::EncodePngRgba(c.width, c.height, pixels)},
            {"gif", fixtures::EncodeGif({c.width, c.height, 0, 0, c.width, c.height, false,
                                         {{}, {}}, std::vector<std::uint8_t>(count)})},
            {"jpeg", fixtures::EncodeJpeg(c.width, c.height, pixels, 50)}};
        for (const auto& [format, bytes] : pictures) {
            const std::optional<gfx::Surface> decoded = gfx::DecodeImageFromMemory(bytes);
            EXPECT_EQ(decoded.has_value(), c.decodes)
                << format << " " << c.width << "x" << c.height;
            if (decoded) {
                EXPECT_EQ(decoded->width * decoded->height, count);
            }
        }
    }
}

// Each format decodes at exactly its pixel budget and decodes as empty one
// pixel over it; a GIF frame larger than its screen counts with its own size.
TEST(ImageDecode, PicturesOverTheirPixelBudgetDecodeEmpty) {
    for (const auto& [format, bytes] : NoisyPictures()) {
        EXPECT_TRUE(gfx::DecodeImageFromMemory(bytes, 32 * 32)) << format;
        EXPECT_FALSE(gfx::DecodeImageFromMemory(bytes, 32 * 32 - 1)) << format;
    }
    const std::vector<Rgba> palette = {{255, 0, 0}, {0, 0, 255}};
    const fixtures::GifPicture wideFrame{2, 2, 0, 0, 40, 30, false, palette,
                                         std::vector<std::uint8_t>(40 * 30, 1)};
    const Bytes gif = fixtures::EncodeGif(wideFrame);
    EXPECT_TRUE(gfx::DecodeImageFromMemory(gif, 40 * 30));
    EXPECT_FALSE(gfx::DecodeImageFromMemory(gif, 40 * 30 - 1));
}

// Without a budget of its own a picture may hold 4 Mi pixels and no more; a
// caller's budget above that does not raise it.
TEST(ImageDecode, NoPictureHoldsMoreThanTheGeneralBudget) {
    constexpr int kWidth = 4096;
    constexpr int kRows = static_cast<int>(gfx::kMaxImagePixels / kWidth);
    for (const int rows : {kRows, kRows + 1}) {
        const std::vector<std::uint8_t> indices(static_cast<std::size_t>(kWidth) * rows);
        const Bytes png = fixtures::EncodePngPalette(kWidth, rows, {{1, 2, 3}, {4, 5, 6}}, indices);
        EXPECT_EQ(gfx::DecodeImageFromMemory(png).has_value(), rows == kRows) << rows;
        EXPECT_EQ(gfx::DecodeImageFromMemory(png, gfx::kMaxImagePixels * 2).has_value(),
                  rows == kRows)
            << rows;
    }
}

TEST(ImageDecode, JpegScansAreCappedAtTheLimit) {
    const std::optional<gfx::Surface> atLimit =
        gfx::DecodeImageFromMemory(fixtures::EmptyScansJpeg(16, 8, gfx::kMaxJpegScans));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->width, 16);
    EXPECT_EQ(atLimit->height, 8);
    EXPECT_FALSE(
        gfx::DecodeImageFromMemory(fixtures::EmptyScansJpeg(16, 8, gfx::kMaxJpegScans + 1)));

    const std::vector<Rgba> noise = fixtures::Noise(24, 24);
    const std::optional<gfx::Surface> progressive =
        gfx::DecodeImageFromMemory(fixtures::EncodeJpeg(24, 24, noise, 90, true));
    ASSERT_TRUE(progressive);
    EXPECT_EQ(progressive->pixels,
              gfx::DecodeImageFromMemory(fixtures::EncodeJpeg(24, 24, noise, 90))->pixels);
}

// A picture of the largest size made of thousands of empty scans once held
// start-up for seconds; it now decodes as empty at once, from memory as from
// a file.
// The decoder gives up after its scan limit: it reads no further than the
// scans up to the limit, never the thousands behind them.
TEST(ImageDecode, JpegOfThousandsOfEmptyScansIsGivenUpAtTheScanLimit) {
    constexpr int kScans = 20000;
    constexpr std::size_t kScanBytes = 10;
    const Bytes jpeg = fixtures::EmptyScansJpeg(2048, 2048, kScans);
    const std::size_t headerBytes = jpeg.size() - kScans * kScanBytes - 2;
    EXPECT_FALSE(gfx::DecodeImageFromMemory(jpeg));
    fixtures::MemoryFile file(jpeg);
    EXPECT_FALSE(gfx::DecodeImageFromFile(file, 0, jpeg.size()));
    const std::size_t upToTheLimit = headerBytes + (gfx::kMaxJpegScans + 1) * kScanBytes;
    // One read for the format's signature, one more ahead of the decoder.
    EXPECT_LE(file.readCount * file.largestRead, upToTheLimit + 2 * gfx::kImageReadChunk);
    EXPECT_LT(upToTheLimit + 2 * gfx::kImageReadChunk, jpeg.size() / 10);
}

// Side chunks are skipped unread: a few hundred texts that each inflate to
// megabytes once held a decode for many seconds.
TEST(ImageDecode, PngTextChunksCostNothing) {
    const Bytes plain = fixtures::EncodePngRgba(8, 8, fixtures::Noise(8, 8));
    const Bytes withText = fixtures::WithCompressedText(plain, 150, 7'900'000);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<gfx::Surface> decoded = gfx::DecodeImageFromMemory(withText);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, gfx::DecodeImageFromMemory(plain)->pixels);
}

// The picture sits in the middle of a file that goes on with a second copy;
// only its region may be read, in pieces of at most kImageReadChunk bytes.
TEST(ImageDecode, FileRegionIsReadInBoundedPiecesAndNeverPastItsEnd) {
    constexpr std::uint64_t kOffset = 3000;
    for (const auto& [format, picture] : NoisyPictures()) {
        Bytes content(kOffset, 0xAB);
        content.insert(content.end(), picture.begin(), picture.end());
        content.insert(content.end(), picture.begin(), picture.end());
        const std::optional<gfx::Surface> fromMemory = gfx::DecodeImageFromMemory(picture);
        ASSERT_TRUE(fromMemory) << format;

        const std::pair<std::string, std::uint64_t> regions[] = {
            {"whole picture", picture.size()}, {"region cut short", picture.size() - 100}};
        for (const auto& [name, size] : regions) {
            SCOPED_TRACE(format + ", " + name);
            fixtures::MemoryFile file(content);
            file.readBegin = kOffset;
            file.readEnd = kOffset + size;
            const std::optional<gfx::Surface> decoded =
                gfx::DecodeImageFromFile(file, kOffset, size);
            EXPECT_LE(file.largestRead, gfx::kImageReadChunk);
            EXPECT_GT(file.readCount, 1u);
            if (size == picture.size()) {
                ASSERT_TRUE(decoded);
                EXPECT_EQ(decoded->pixels, fromMemory->pixels);
            } else {
                EXPECT_FALSE(decoded);
            }
        }
    }
}

}  // namespace
}  // namespace vane
