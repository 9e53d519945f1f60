/*
 * Checks SumBytes, an unsigned total of bytes, and NextAlignedPosition, the next 4-byte step from
 * a base strictly past a position.
 */
#include "base/blocks.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace vane {
namespace {

TEST(Blocks, SumBytes) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    const std::uint8_t high[] = {0xFF, 0xFF, 0x80};
    EXPECT_EQ(SumBytes(abc), 294u);
    EXPECT_EQ(SumBytes(high), 0x27Eu);  // bytes are unsigned
    EXPECT_EQ(SumBytes({}), 0u);
    const std::vector<std::uint8_t> longest(65535, 0xFF);
    // 65535 bytes of 0xFF sum to 16711425, which still fits 32 bits.
    EXPECT_EQ(SumBytes(longest), 65535u * 255u);
}

TEST(Blocks, NextAlignedPosition) {
    EXPECT_EQ(NextAlignedPosition(100, 100), 104u);
    EXPECT_EQ(NextAlignedPosition(100, 103), 104u);
    EXPECT_EQ(NextAlignedPosition(100, 104), 108u);
    EXPECT_EQ(NextAlignedPosition(2, 9), 10u);  // counted from base, not from 0
    EXPECT_EQ(NextAlignedPosition(0, 0), 4u);
}

}  // namespace
}  // namespace vane
