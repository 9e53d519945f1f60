#include "ui/marquee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_window.h"
#include "tests/core/test_device.h"
#include "ui/scroll_bar.h"

namespace vane {
namespace {

using testing::TestDevice;

// A marquee over a box from x 10, 100 wide, with a text 40 wide.
MarqueeState Marquee(std::uint16_t state, std::int32_t x) {
    MarqueeState m;
    m.state = state;
    m.leftEdge = 10;
    m.boxWidth = 100;
    m.textWidth = 40;
    m.x = x;
    return m;
}

struct Tick {
    std::uint16_t state;
    std::int32_t x;
    std::uint32_t timerMs;  // the marquee timer's period after the tick; 0: not running
    int result;
    bool moved;             // the title's repaint flag was set
};

// Every tick from the first pause through a full round: out to the left,
// back in from the right, the snap to the left edge and the long pause.
TEST(StepMarquee, RunsTheRoundTickByTick) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.marquee = Marquee(kMarqueeFirstPause, 10);
    SetMarqueeTimer(ctx, kMarqueePauseMs);

    std::vector<Tick> expected = {
        {0x2002, 10, 1000, 0, false},
        {0x2001, 10, 1000, 0, false},
        {0x2000, 10, 140, 0, false},  // the pause ends: no move yet, faster timer
        {0x2000, 5, 140, 2, true},
    };
    // 5 pixels a tick until the text's 40 pixels have left the box.
    for (int x = 0; x >= -30; x -= 5) expected.push_back({0x2000, x, 140, 2, true});
    expected.push_back({0x1000, 107, 140, 2, true});  // back in just inside the right edge
    for (int x = 102; x >= 12; x -= 5) expected.push_back({0x1000, x, 140, 2, true});
    // 12 - 5 passes the edge by 3: the text stops exactly there and pauses 15 ticks.
    expected.push_back({0x200F, 10, 1000, 2, true});
    expected.push_back({0x200E, 10, 1000, 0, false});

    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Tick& want = expected[i];
        ctx.repaintFlags = 0;
        EXPECT_EQ(StepMarquee(ctx, ctx.marquee, repaint::kTitleOnly), want.result) << "tick " << i;
        EXPECT_EQ(ctx.marquee.state, want.state) << "tick " << i;
        EXPECT_EQ(ctx.marquee.x, want.x) << "tick " << i;
        EXPECT_EQ(device.host.timerPeriods[kMarqueeTimerId], want.timerMs) << "tick " << i;
        EXPECT_EQ(ctx.repaintFlags == repaint::kTitleOnly, want.moved) << "tick " << i;
    }
}

TEST(StepMarquee, WaitsForAMeasurementHoweverManyTicksCome) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.marquee = Marquee(kMarqueeMeasureAgain, 60);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(StepMarquee(ctx, ctx.marquee, 1), 0);
    EXPECT_EQ(ctx.marquee.x, 60);
    EXPECT_EQ(ctx.repaintFlags, 0);
    EXPECT_TRUE(device.host.timerPeriods.empty());
}

// The status line's marquee runs on the screen timer with its own repaint flag.
TEST(StepMarquee, AnotherMarqueeSwitchesTheScreenTimer) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    MarqueeState status = Marquee(0x2001, 10);
    EXPECT_EQ(StepMarquee(ctx, status, 8), 0);
    EXPECT_EQ(device.host.timerPeriods[kScreenTimerId], 140u);
    EXPECT_FALSE(device.host.timerPeriods.contains(kMarqueeTimerId));
    EXPECT_EQ(StepMarquee(ctx, status, 8), 2);
    EXPECT_EQ(ctx.repaintFlags, 8);
}

TEST(MarqueeTimer, StepsTheTitleAndStopsWhenIdle) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.marquee = Marquee(0x2000, 10);
    SetUpMarqueeClip(ctx.marquee, true);
    SetMarqueeTimer(ctx, 140);
    EXPECT_EQ(MarqueeTimer(ctx), 2);
    EXPECT_EQ(ctx.marquee.x, 5);

    ctx.marquee.state = 0;
    EXPECT_EQ(MarqueeTimer(ctx), 0);
    EXPECT_FALSE(device.host.timerPeriods.contains(kMarqueeTimerId));
    EXPECT_TRUE(ctx.marquee.clip.Empty());
}

struct ScrollCase {
    const char* name;
    ScrollBarState before;
    int maximum;  // as DrawTextLayout passes it: lines - lines per page
    int position;
    ScrollBarState after;
    int rangeWrites;
    int positionWrites;
};

class UpdateScrollBarTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(UpdateScrollBarTest, AppliesTheRangeClampedAndWritesOnlyChanges) {
    const ScrollCase& c = GetParam();
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.shell.scrollBar = true;
    device.host.scrollBar.state = c.before;
    UpdateScrollBar(ctx, c.maximum, c.position);
    EXPECT_EQ(device.host.scrollBar.state.minimum, c.after.minimum);
    EXPECT_EQ(device.host.scrollBar.state.maximum, c.after.maximum);
    EXPECT_EQ(device.host.scrollBar.state.position, c.after.position);
    EXPECT_EQ(device.host.scrollBar.rangeWrites, c.rangeWrites);
    EXPECT_EQ(device.host.scrollBar.positionWrites, c.positionWrites);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, UpdateScrollBarTest,
    ::testing::Values(
        ScrollCase{"unchanged", {0, 30, 4}, 30, 4, {0, 30, 4}, 0, 0},
        ScrollCase{"position_only", {0, 30, 4}, 30, 9, {0, 30, 9}, 0, 1},
        ScrollCase{"longer_text", {0, 30, 4}, 55, 0, {0, 55, 0}, 1, 1},
        // A text of exactly one page does not keep the previous text's range.
        ScrollCase{"one_page", {0, 30, 4}, 0, 0, {0, 0, 0}, 1, 1},
        // Nor does a shorter one set a range below 0.
        ScrollCase{"less_than_a_page", {0, 30, 0}, -3, 0, {0, 0, 0}, 1, 0},
        ScrollCase{"minimum_kept", {2, 30, 4}, 12, 4, {2, 12, 4}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateScrollBar, NothingWithoutAScrollBar) {
    TestDevice device(ProfileId::QvgaSmartphone);
    UpdateScrollBar(device.ctx, 20, 3);
    PlaceScrollBar(device.ctx, 40, 100);
    EXPECT_EQ(device.host.scrollBar.rangeWrites + device.host.scrollBar.positionWrites, 0);
    EXPECT_EQ(device.host.scrollBar.height, 0);
}

}  // namespace
}  // namespace vane
