#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "base/pseudo_random.h"
#include "base/time_random.h"
#include "core/app_context.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

class ClockTest : public ::testing::Test {
protected:
    testing::TestDevice device;
    headless::HeadlessHost& host = device.host;
    AppContext& ctx = device.ctx;
};

TEST_F(ClockTest, MinutesSince1601) {
    struct Case {
        std::int64_t unixSeconds;
        std::uint32_t minutes;
    };
    const Case cases[] = {
        {0, 194074560},
        {59, 194074560},
        {60, 194074561},
        {-60, 194074559},
        {1700000000, 222407893},
    };
    for (const Case& c : cases) {
        host.clock.unixSeconds = c.unixSeconds;
        EXPECT_EQ(MinutesSince1601(host.clock), c.minutes) << c.unixSeconds;
    }
}

TEST_F(ClockTest, SeedRandomUsesBits16To31OfTheFileTime) {
    host.clock.unixSeconds = 0;  // file time 0x019DB1DED53E8000
    SeedRandom(ctx.random, host.clock);
    EXPECT_EQ(ctx.random.state, 0xD53Eu);

    // 2^25 x 348 seconds after 1601 the bits are all zero; the generator
    // must still produce numbers rather than stick at 0.
    host.clock.unixSeconds = 32468736;
    SeedRandom(ctx.random, host.clock);
    EXPECT_EQ(ctx.random.state, 0u);
    const auto first = NextPseudoRandom(ctx.random);
    EXPECT_NE(first, 0u);
    EXPECT_NE(NextPseudoRandom(ctx.random), first);
}

// The drill's choices are designed for numbers of 15 bits: the generator
// gives the same sequence for a seed on every machine, and spans 0 to 32767.
TEST(PseudoRandomTest, ASeedGivesItsFixedFifteenBitSequence) {
    PseudoRandom random;
    SeedPseudoRandom(random, 1);
    const std::uint16_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (const std::uint16_t value : expected) EXPECT_EQ(NextPseudoRandom(random), value);

    std::uint16_t lowest = kPseudoRandomMax;
    std::uint16_t highest = 0;
    SeedPseudoRandom(random, 0xD53E);
    for (int i = 0; i < 100000; ++i) {
        const std::uint16_t value = NextPseudoRandom(random);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LE(lowest, 2);
    EXPECT_GE(highest, kPseudoRandomMax - 2);
    EXPECT_LE(highest, kPseudoRandomMax);
}

}  // namespace
}  // namespace vane
