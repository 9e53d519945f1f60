// Little-endian integers read from bytes of a file or message.
#pragma once

#include <cstdint>

namespace vane {

constexpr std::uint16_t ReadLe16(const std::uint8_t* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }

constexpr std::uint32_t ReadLe32(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

}  // namespace vane
