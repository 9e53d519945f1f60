// Helpers for laying out and checking blocks of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vane {

// The next 4-byte slot behind a string laid out from offset base up to end
// (end >= base): base + ((end - base) with its two lowest bits cleared) + 4.
std::size_t NextAlignedPosition(std::size_t base, std::size_t end);

// Exchanges the contents of two buffers of equal size that do not overlap;
// false (nothing changed) when the sizes differ.
bool SwapBuffers(std::span<std::byte> a, std::span<std::byte> b);

// Sum of the bytes at 0, stride, 2 x stride ... of data: a simple checksum
// and hash (stride 2 over UTF-16 text sums the low bytes). Stride 0 gives 0.
std::uint32_t SumBytes(std::span<const std::byte> data, std::size_t stride);

}  // namespace vane
