// The study lists: choosing a list, the next word (in order or from the gap
// of shown but unfinished words), the quiz's wrong choices, answers and notes.
#include <algorithm>
#include <array>
#include <optional>

#include "base/pseudo_random.h"
#include "course/drill/drill_course.h"
#include "course/drill/drill_window.h"

namespace vane {
namespace {

using namespace drill_word_state;

// New words come in order while fewer words than this are pending...
constexpr int kSmallGap = 5;
constexpr int kLargestGapForNewWords = 15;
// ... and, with a gap of kSmallGap or more, only one time in five, never
// more than this many in a row.
constexpr int kLongestStreak = 3;

bool IsCandidate(const DrillCourse& drill, std::size_t index) {
    const std::uint8_t list = drill.currentList;
    return (drill.states[index] & (list | kFinishedInPass)) == list;
}

bool IsListCode(std::uint8_t list) {
    return list == drill_list::kLearn || list == drill_list::kNotes || list == drill_list::kReview;
}

std::uint16_t WordCount(const DrillCourse& drill) { return drill.state.wordCount; }

// The first candidate in [from, to), if any.
std::optional<std::uint16_t> FirstCandidate(const DrillCourse& drill, std::size_t from,
                                            std::size_t to) {
    for (std::size_t index = from; index < to; ++index)
        if (IsCandidate(drill, index)) return static_cast<std::uint16_t>(index);
    return std::nullopt;
}

// Passes the words before the cursor that are not, or no longer, candidates;
// words finished in this pass through the notes end their pass here.
void AdvanceDrillFront(DrillCourse& drill) {
    const std::uint16_t before = drill.front;
    while (drill.front < drill.cursor && drill.front < WordCount(drill)) {
        std::uint8_t& state = drill.states[drill.front];
        if (state & drill.currentList) {
            if (!(state & kFinishedInPass)) break;
            state &= drill.finishMask;
        }
        ++drill.front;
    }
    if (drill.front != before && drill.front != WordCount(drill) && drill.gapPick < drill.front)
        drill.gapPick = drill.front;
}

// The next candidate in order from the cursor; nullopt when none follows.
std::optional<std::uint16_t> StepDrillCursor(DrillCourse& drill) {
    std::size_t from = drill.cursor + 1u;
    if (drill.takeCursorWord) {
        drill.takeCursorWord = false;
        from = drill.cursor;
    }
    const auto next = FirstCandidate(drill, from, WordCount(drill));
    drill.cursor = next.value_or(WordCount(drill));
    if (next) ++drill.streak;
    return next;
}

// A word from the gap between the front and the cursor, at random.
std::uint16_t PickDrillGapWord(DrillCourse& drill, int gap, std::uint16_t random) {
    if (gap == 0) return drill.gapPick = drill.front;
    const auto pick = static_cast<std::uint16_t>(drill.front + random % gap);
    if (pick == drill.gapPick) return drill.gapPick = drill.front;
    return drill.gapPick = FirstCandidate(drill, pick, drill.cursor).value_or(drill.front);
}

std::optional<std::uint16_t> NextDrillWord(DrillCourse& drill, PseudoRandom& random) {
    if (!IsListCode(drill.currentList)) return std::nullopt;
    AdvanceDrillFront(drill);
    if (drill.front >= WordCount(drill)) return std::nullopt;
    const std::uint16_t r = NextPseudoRandom(random);
    const int gap = drill.cursor - drill.front;
    if (gap == 0) drill.streak = 0;
    if (gap < kLargestGapForNewWords && drill.streak <= kLongestStreak &&
        (gap < kSmallGap || r % 100 >= 80)) {
        if (const auto next = StepDrillCursor(drill)) return next;
    }
    drill.streak = 0;
    const std::uint16_t pick = PickDrillGapWord(drill, gap, r);
    // The front is the only pick that may have been finished meanwhile: then
    // the list is done.
    if (!IsCandidate(drill, pick)) return std::nullopt;
    return pick;
}

// Draws up to three other words of the window, each at most once, and takes
// their explanations (counter 3) or headwords (above) as the wrong choices.
void DrawQuizChoices(DrillCourse& drill, DrillWord& word, PseudoRandom& random) {
    const DrillWindow& window = drill.window;
    // Words first to last - 1 may be drawn, the chosen one excepted.
    std::array<std::uint16_t, 4> taken{};
    std::size_t takenCount = 0;
    int drawable = window.last - window.first;
    if (word.index >= window.first && word.index < window.last) {
        taken[takenCount++] = word.index;
        --drawable;
    }
    // A word whose record is damaged gives no choice but uses up its draw.
    while (word.choiceCount < word.choices.size() && drawable > 0 && takenCount < taken.size()) {
        // The k-th drawable word: walk past the words already taken.
        int k = NextPseudoRandom(random) % drawable;
        std::sort(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(takenCount));
        auto index = static_cast<std::uint16_t>(window.first + k);
        for (std::size_t i = 0; i < takenCount; ++i)
            if (taken[i] <= index) ++index;
        taken[takenCount++] = index;
        --drawable;
        DrillWord other;
        if (!ReadWindowWord(drill, index, other)) continue;
        word.choices[word.choiceCount++] = word.Counter() == 3 ? other.explanation : other.headword;
    }
}

}  // namespace

bool SelectDrillList(DrillCourse& drill, std::uint8_t list) {
    if (list == drill.currentList) return true;
    if (!IsListCode(list)) return false;
    drill.finishMask = list == drill_list::kNotes ? 0x70 : 0x20;
    if (drill.currentList == drill_list::kReview) drill.reviewCount = drill.leftInPass;
    if (drill.currentList == drill_list::kLearn) drill.learnCount = drill.leftInPass;
    drill.currentList = list;
    drill.streak = 0;
    drill.leftInPass = 0;
    const auto front = FirstCandidate(drill, 0, WordCount(drill));
    if (!front) return false;
    drill.front = *front;
    for (std::size_t index = *front; index < WordCount(drill); ++index)
        if (IsCandidate(drill, index)) ++drill.leftInPass;
    if (!BringIntoWindow(drill, drill.front)) return false;
    drill.gapPick = drill.cursor = drill.front;
    drill.takeCursorWord = true;
    return true;
}

bool AdvanceDrillWord(DrillCourse& drill, DrillWord& word, PseudoRandom& random) {
    const auto next = NextDrillWord(drill, random);
    if (!next) {
        word.loaded = false;
        if (drill.currentList == drill_list::kReview) drill.reviewCount = 0;
        return false;
    }
    if (!LoadDrillWord(drill, word, *next)) return false;
    if (word.Counter() >= 3) DrawQuizChoices(drill, word, random);
    return true;
}

void RecordDrillAnswer(DrillCourse& drill, std::uint16_t index, int answer) {
    if (index >= WordCount(drill)) return;
    std::uint8_t& state = drill.states[index];
    const int counter = state & kCounter;
    if (counter == 0) {
        state = static_cast<std::uint8_t>((state & ~kCounter) | 1);
    } else if (answer == drill_answer::kSeen) {
        return;
    } else if (answer == drill_answer::kDidNotKnow || answer == drill_answer::kStartAgain) {
        state = static_cast<std::uint8_t>((state & ~(kCounter | kFinishedInPass)) | answer);
    } else if (answer == drill_answer::kFinished || counter >= 4) {
        state &= drill.finishMask;
        if (drill.currentList == drill_list::kNotes) state |= kFinishedInPass;
        if (drill.leftInPass > 0) --drill.leftInPass;
        AdvanceDrillFront(drill);
    } else {
        state = static_cast<std::uint8_t>((state & ~kCounter) | (counter + 1));
    }
}

bool AddDrillNote(DrillCourse& drill, std::uint16_t index) {
    if (index >= WordCount(drill) || (drill.states[index] & kNote)) return false;
    drill.states[index] |= kNote;
    ++drill.notesCount;
    return true;
}

bool RemoveDrillNote(DrillCourse& drill, std::uint16_t index) {
    if (index >= WordCount(drill) || !(drill.states[index] & kNote)) return false;
    drill.states[index] &= static_cast<std::uint8_t>(~kNote);
    if (drill.notesCount > 0) --drill.notesCount;
    if (drill.currentList == drill_list::kNotes) {
        drill.states[index] |= kFinishedInPass;
        if (drill.leftInPass > 0) --drill.leftInPass;
    }
    return true;
}

}  // namespace vane
