/*
 * Implements the block helpers; for example, base 8 and end 13 give 8 + 4 + 4 = 16.
 */
#include "base/blocks.h"

#include <numeric>

namespace vane {

std::size_t NextAlignedPosition(std::size_t base, std::size_t end) {
    return base + ((end - base) & ~std::size_t{3}) + 4;
}

std::size_t SumBytes(std::span<const std::uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), std::size_t{0});
}

}  // namespace vane
