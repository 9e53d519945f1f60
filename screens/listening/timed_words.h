// Timed words on the combined view: the runs they make on its lines (a word
// split across lines gives a run on each, the later part starting when the
// time proportional to the width before it has passed), and the highlight
// that grows over each run as its word is spoken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "course/listening/listen_course.h"

namespace vane {

namespace timed_line {
constexpr std::uint8_t kTimed = 1;     // the line carries timed words
constexpr std::uint8_t kChanged = 2;   // its highlight changed since it was drawn
constexpr std::uint8_t kComplete = 4;  // its highlight is drawn whole
}  // namespace timed_line

struct TimedLine {
    std::uint8_t flags = 0;
    std::int32_t highlight = 0;  // pixels from the line's x
    std::int32_t x = 0;          // where the line is drawn (centred)
    std::int32_t width = 0;
};

struct TimedRun {
    std::size_t line = 0;
    std::uint32_t first = 0;   // first character in the timed text
    std::uint32_t count = 0;
    std::int32_t offset = 0;   // x within the line
    std::int32_t width = 0;    // pixels of this part
    std::uint32_t startMs = 0;
    std::uint32_t durationMs = 0;  // of the whole word
    std::int32_t wordWidth = 0;    // of the whole word
};

struct TimedWordRuns {
    std::vector<TimedLine> lines;  // one per line of the combined view
    std::vector<TimedRun> runs;    // in time order
    std::size_t started = 0;       // runs whose start has passed; the last of them is current
};

// A line of the combined view as the runs see it.
struct CombinedLine {
    bool timed = false;      // a line of the timed text
    std::uint32_t first = 0; // its first character in the timed text
    std::uint32_t count = 0;
    std::int32_t width = 0;  // pixels
};

// Where the lines are centred: within the centring width while the view is
// not full (it shrinks to its lines), else within the view's width; a line
// wider than that starts at the left edge.
struct RunPlacement {
    std::int32_t left = 0;
    std::int32_t viewWidth = 0;
    std::int32_t centringWidth = 0;
    bool full = false;
};

// Pixels of count characters of the timed text from first.
using MeasureTimedChars = std::function<std::int32_t(std::uint32_t first, std::uint32_t count)>;

TimedWordRuns BuildTimedWordRuns(std::span<const CombinedLine> lines, std::span<const TimedWord> words,
                                 const MeasureTimedChars& measure, const RunPlacement& placement);

// Moves the highlight to position (ms): the current run is the last one
// whose start is not after it, and its line's highlight reaches as far as
// the time spoken of its word; runs passed are highlighted whole. reset
// first clears every highlight. Returns the repaint bits it raises.
std::int32_t UpdateTimedWordHighlight(TimedWordRuns& runs, std::uint32_t position, bool reset);

}  // namespace vane
