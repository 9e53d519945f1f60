// Helpers for laying out and checking blocks of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vane {

// The next 4-byte slot behind a string laid out from offset base up to end
// (end >= base): base + ((end - base) with its two lowest bits cleared) + 4.
std::size_t NextAlignedPosition(std::size_t base, std::size_t end);

// The sum of the bytes: a simple checksum, and the length of texts that lie
// back to back as their length bytes give them.
std::size_t SumBytes(std::span<const std::uint8_t> bytes);

}  // namespace vane
