/*
 * Implements the declared memory-block helpers: an aligned offset after a string, a swap of
 * equal-sized buffers, and a strided byte sum.
 */
#include "core/blocks.h"

#include <algorithm>

namespace vane {

std::size_t NextAlignedPosition(std::size_t base, std::size_t end) {
    // Example: base 8, end 13 gives 8 + (5 & ~3) + 4 = 16; end equal to base still moves on by 4.
    return base + ((end - base) & ~std::size_t{3}) + 4;
}

bool SwapBuffers(std::span<std::byte> a, std::span<std::byte> b) {
    if (a.size() != b.size()) return false;
    std::ranges::swap_ranges(a, b);
    return true;
}

std::uint32_t SumBytes(std::span<const std::byte> data, std::size_t stride) {
    if (stride == 0) return 0;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += stride)
        sum += std::to_integer<std::uint32_t>(data[i]);
    return sum;
}

}  // namespace vane
