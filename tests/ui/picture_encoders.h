// Pictures made with the libraries' own encoders: fixtures of the picture and
// pack tests and seeds of the picture fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vane::fixtures {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// PNG: 8-bit RGBA pixels, row after row.
Bytes EncodePngRgba(int width, int height, const std::vector<Rgba>& pixels,
                    bool interlaced = false);
// PNG: 8-bit palette with a tRNS chunk made from the palette's alpha values.
Bytes EncodePngPalette(int width, int height, const std::vector<Rgba>& palette,
                       const std::vector<std::uint8_t>& indices);
// PNG: a palette picture of any depth, its tRNS chunk holding the alpha of
// the first alphaCount palette entries (none: no chunk).
struct PalettePng {
    int width = 0;
    int height = 0;
    int depth = 8;  // 1, 2, 4 or 8
    bool interlaced = false;
    std::vector<Rgba> palette;
    std::size_t alphaCount = 0;
    std::vector<std::uint8_t> indices;  // one per pixel, row after row
};
Bytes EncodePngPalette(const PalettePng& picture);
// PNG: 16-bit grey.
Bytes EncodePngGrey16(int width, int height, const std::vector<std::uint16_t>& levels);

struct GifPicture {
    int screenWidth = 0;
    int screenHeight = 0;
    int left = 0;  // the frame on the screen
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<Rgba> palette;  // a power of two, 2 to 256 entries; alpha unused
    std::vector<std::uint8_t> indices;  // width * height, row after row
    int transparent = -1;               // the transparent index, -1 for none
};

Bytes EncodeGif(const GifPicture& picture);

// The PNG picture with count zTXt chunks after its header, each a text that
// inflates to textSize bytes.
Bytes WithCompressedText(const Bytes& png, int count, std::size_t textSize);

// JPEG at the given quality, without chroma subsampling; alpha unused.
Bytes EncodeJpeg(int width, int height, const std::vector<Rgba>& pixels, int quality,
                 bool progressive = false);
Bytes EncodeJpegGrey(int width, int height, const std::vector<std::uint8_t>& levels);

// A grey progressive JPEG of the given number of scans, each of them empty:
// written byte by byte, since no encoder makes one. Every scan still costs
// the decoder a pass over all the picture's blocks.
Bytes EmptyScansJpeg(int width, int height, int scans);

// width * height pixels of a fixed pseudo-random pattern, so that the encoded
// picture is several kilobytes long.
std::vector<Rgba> Noise(int width, int height);

}  // namespace vane::fixtures
