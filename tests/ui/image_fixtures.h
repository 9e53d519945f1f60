// Pictures made with the libraries' own encoders, and an in-memory file that
// watches what is read from it: the fixtures of the picture and pack tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files.h"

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

// JPEG at the given quality, without chroma subsampling; alpha unused.
Bytes EncodeJpeg(int width, int height, const std::vector<Rgba>& pixels, int quality);
Bytes EncodeJpegGrey(int width, int height, const std::vector<std::uint8_t>& levels);

// width * height pixels of a fixed pseudo-random pattern, so that the encoded
// picture is several kilobytes long.
std::vector<Rgba> Noise(int width, int height);

// A file held in memory. A read that reaches outside [readBegin, readEnd)
// fails the running test; every read's size is recorded.
class MemoryFile final : public File {
public:
    explicit MemoryFile(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> Size() override { return reportedSize.value_or(bytes_.size()); }
    bool Sync() override { return true; }

    std::uint64_t readBegin = 0;
    std::uint64_t readEnd = std::numeric_limits<std::uint64_t>::max();
    std::optional<std::uint64_t> reportedSize;  // a size to claim instead of the real one
    std::size_t largestRead = 0;
    std::size_t readCount = 0;

private:
    Bytes bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace vane::fixtures
