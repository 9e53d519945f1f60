// Word-drill courseware over arbitrary bytes, in both layouts, written back
// into a copy: the progress loaded and cleared, every list walked with
// answers, notes and quiz choices, words loaded far apart, the quick lists,
// and saving. A word handed out that is not a candidate of its list, a
// window that does not hold its word, or counts beyond the words are
// findings.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/pseudo_random.h"
#include "course/course_file.h"
#include "course/drill/drill_course.h"
#include "course/drill/drill_quick_session.h"
#include "fuzz/fuzz_device.h"
#include "platform/headless/headless_host.h"
#include "tests/course/stored_course.h"

namespace {

using namespace vane;
using fuzz::Fail;

// Bounds each list walk, so a list that keeps handing out words still ends.
constexpr int kAdvancesPerList = 64;
constexpr std::uint32_t kSomeMinute = 222407893;

void CheckWord(const DrillCourse& drill, const DrillWord& word) {
    const DrillWindow& window = drill.window;
    // A word must lie inside a non-empty window whose last index is below the word count. For 24
    // words, last can be at most 23.
    if (window.first == kEmptyDrillWindow || word.index < window.first || word.index > window.last ||
        window.last >= drill.state.wordCount)
        Fail("a loaded word outside its window");
    if (word.choiceCount > 3) Fail("more than three wrong choices");
}

void WalkList(DrillCourse& drill, std::uint8_t list, PseudoRandom& random) {
    if (!SelectDrillList(drill, list)) return;
    DrillWord word;
    for (int i = 0; i < kAdvancesPerList && AdvanceDrillWord(drill, word, random); ++i) {
        CheckWord(drill, word);
        // The mask keeps only the list's bits and kFinishedInPass. The test passes only when the
        // word carries the list and is not marked finished in this pass.
        if ((drill.states[word.index] & (list | drill_word_state::kFinishedInPass)) != list)
            Fail("a word that is not a candidate of its list");
        // An answer of 4 is recorded as kSeen and the others as they are. An answer of 0 also adds
        // a note and 1 removes one, so the notes list changes while lists are walked.
        const int answer = NextPseudoRandom(random) % 5;
        RecordDrillAnswer(drill, word.index, answer == 4 ? drill_answer::kSeen : answer);
        if (answer == 0) AddDrillNote(drill, word.index);
        if (answer == 1) RemoveDrillNote(drill, word.index);
    }
}

void CheckCounts(const DrillCourse& drill) {
    const std::uint16_t words = drill.state.wordCount;
    if (drill.learnCount > words || drill.notesCount > words || drill.reviewCount > words ||
        drill.leftInPass > words)
        Fail("a list count beyond the words");
}

void Exercise(const std::shared_ptr<testing::StoredCourse>& store, bool embedded) {
    std::unique_ptr<CourseFile> courseFile = testing::OpenStoredCourse(store, embedded);
    if (!courseFile) return;
    headless::VirtualClock clock;
    // The clock is set to (222407893 − 194074560) × 60 = 28333333 × 60 = 1699999980 seconds.
    clock.unixSeconds = (static_cast<std::int64_t>(kSomeMinute) - 194074560) * 60;
    PseudoRandom random;
    DrillCourse drill;
    SetReviewIntervals(drill, kDrillReviewMinutes);
    // A refused load ends this layout's run. Any other result leaves a drill to walk, with its
    // counts checked before and after.
    if (LoadDrillProgress(drill, *courseFile, DrillProgressLoad::kLoad, clock, random) ==
        DrillLoadResult::kRefused)
        return;
    CheckCounts(drill);
    for (const std::uint8_t list : {drill_list::kReview, drill_list::kLearn, drill_list::kNotes})
        WalkList(drill, list, random);
    CheckCounts(drill);

    const std::uint16_t words = drill.state.wordCount;
    DrillWord word;
    // words - 1u is unsigned, so with no words it becomes 0xFFFFFFFF and the range test skips it.
    // With 65535 words, words + 3 is 65538 and is skipped too, so the cast to uint16_t never
    // wraps.
    for (const std::uint32_t index : {words - 1u, 0u, words / 2u, words + 3u})
        if (index <= 0xFFFF && LoadDrillWord(drill, word, static_cast<std::uint16_t>(index)))
            CheckWord(drill, word);

    auto session = CreateQuickSession(drill, 3, drill_list::kLearn, 16, 1, 16, 9, 5, 88, 457, 419);
    if (session) {
        for (std::uint16_t row = 0; row < session->rowCount && row < 8; ++row) {
            session->rows[row].marks |= quick_mark::kKnown;
            // ToggleQuickSessionNote takes only the session, so currentRow is set first to pick
            // the row it works on.
            session->currentRow = row;
            ToggleQuickSessionNote(*session);
            LoadQuickSessionWord(*session, word, row);
        }
        SetQuickSessionList(*session, 1, drill_list::kReview);
        SetQuickSessionList(*session, 2, drill_list::kAllWords);
        // The session is freed before the last count check and SaveDrillState.
        FreeQuickSession(session);
    }
    CheckCounts(drill);
    SaveDrillState(drill);

    // Opened again and cleared.
    courseFile = testing::OpenStoredCourse(store, embedded);
    if (courseFile &&
        LoadDrillProgress(drill, *courseFile, DrillProgressLoad::kClear, clock, random) !=
            DrillLoadResult::kRefused)
        WalkList(drill, drill_list::kLearn, random);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const bool embedded : {false, true})
        Exercise(std::make_shared<testing::StoredCourse>(bytes), embedded);
    return 0;
}
