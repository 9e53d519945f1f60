// Stylus taps on the listening screen: the mapping per profile as pure
// functions, and taps through the program.
#include "screens/listening/listening_pen.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/listening/listening_screen.h"
#include "tests/screens/listening_rig.h"

namespace vane {
namespace {

using testing::ListeningRig;
using testing::SecondSentences;

// Command is the button index the tap should give, or -1 for none. Recording selects the toolbar
// shown while recording.
struct ToolbarTap {
    const char* name;
    ProfileId profile;
    int x;
    int y;
    bool recording;
    int command;
};

class ToolbarTapTest : public ::testing::TestWithParam<ToolbarTap> {};

TEST_P(ToolbarTapTest, GivesTheButtonsCommand) {
    const ToolbarTap& c = GetParam();
    // Calls the mapping directly, with no screen or rig behind it.
    EXPECT_EQ(ToolbarCommandAt(ListeningGeometryOf(c.profile), c.x, c.y, c.recording), c.command);
}

// At VGA the row starts at x 142 with buttons 36 wide, so button 8 ends at 142+36*9-1 = 465 and
// 466 is outside the row. Y 498 is above the row and 535 is still inside it. The recording buttons
// start at 372, and 499 already counts there.
const ToolbarTap kToolbarTaps[] = {
    {"VgaLeftOfTheFirstButton", ProfileId::Vga, 141, 510, false, -1},
    {"VgaFirstButton", ProfileId::Vga, 142, 510, false, 0},
    {"VgaLastButton", ProfileId::Vga, 142 + 36 * 9 - 1, 535, false, 8},
    {"VgaRightOfTheLastButton", ProfileId::Vga, 142 + 36 * 9, 510, false, -1},
    {"VgaAboveTheRow", ProfileId::Vga, 200, 498, false, -1},
    {"VgaRecordingPlay", ProfileId::Vga, 372, 499, true, 1},
    {"VgaRecordingLeave", ProfileId::Vga, 408, 510, true, 2},
    {"VgaRecordingAgain", ProfileId::Vga, 479, 510, true, 3},
    {"VgaRecordingLeftOfItsButtons", ProfileId::Vga, 371, 510, true, -1},
    {"QvgaNext", ProfileId::QvgaPocketPc, 66 + 18 * 6 + 3, 250, false, 6},
    {"QvgaBelowTheRow", ProfileId::QvgaPocketPc, 100, 268, false, -1},
    {"SmartphoneRowIsHigher", ProfileId::QvgaSmartphone, 66, 244, false, 0},
    {"LandscapeAB", ProfileId::Landscape, 58 + 29 * 7, 180, false, 7},
    {"SmallHasNoStylus", ProfileId::Small, 50, 170, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Profiles, ToolbarTapTest, ::testing::ValuesIn(kToolbarTaps),
                         [](const ::testing::TestParamInfo<ToolbarTap>& info) { return std::string(info.param.name); });

// Sentence is the index the tap should point at, or -1 when it is refused.
struct BarTap {
    const char* name;
    ProfileId profile;
    int x;
    int y;
    std::uint32_t sentences;
    std::int64_t sentence;
};

class BarTapTest : public ::testing::TestWithParam<BarTap> {};

TEST_P(BarTapTest, PointsAtASentence) {
    const BarTap& c = GetParam();
    EXPECT_EQ(SentenceAt(ListeningGeometryOf(c.profile), c.x, c.y, c.sentences), c.sentence);
}

// At VGA, x 230 over 101 sentences gives 50, and x 478 falls past the last sentence. With one
// sentence every tap gives 0, and with none every tap gives -1.
const BarTap kBarTaps[] = {
    {"VgaMiddleOfAHundredAndOne", ProfileId::Vga, 230, 490, 101, 50},
    {"VgaFirst", ProfileId::Vga, 1, 487, 101, 0},
    {"VgaPastTheLastIsRefused", ProfileId::Vga, 478, 495, 101, -1},
    {"VgaBelowTheBar", ProfileId::Vga, 230, 496, 101, -1},
    {"VgaASingleSentence", ProfileId::Vga, 300, 490, 1, 0},
    {"VgaNoSentences", ProfileId::Vga, 300, 490, 0, -1},
    {"QvgaLast", ProfileId::QvgaPocketPc, 219, 240, 11, 10},
    {"SmartphoneBarIsHigher", ProfileId::QvgaSmartphone, 219, 233, 11, 10},
    {"SmallHasNoStylus", ProfileId::Small, 50, 161, 11, -1},
};

INSTANTIATE_TEST_SUITE_P(Profiles, BarTapTest, ::testing::ValuesIn(kBarTaps),
                         [](const ::testing::TestParamInfo<BarTap>& info) { return std::string(info.param.name); });

// A point 10 px inside VGA button n, taken from the same layout as the VGA cases above. Y 515 lies
// inside the row.
int ButtonX(int button) { return 142 + 36 * button + 10; }
constexpr int kToolbarY = 515;

// The previous button is disabled at sentence 0, so nothing moves and autoStart stays 0.
TEST(ListeningPenTest, ADisabledButtonIgnoresTheTapButTheTogglesWork) {
    ListeningRig rig(SecondSentences(4));
    rig.Pen(ButtonX(4), kToolbarY);  // previous, at the first sentence
    EXPECT_EQ(rig.Sentence(), 0u);
    EXPECT_EQ(rig.state().autoStart, 0);
    rig.Pen(ButtonX(7), kToolbarY);  // A-B is 0 (off) and takes the tap
    EXPECT_EQ(rig.state().ab, ABState::AMarked);
    // Next is enabled and moves to sentence 1.
    rig.Pen(ButtonX(6), kToolbarY);
    EXPECT_EQ(rig.Sentence(), 1u);
}

TEST(ListeningPenTest, APenLiftedOverAnotherButtonRunsNothing) {
    ListeningRig rig(SecondSentences(4));
    // A pen down only repaints the pressed button. The command runs only when the pen is lifted
    // over that same button.
    EXPECT_EQ(ListeningPen(rig.ctx(), ButtonX(6), kToolbarY, 1), kRepaint);
    // Lifting over button 5 instead runs neither button, so the sentence stays 0 and the content
    // toggle stays 0.
    ListeningPen(rig.ctx(), ButtonX(5), kToolbarY, 0);
    EXPECT_EQ(rig.Sentence(), 0u);
    EXPECT_EQ(rig.state().toolbar[listening_button::kContent], 0);
}

TEST(ListeningPenTest, TheSentenceBarJumpsAndPlays) {
    ListeningRig rig(SecondSentences(4));
    rig.ClearPlayed();
    rig.Pen(230, 490);  // 229 x 3 / 458
    EXPECT_EQ(rig.Sentence(), 1u);
    // A bar tap seeks to the sentence's start at 1000 and leaves the end open.
    EXPECT_EQ(rig.Played(), (std::vector<testing::PlayedRange>{{1000, 0xFFFFFFFF}}));
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
}

}  // namespace
}  // namespace vane
