// Little-endian integers and UTF-16LE text read from and stored into the
// bytes of a file or a message, field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vane {

constexpr std::uint16_t ReadLe16(const std::uint8_t* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }

constexpr std::uint32_t ReadLe32(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// The same at an offset into bytes whose size the caller has checked.
constexpr std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t at) { return ReadLe16(&bytes[at]); }
constexpr std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) { return ReadLe32(&bytes[at]); }

// Writes at an offset into bytes whose size the caller has checked.
constexpr void StoreLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
constexpr void StoreLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    StoreLe16(bytes, at, static_cast<std::uint16_t>(value));
    StoreLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The text of `characters` UTF-16LE units from at on.
inline std::u16string ReadUtf16(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t characters) {
    std::u16string text(characters, u'\0');
    for (std::size_t i = 0; i < characters; ++i) text[i] = static_cast<char16_t>(ReadLe16(bytes, at + 2 * i));
    return text;
}

// The same, ending before the first zero unit within those characters.
inline std::u16string ReadUtf16UpToZero(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t characters) {
    std::u16string text;
    for (std::size_t i = 0; i < characters; ++i) {
        const auto unit = static_cast<char16_t>(ReadLe16(bytes, at + 2 * i));
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

// Stores text as UTF-16LE units from at on, without a terminator.
constexpr void StoreUtf16(std::span<std::uint8_t> bytes, std::size_t at, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) StoreLe16(bytes, at + 2 * i, static_cast<std::uint16_t>(text[i]));
}

}  // namespace vane
