// Timed-word runs over the combined view's lines, and the highlight that
// grows over them with the position.
#include "screens/listening/timed_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vane {
namespace {

// Ten pixels a character.
const MeasureTimedChars kTenEach = [](std::uint32_t, std::uint32_t count) {
    // Measures a character range at ten pixels a character, ignoring where it starts. So every
    // width and offset below is ten times a character count.
    return static_cast<std::int32_t>(10 * count);
};

// A word of length characters from first; its third value is ten times the length, as kTenEach
// would measure it.
TimedWord Word(std::uint8_t first, std::uint8_t length, std::uint32_t durationMs, std::uint32_t startMs) {
    return {first, length, static_cast<std::uint16_t>(10 * length), durationMs, startMs};
}

struct RunCase {
    const char* name;
    std::vector<CombinedLine> lines;
    std::vector<TimedWord> words;
    bool full;
    std::vector<TimedRun> runs;
    std::vector<std::int32_t> lineX;
};

class TimedRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(TimedRunsTest, MakesRunsAndCentresLines) {
    const RunCase& c = GetParam();
    // Each run is compared field by field at its index, so the order of the runs matters, as do
    // all the lines' x values.
    const TimedWordRuns runs = BuildTimedWordRuns(c.lines, c.words, kTenEach, {6, 460, 472, c.full});
    ASSERT_EQ(runs.runs.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const TimedRun& got = runs.runs[i];
        const TimedRun& want = c.runs[i];
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.count, want.count);
        EXPECT_EQ(got.offset, want.offset);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.startMs, want.startMs);
    }
    ASSERT_EQ(runs.lines.size(), c.lineX.size());
    for (std::size_t i = 0; i < c.lineX.size(); ++i) EXPECT_EQ(runs.lines[i].x, c.lineX[i]) << "line " << i;
}

TimedRun Run(std::size_t line, std::uint32_t first, std::uint32_t count, std::int32_t offset, std::uint32_t startMs) {
    TimedRun run;
    run.line = line;
    run.first = first;
    run.count = count;
    run.offset = offset;
    run.width = static_cast<std::int32_t>(10 * count);
    run.startMs = startMs;
    return run;
}

const RunCase kRunCases[] = {
    {"WordSplitOverTwoLinesStartsItsSecondPartProportionally",
     {{true, 0, 10, 100}, {true, 10, 10, 100}},
     {Word(0, 5, 500, 0), Word(6, 8, 800, 1000)},
     true,
     {Run(0, 0, 5, 0, 0), Run(0, 6, 4, 60, 1000), Run(1, 10, 4, 0, 1400)},
     {186, 186}},
    {"LinesOfAViewNotFullAreCentredInTheCentringWidth",
     {{true, 0, 5, 50}, {false, 0, 3, 60}},
     {Word(0, 5, 500, 0)},
     false,
     {Run(0, 0, 5, 0, 0)},
     {217, 212}},
    {"ALineWiderThanTheViewStartsAtItsLeftEdge", {{true, 0, 60, 600}}, {}, true, {}, {6}},
    {"TheOtherTextsLinesCarryNoRuns", {{false, 0, 10, 100}}, {Word(0, 5, 500, 0)}, true, {}, {186}},
    {"WordsOfZeroWidthOrDurationStillMakeRuns",
     {{true, 0, 4, 40}, {true, 4, 4, 40}},
     {{2, 4, 0, 0, 300}},
     true,
     {Run(0, 2, 2, 20, 300), Run(1, 4, 2, 0, 300)},
     {216, 216}},
};

INSTANTIATE_TEST_SUITE_P(Lines, TimedRunsTest, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A position to apply, and the highlight width in pixels each line must then show.
struct HighlightStep {
    std::uint32_t positionMs;
    bool reset;
    std::vector<std::int32_t> highlights;  // per line
};

struct HighlightCase {
    const char* name;
    std::vector<CombinedLine> lines;
    std::vector<TimedWord> words;
    std::vector<HighlightStep> steps;
};

class HighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTest, GrowsWithThePosition) {
    const HighlightCase& c = GetParam();
    // The runs are built once and then updated step by step, so each step starts from the
    // highlight the step before left, unless it asks for a reset.
    TimedWordRuns runs = BuildTimedWordRuns(c.lines, c.words, kTenEach, {6, 460, 472, true});
    for (const HighlightStep& step : c.steps) {
        UpdateTimedWordHighlight(runs, step.positionMs, step.reset);
        std::vector<std::int32_t> got;
        for (const TimedLine& line : runs.lines) got.push_back(line.highlight);
        EXPECT_EQ(got, step.highlights) << "at " << step.positionMs << " ms";
    }
}

// In TwoWordsOnALine, the first word starts at 100 and lasts 500 ms over 50 px, so at 350 ms it is
// half spoken: 25 px. From 600 to 700 ms the highlight holds at 50. At 800 ms the second word, at
// offset 60, adds 10 for 70. In the last case the position times the width, 2000000000 x 300, is
// beyond 32 bits, yet the answer must be half the line, 150.
const HighlightCase kHighlightCases[] = {
    {"TwoWordsOnALine",
     {{true, 0, 11, 110}},
     {Word(0, 5, 500, 100), Word(6, 5, 500, 700)},
     {{50, false, {0}}, {350, false, {25}}, {600, false, {50}}, {650, false, {50}}, {800, false, {70}},
      {5000, false, {110}}}},
    {"GoingBackResetsTheHighlight",
     {{true, 0, 11, 110}},
     {Word(0, 5, 500, 100), Word(6, 5, 500, 700)},
     {{900, false, {80}}, {200, true, {10}}}},
    {"ASplitWordCarriesOnOnTheNextLine",
     {{true, 0, 10, 100}, {true, 10, 10, 100}},
     {Word(6, 8, 800, 1000)},
     {{1200, false, {80, 0}}, {1500, false, {100, 10}}}},
    {"ZeroDurationIsSpokenAtOnce", {{true, 0, 4, 40}}, {Word(0, 4, 0, 100)}, {{100, false, {0}}, {101, false, {40}}}},
    {"ZeroWidthNeverDivides", {{true, 0, 4, 40}}, {{0, 4, 0, 500, 100}}, {{50, false, {0}}, {300, false, {40}}}},
    {"HoursIntoTheAudioDoNotOverflow",
     {{true, 0, 30, 300}},
     {{0, 30, 300, 4000000000u, 0}},
     {{2000000000u, false, {150}}}},
};

INSTANTIATE_TEST_SUITE_P(Positions, HighlightTest, ::testing::ValuesIn(kHighlightCases),
                         [](const ::testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
