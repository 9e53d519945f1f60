// Damage for negative tests: a finished image cut short, or a field, tag or
// count overwritten at one of its marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

// Keeps the first size bytes.
void Truncate(Image& image, std::size_t size);
// Overwrites bytes at a mark (plus delta); the image grows when they reach
// past its end.
void Overwrite(Image& image, std::string_view mark, std::span<const std::uint8_t> bytes,
               std::ptrdiff_t delta = 0);
void SetU8(Image& image, std::string_view mark, std::uint8_t value, std::ptrdiff_t delta = 0);
void SetU16(Image& image, std::string_view mark, std::uint16_t value, std::ptrdiff_t delta = 0);
void SetU32(Image& image, std::string_view mark, std::uint32_t value, std::ptrdiff_t delta = 0);

}  // namespace vane::qelgen
