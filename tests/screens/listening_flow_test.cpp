// Scenarios of the listening screen's sentence flow: each drives the screen
// through its slots with the headless wave device and the screen timer, and
// compares the ranges given to the player, the sentence and the toolbar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "tests/screens/listening_rig.h"

namespace vane {
namespace {

using testing::ListeningRig;
using testing::ListeningRigOptions;
using testing::PlayedRange;

// The end of a played range left open. The cases expect it where a sentence plays on into the next
// one, and a closed end such as 1000 where a repeat or a pause stops the sentence at its own end.
constexpr std::uint32_t kEnd = 0xFFFFFFFF;
using listening_command::kAB;
using listening_command::kNext;
using listening_command::kPlayStop;
using listening_command::kPrevious;
using listening_command::kRepeatOne;

// Each op maps to one rig call in the test's switch. Buffers completes value buffers, PlayOut
// completes buffers until none is left, Ticks advances value seconds of the timer, Command sends
// command value, and Stale posts a progress of value ms stamped with the previous player
// generation.
enum class Op { Buffers, PlayOut, Ticks, Command, Stale };

struct Step {
    Op op;
    // Unused by PlayOut.
    std::uint32_t value = 0;
};

// Sentences, repeats, pause, timedWords and start build the course and rig options. Played,
// sentence and toolbar are what the run must end with.
struct FlowCase {
    const char* name;
    int sentences;
    std::uint8_t repeats;
    std::uint8_t pause;
    bool timedWords;
    std::uint16_t start;
    std::vector<Step> steps;
    std::vector<PlayedRange> played;
    std::uint32_t sentence;
    PlaybackState toolbar;
};

// SecondSentences gives sentence i a start at i seconds. With timed words each sentence also gets
// two words whose last field is i*1000 and i*1000+500, so sentence 2 gets 2000 and 2500.
qelgen::ListenCoursePlan CourseOf(const FlowCase& c) {
    qelgen::ListenCoursePlan course = testing::SecondSentences(c.sentences);
    course.currentSentence = c.start;
    if (!c.timedWords) return course;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    for (std::size_t i = 0; i < course.sentences.size(); ++i) {
        const std::uint32_t at = static_cast<std::uint32_t>(i) * 1000;
        course.sentences[i].timedWords = {{0, 8, 500, at}, {9, 2, 400, at + 500}};
    }
    return course;
}

class ListeningFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ListeningFlowTest, PlaysTheRangesAndEndsOnTheSentence) {
    const FlowCase& c = GetParam();
    ListeningRigOptions options;
    options.repeats = c.repeats;
    options.pause = c.pause;
    ListeningRig rig(CourseOf(c), options);
    // The rig returns early from its constructor when setup, opening or audio fails, and leaves
    // source null. Without it no step could play.
    ASSERT_NE(rig.source, nullptr);
    for (const Step& step : c.steps) {
        switch (step.op) {
        case Op::Buffers: rig.Buffers(static_cast<int>(step.value)); break;
        case Op::PlayOut: rig.PlayOut(); break;
        case Op::Ticks: rig.Ticks(static_cast<int>(step.value)); break;
        case Op::Command: rig.Command(step.value); break;
        case Op::Stale: rig.InjectStaleProgress(step.value); break;
        }
    }
    EXPECT_EQ(rig.Played(), c.played);
    EXPECT_EQ(rig.Sentence(), c.sentence);
    EXPECT_EQ(rig.Toolbar(), c.toolbar);
    // The toolbar never says "playing" while nothing plays.
    if (rig.Toolbar() == PlaybackState::Playing) {
        // Checks the player's own state, so a toolbar that only shows Playing fails here.
        EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    }
}

const FlowCase kFlows[] = {
    {"RepeatsTwiceThenPausesWithoutMoving", 4, 2, 3, false, 0, {{Op::PlayOut}, {Op::Ticks, 3}},
     {{0, 1000}, {0, 1000}, {0, 1000}}, 0, PlaybackState::Stopped},
    {"PauseOfThreeEndsAtTheFourthTick", 4, 2, 3, false, 0, {{Op::PlayOut}, {Op::Ticks, 4}},
     {{0, 1000}, {0, 1000}, {0, 1000}, {1000, 2000}}, 1, PlaybackState::Playing},
    {"WithoutRepeatsOrPauseOnePlayFollowsEverySentence", 4, 0, 0, false, 0, {{Op::Buffers, 25}},
     {{0, kEnd}}, 2, PlaybackState::Playing},
    {"TheEndOfTheLastSentenceGoesBackToTheFirstStopped", 4, 0, 0, false, 0, {{Op::PlayOut}},
     {{0, kEnd}, {0, kEnd}}, 0, PlaybackState::Stopped},
    {"TimedWordsPlayOnAndTheProgressPastTheEndRepeats", 4, 1, 0, true, 0, {{Op::Buffers, 11}},
     {{0, kEnd}, {0, kEnd}}, 0, PlaybackState::Playing},
    {"TimedWordsMoveOnAfterTheRepeatWithoutANewPlay", 4, 1, 0, true, 0, {{Op::Buffers, 22}},
     {{0, kEnd}, {0, kEnd}}, 1, PlaybackState::Playing},
    {"RepeatOnePlaysTheSentenceAgainAndAgain", 4, 0, 0, false, 0, {{Op::Command, kRepeatOne}, {Op::Buffers, 25}},
     {{0, kEnd}, {0, 1000}, {0, 1000}, {0, 1000}}, 0, PlaybackState::Playing},
    {"NextStopsAndAStaleProgressDoesNotMove", 4, 0, 0, false, 0,
     {{Op::Buffers, 5}, {Op::Command, kNext}, {Op::Stale, 2500}, {Op::Ticks, 2}},
     {{0, kEnd}, {1000, kEnd}}, 1, PlaybackState::Stopped},
    {"NextStartsThreeTicksLater", 4, 0, 0, false, 0,
     {{Op::Buffers, 5}, {Op::Command, kNext}, {Op::Stale, 2500}, {Op::Ticks, 3}},
     {{0, kEnd}, {1000, kEnd}}, 1, PlaybackState::Playing},
    {"PreviousWithAStaleEarlyProgressStaysOnItsSentence", 4, 0, 0, false, 2,
     {{Op::Buffers, 3}, {Op::Command, kPrevious}, {Op::Stale, 500}, {Op::Ticks, 3}},
     {{2000, kEnd}, {1000, kEnd}}, 1, PlaybackState::Playing},
    {"NextAtTheLastSentenceGoesToTheFirstAndPlaysIt", 4, 0, 0, false, 3,
     {{Op::Command, kNext}, {Op::Ticks, 3}}, {{3000, kEnd}, {0, kEnd}}, 0, PlaybackState::Playing},
    {"PlayAtTheLastSentenceResumesIt", 4, 0, 0, false, 3,
     {{Op::Buffers, 2}, {Op::Command, kPlayStop}, {Op::Command, kPlayStop}},
     {{3000, kEnd}, {3200, kEnd}}, 3, PlaybackState::Playing},
    {"PlayWithSixTicksOfPauseLeftEndsItAtTheNextTick", 4, 0, 10, false, 0,
     {{Op::PlayOut}, {Op::Ticks, 5}, {Op::Command, kPlayStop}, {Op::Ticks, 1}},
     {{0, 1000}, {1000, 2000}}, 1, PlaybackState::Playing},
    {"PlayInTheLastTickOfAPauseStillMovesOn", 4, 0, 2, false, 0,
     {{Op::PlayOut}, {Op::Ticks, 2}, {Op::Command, kPlayStop}, {Op::Ticks, 1}},
     {{0, 1000}, {1000, 2000}}, 1, PlaybackState::Playing},
    {"StopDuringPlayStops", 4, 2, 0, false, 0, {{Op::Buffers, 3}, {Op::Command, kPlayStop}},
     {{0, 1000}}, 0, PlaybackState::Stopped},
    {"ABMarkedInReverseLoopsFromTheEarlierToTheLater", 7, 0, 0, false, 5,
     {{Op::Command, kAB}, {Op::Command, kPrevious}, {Op::Command, kPrevious}, {Op::Command, kAB},
      {Op::Command, kPlayStop}, {Op::Buffers, 31}, {Op::Buffers, 30}},
     {{5000, kEnd}, {4000, kEnd}, {3000, kEnd}, {3000, 6000}, {3000, 6000}}, 3, PlaybackState::Playing},
    {"RepeatsAreIgnoredInsideTheABLoop", 4, 2, 0, false, 0,
     {{Op::Command, kAB}, {Op::Command, kNext}, {Op::Command, kAB}, {Op::Command, kPrevious},
      {Op::Command, kPlayStop}, {Op::Buffers, 20}},
     {{0, 1000}, {1000, 2000}, {0, 2000}, {0, 2000}}, 0, PlaybackState::Playing},
};

// Names each instance by its case name, so a failure shows the scenario.
INSTANTIATE_TEST_SUITE_P(Scenarios, ListeningFlowTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
