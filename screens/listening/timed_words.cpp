/*
 * Turns a sentence's timed words into runs, one per part of a word on each line of the combined
 * view, sorted by start time, and moves a per-line highlight over them as the position advances.
 * BuildTimedWordRuns measures each part through the caller's function and places lines by
 * RunPlacement. UpdateTimedWordHighlight keeps started as the count of runs begun, completes each
 * passed run and grows the current one in proportion to elapsed time.
 */
#include "screens/listening/timed_words.h"

#include <algorithm>

#include "core/repaint_flags.h"

namespace vane {
namespace {

// Raised whenever a line's highlight grows.
constexpr std::int32_t kHighlightMoved = repaint::kListeningTextArea | repaint::kListeningHighlightStep;

// With room 200, width 150 and left 10 the line starts at 35; a line wider than the room starts at
// left.
std::int32_t CentredX(std::int32_t width, const RunPlacement& p) {
    const std::int32_t room = p.full ? p.viewWidth : p.centringWidth;
    return width > room ? p.left : p.left + (room - width) / 2;
}

// The start of the part of a word that begins after before pixels of it.
std::uint32_t PartStart(const TimedWord& word, std::int32_t before) {
    // A part starting before pixels into the word starts that share of the word's duration later:
    // 800 ms over 100 px with 40 px before gives 320 ms. The 64-bit product keeps large values
    // from overflowing.
    if (before <= 0 || word.width == 0) return word.startMs;
    const std::uint64_t shift = static_cast<std::uint64_t>(word.durationMs) * static_cast<std::uint64_t>(before) /
                                word.width;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(word.startMs + shift, 0xFFFFFFFEu));
}

void AddRunsOfLine(TimedWordRuns& out, std::size_t lineIndex, const CombinedLine& line,
                   std::span<const TimedWord> words, const MeasureTimedChars& measure) {
    const std::uint32_t lineEnd = line.first + line.count;
    for (const TimedWord& word : words) {
        const std::uint32_t wordEnd = word.first + static_cast<std::uint32_t>(word.length);
        // Empty words and words outside the line are skipped; a word crossing the line's edge is
        // clipped to it, and before measures its part on earlier lines from the word's own start.
        if (word.first >= lineEnd || wordEnd <= line.first || word.length == 0) continue;
        const std::uint32_t first = std::max<std::uint32_t>(word.first, line.first);
        const std::uint32_t last = std::min(wordEnd, lineEnd);
        const std::int32_t before = first > word.first ? measure(word.first, first - word.first) : 0;
        TimedRun run;
        run.line = lineIndex;
        run.first = first;
        run.count = last - first;
        run.offset = first > line.first ? measure(line.first, first - line.first) : 0;
        run.width = measure(first, last - first);
        run.startMs = PartStart(word, before);
        run.durationMs = word.durationMs;
        run.wordWidth = word.width;
        out.runs.push_back(run);
        out.lines[lineIndex].flags |= timed_line::kTimed;
    }
}

// Highlights the run whole on its line.
std::int32_t CompleteRun(TimedWordRuns& runs, const TimedRun& run) {
    TimedLine& line = runs.lines[run.line];
    const std::int32_t end = run.offset + run.width;
    // The highlight never moves back here; growing it sets kChanged and clears kComplete so the
    // line is drawn again.
    if (line.highlight >= end) return 0;
    line.highlight = end;
    line.flags = static_cast<std::uint8_t>((line.flags | timed_line::kChanged) & ~timed_line::kComplete);
    return kHighlightMoved;
}

}  // namespace

TimedWordRuns BuildTimedWordRuns(std::span<const CombinedLine> lines, std::span<const TimedWord> words,
                                 const MeasureTimedChars& measure, const RunPlacement& placement) {
    TimedWordRuns out;
    out.lines.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.lines[i].width = lines[i].width;
        out.lines[i].x = CentredX(lines[i].width, placement);
        if (lines[i].timed) AddRunsOfLine(out, i, lines[i], words, measure);
    }
    // The stable sort keeps runs with equal starts in line order.
    std::stable_sort(out.runs.begin(), out.runs.end(),
                     [](const TimedRun& a, const TimedRun& b) { return a.startMs < b.startMs; });
    return out;
}

std::int32_t UpdateTimedWordHighlight(TimedWordRuns& runs, std::uint32_t position, bool reset) {
    std::int32_t raised = 0;
    if (reset) {
        runs.started = 0;
        for (TimedLine& line : runs.lines) {
            line.highlight = 0;
            // A reset keeps only the kTimed bit of each line.
            line.flags &= timed_line::kTimed;
        }
        raised |= repaint::kListeningTextArea;
    }
    // Every run whose start has passed becomes started, and the one before it is highlighted
    // whole.
    while (runs.started < runs.runs.size() && runs.runs[runs.started].startMs <= position) {
        if (runs.started > 0) raised |= CompleteRun(runs, runs.runs[runs.started - 1]);
        ++runs.started;
    }
    if (runs.started == 0) return raised;
    const TimedRun& run = runs.runs[runs.started - 1];
    // At or before the current run's start nothing of it shows yet.
    if (position <= run.startMs) return raised;
    // Nothing to spread over the time: the run is spoken at once.
    if (run.durationMs == 0 || run.wordWidth <= 0) return raised | CompleteRun(runs, run);
    // Progress uses the whole word's width and duration, since the run's start is already shifted
    // for earlier parts: 800 ms over 100 px, 200 ms into a run gives 25 px; beyond the run's width
    // it completes.
    const std::uint64_t progress = static_cast<std::uint64_t>(position - run.startMs) *
                                   static_cast<std::uint64_t>(run.wordWidth) / run.durationMs;
    if (progress > static_cast<std::uint64_t>(std::max(run.width, 0))) return raised | CompleteRun(runs, run);
    TimedLine& line = runs.lines[run.line];
    const std::int32_t width = run.offset + static_cast<std::int32_t>(progress);
    // Without a reset the highlight only grows.
    if (width <= line.highlight) return raised;
    line.highlight = width;
    line.flags = static_cast<std::uint8_t>((line.flags | timed_line::kChanged) & ~timed_line::kComplete);
    return raised | kHighlightMoved;
}

}  // namespace vane
