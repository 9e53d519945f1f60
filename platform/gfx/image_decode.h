// Picture decoding: PNG, GIF and JPEG, told apart by their first bytes, into a
// 32-bit surface, or for keeping a palette PNG as its indices. Pictures are opaque on screen: transparent and
// semi-transparent pixels come out composited onto white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "platform/gfx/surface.h"

namespace vane {
class File;
}

namespace vane::gfx {

// Widest and tallest picture decoded. Larger ones are refused from their
// header, before any pixel memory is taken.
constexpr int kMaxImageSide = 4096;

// The work one picture may cost. A picture holds at most kMaxImagePixels
// pixels (well above the largest view of the program) or the smaller budget
// its caller gives; a JPEG picture spread over more than kMaxJpegScans scans
// is given up, since each scan goes over the whole picture again. A picture
// over its budget decodes as empty, like a damaged one.
constexpr std::size_t kMaxImagePixels = std::size_t{4} << 20;
constexpr int kMaxJpegScans = 300;

// A picture stored in a file is pulled in pieces of at most this many bytes.
constexpr std::size_t kImageReadChunk = 1024;

// Decodes the picture held in data; nullopt when it is not a PNG, GIF or JPEG
// picture, is damaged or over the budget of maxPixels (at most kMaxImagePixels).
std::optional<Surface> DecodeImageFromMemory(std::span<const std::uint8_t> data,
                                             std::size_t maxPixels = kMaxImagePixels);

// Decodes the size bytes at offset of file. Nothing outside that region is
// read, even when the picture claims more.
std::optional<Surface> DecodeImageFromFile(File& file, std::uint64_t offset, std::uint64_t size,
                                           std::size_t maxPixels = kMaxImagePixels);

// A picture to keep: a palette picture as its indices and palette (a quarter
// of the memory), any other as pixels.
using Picture = std::variant<Surface, IndexedSurface>;

// As DecodeImageFromMemory and DecodeImageFromFile, a palette PNG picture
// kept as its indices; it draws the same pixels.
std::optional<Picture> DecodePictureFromMemory(std::span<const std::uint8_t> data,
                                               std::size_t maxPixels = kMaxImagePixels);
std::optional<Picture> DecodePictureFromFile(File& file, std::uint64_t offset, std::uint64_t size,
                                             std::size_t maxPixels = kMaxImagePixels);

}  // namespace vane::gfx
