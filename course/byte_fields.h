// Little-endian fields of the courseware formats, read from and stored into
// byte spans whose size the caller has checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vane {

inline std::uint16_t LoadLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t LoadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline void StoreLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void StoreLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    StoreLe16(bytes, at, static_cast<std::uint16_t>(value));
    StoreLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The text of `characters` UTF-16LE units from at on.
inline std::u16string LoadUtf16(std::span<const std::uint8_t> bytes, std::size_t at,
                                std::size_t characters) {
    std::u16string text(characters, u'\0');
    for (std::size_t i = 0; i < characters; ++i) text[i] = static_cast<char16_t>(LoadLe16(bytes, at + 2 * i));
    return text;
}

}  // namespace vane
