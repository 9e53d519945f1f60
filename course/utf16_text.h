// UTF-16LE courseware text used where it was read: in a record or table
// buffer, or read into the caller's characters whatever the course encoding.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vane {

struct CourseFile;

// Texts are used in place, so the byte order of the machine must be the
// file's.
static_assert(std::endian::native == std::endian::little,
              "courseware text is read in place as little-endian UTF-16");

// The characters of bytes (an even count at an even address): 2 bytes each.
inline std::u16string_view Utf16View(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2};
}

// Reads characters of UTF-16LE text at the file's position (the Chinese
// texts, which are UTF-16 in every course encoding). Returns the characters
// read: fewer on a short read, 0 when buffer cannot hold them.
std::size_t ReadUtf16Text(CourseFile& courseFile, std::span<char16_t> buffer,
                          std::size_t characters);

}  // namespace vane
