/*
 * Edits a finished image in place, either by cutting its length or by writing bytes at a mark's
 * position plus an offset. The SetU* helpers store their values low byte first through Overwrite,
 * so they follow the same growth rule.
 */
#include "tools/qelgen/damage.h"

#include <algorithm>
#include <array>

namespace vane::qelgen {

// A size at or beyond the image's length leaves it unchanged; this never makes the image longer.
void Truncate(Image& image, std::size_t size) {
    image.bytes.resize(std::min(size, image.bytes.size()));
}

void Overwrite(Image& image, std::string_view mark, std::span<const std::uint8_t> bytes,
               std::ptrdiff_t delta) {
    const auto at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(image.At(mark)) + delta);
    // Writing past the end first extends the image, so any gap between the old end and the written
    // bytes is filled with zeros.
    if (image.bytes.size() < at + bytes.size()) image.bytes.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

void SetU8(Image& image, std::string_view mark, std::uint8_t value, std::ptrdiff_t delta) {
    Overwrite(image, mark, std::array{value}, delta);
}

void SetU16(Image& image, std::string_view mark, std::uint16_t value, std::ptrdiff_t delta) {
    // 0x1234 is stored as 34 12.
    const std::array bytes = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Overwrite(image, mark, bytes, delta);
}

void SetU32(Image& image, std::string_view mark, std::uint32_t value, std::ptrdiff_t delta) {
    const std::array bytes = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                              static_cast<std::uint8_t>(value >> 16),
                              static_cast<std::uint8_t>(value >> 24)};
    Overwrite(image, mark, bytes, delta);
}

}  // namespace vane::qelgen
