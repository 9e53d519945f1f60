// The study lists: answers, the next-word choice with a seeded generator,
// list switching and counts, notes, and the quick-memorise lists.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "course/drill/drill_quick_session.h"
#include "tests/course/drill_fixtures.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

using testing::kSomeMinute;
using testing::NumberedDrill;
using testing::StoredDrill;

// A drill whose words have the given states.
std::unique_ptr<StoredDrill> DrillWithStates(const std::vector<std::uint8_t>& states) {
    qelgen::DrillPlan plan = NumberedDrill(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        plan.words[i].state = states[i];
        // Words without the new bit get review word 16, which is base minute 1 and stage 0 under
        // the base << 4 | stage packing that the progress tests use. New words keep 0, the value
        // of a word never learned.
        plan.words[i].review = states[i] & drill_word_state::kNew ? 0 : 16;
    }
    auto stored = std::make_unique<StoredDrill>(testing::BuildDrill(plan));
    // Loaded at the start minute: nothing becomes due.
    EXPECT_EQ(stored->Load(0), DrillLoadResult::kLoaded);
    return stored;
}

// One answer case. A word starts at state in the given list and takes the answers in order. It
// must end at stateAfter, and finished says whether it left the list's pass.
struct AnswerCase {
    const char* name;
    std::uint8_t list;
    std::uint8_t state;
    std::vector<int> answers;
    std::uint8_t stateAfter;
    bool finished;
};

// The state byte as these cases use it: 0x10 is the new bit, 0x20 the note bit, 0x40 the due bit,
// and the low four bits a counter. From counter 0 any answer gives 1. Answer 2 adds one, and at 4
// it finishes. Answer 0 drops the counter to 0 and answer 1 to 1. Answer 3 finishes from 1, and it
// also finishes in the notes and review lists. Answer 10 above 0 changes nothing. A finished learn
// word becomes 0x00, and a finished note gets 0x08.
const AnswerCase kAnswerCases[] = {
    {"seen_then_right_four_times_finishes", drill_list::kLearn, 0x10, {10, 2, 2, 2, 2}, 0x00, true},
    {"seen_then_right_three_times_reaches_four", drill_list::kLearn, 0x10, {10, 2, 2, 2}, 0x14, false},
    {"any_first_answer_only_makes_it_one", drill_list::kLearn, 0x10, {3}, 0x11, false},
    {"finished_at_once", drill_list::kLearn, 0x11, {3}, 0x00, true},
    {"did_not_know_goes_back_to_zero", drill_list::kLearn, 0x13, {0}, 0x10, false},
    {"after_zero_any_answer_makes_one", drill_list::kLearn, 0x13, {0, 2}, 0x11, false},
    {"start_again_at_one", drill_list::kLearn, 0x14, {1}, 0x11, false},
    {"right_at_four_finishes", drill_list::kLearn, 0x14, {2}, 0x00, true},
    {"seen_changes_nothing_above_zero", drill_list::kLearn, 0x12, {10}, 0x12, false},
    {"a_finished_note_stays_a_note_marked_for_the_pass", drill_list::kNotes, 0x32, {3}, 0x38, true},
    {"a_finished_review_word_keeps_only_its_note", drill_list::kReview, 0x61, {3}, 0x20, true},
};

class DrillAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DrillAnswers, MoveTheWordsCounterAndFinishIt) {
    const AnswerCase& c = GetParam();
    // All three words share the state, so the selected list holds three. Only word 1 is answered,
    // by index, without AdvanceDrillWord.
    auto stored = DrillWithStates({c.state, c.state, c.state});
    ASSERT_TRUE(SelectDrillList(stored->drill, c.list));
    // This is read after selecting, since selecting sets the pass. A finished word takes exactly
    // one off it, and any other answer takes none.
    const std::uint16_t left = stored->drill.leftInPass;
    for (const int answer : c.answers) RecordDrillAnswer(stored->drill, 1, answer);
    EXPECT_EQ(stored->drill.states[1], c.stateAfter);
    EXPECT_EQ(stored->drill.leftInPass, left - (c.finished ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The words the learner is shown, answering each with answer.
std::vector<std::uint16_t> Shown(StoredDrill& stored, std::uint32_t seed, int count, int answer) {
    // Seeding first makes the sequence depend only on seed and the drill's state. Each shown word
    // is answered before the next draw, so the answers steer what comes next. The loop stops
    // early, returning fewer than count, once AdvanceDrillWord offers nothing.
    SeedPseudoRandom(stored.random, seed);
    std::vector<std::uint16_t> shown;
    DrillWord word;
    for (int i = 0; i < count && AdvanceDrillWord(stored.drill, word, stored.random); ++i) {
        shown.push_back(word.index);
        RecordDrillAnswer(stored.drill, word.index, answer);
    }
    return shown;
}

TEST(DrillNextWord, NewWordsComeInOrderWhileFewArePending) {
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        StoredDrill stored(testing::BuildDrill(NumberedDrill(100)));
        ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
        ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
        // The start-again answer leaves every shown word unfinished, so pending words pile up as
        // new ones are taken.
        const auto shown = Shown(stored, seed, 6, drill_answer::kStartAgain);
        ASSERT_EQ(shown.size(), 6u);
        // Four in a row at most, then one word of the gap.
        EXPECT_EQ(std::vector<std::uint16_t>(shown.begin(), shown.begin() + 5),
                  (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
        // Below 4 rules out both word 4, just shown, and any new word from 5 on, for every one of
        // the thirty seeds.
        EXPECT_LT(shown[5], 4) << seed;
    }
}

TEST(DrillNextWord, WithTwentyShownButUnfinishedWordsOnlyTheyComeBack) {
    StoredDrill stored(testing::BuildDrill(NumberedDrill(100)));
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    stored.drill.cursor = 19;  // words 0 to 19 shown
    stored.drill.takeCursorWord = false;
    const auto shown = Shown(stored, 7, 300, drill_answer::kStartAgain);
    ASSERT_EQ(shown.size(), 300u);
    // The largest index staying below 20 shows that no new word came in during 300 draws while
    // twenty were pending. More than ten distinct words shows that the draws range over the
    // pending words rather than repeating one or two.
    const std::set<std::uint16_t> distinct(shown.begin(), shown.end());
    EXPECT_LT(*distinct.rbegin(), 20);
    EXPECT_GT(distinct.size(), 10u);
}

TEST(DrillNextWord, TheSameSeedGivesTheSameWords) {
    const auto run = [](std::uint32_t seed) {
        StoredDrill stored(testing::BuildDrill(NumberedDrill(80)));
        EXPECT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
        EXPECT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
        return Shown(stored, seed, 400, drill_answer::kRight);
    };
    const auto first = run(12345);
    EXPECT_EQ(first, run(12345));
    // Two different seeds are expected to give different sequences over 400 draws.
    EXPECT_NE(first, run(54321));
    // Answered right every time, every word is learned in the end.
    EXPECT_EQ(std::set<std::uint16_t>(first.begin(), first.end()).size(), 80u);
}

TEST(DrillNextWord, AFinishedWordIsNeverOfferedAgain) {
    auto stored = DrillWithStates({0x10});
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kLearn));
    DrillWord word;
    ASSERT_TRUE(AdvanceDrillWord(stored->drill, word, stored->random));
    // The word is answered by index: seen, then finished, takes the only word out of the learn
    // list.
    RecordDrillAnswer(stored->drill, 0, drill_answer::kSeen);
    RecordDrillAnswer(stored->drill, 0, drill_answer::kFinished);
    EXPECT_FALSE(AdvanceDrillWord(stored->drill, word, stored->random));
    // A failed advance leaves word marked as not loaded, so a caller can tell that nothing was
    // offered.
    EXPECT_FALSE(word.loaded);
}

TEST(DrillLists, ANotesListWithoutNotesIsCurrentButEmpty) {
    auto stored = DrillWithStates({0x10, 0x10});
    // Selecting the empty notes list fails, yet it still makes that list current with an empty
    // pass.
    EXPECT_FALSE(SelectDrillList(stored->drill, drill_list::kNotes));
    EXPECT_EQ(stored->drill.currentList, drill_list::kNotes);
    EXPECT_EQ(stored->drill.leftInPass, 0);
    // Selecting kAllWords through SelectDrillList fails here and leaves the notes list current.
    EXPECT_FALSE(SelectDrillList(stored->drill, drill_list::kAllWords));
    EXPECT_EQ(stored->drill.currentList, drill_list::kNotes);
}

TEST(DrillLists, LeavingAListKeepsWhatIsLeftOfItsPassAsItsCount) {
    auto stored = DrillWithStates({0x10, 0x10, 0x10, 0x41, 0x41});
    EXPECT_EQ(stored->drill.learnCount, 3);
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kLearn));
    RecordDrillAnswer(stored->drill, 1, drill_answer::kSeen);
    RecordDrillAnswer(stored->drill, 1, drill_answer::kFinished);
    // The stored learn count still says 3 while the learn list is current. The finished word comes
    // off only when the list is left, which the next select shows by dropping it to 2.
    EXPECT_EQ(GetDrillListCounts(stored->drill), (std::array<std::uint16_t, 2>{3, 2}));
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kReview));
    EXPECT_EQ(stored->drill.learnCount, 2);
    EXPECT_EQ(GetDrillListCounts(stored->drill), (std::array<std::uint16_t, 2>{2, 2}));
}

TEST(DrillLists, AReviewListThatIsDoneHasNoReviewCount) {
    auto stored = DrillWithStates({0x10, 0x41});
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kReview));
    DrillWord word;
    ASSERT_TRUE(AdvanceDrillWord(stored->drill, word, stored->random));
    EXPECT_EQ(word.index, 1);
    RecordDrillAnswer(stored->drill, 1, drill_answer::kFinished);
    EXPECT_FALSE(AdvanceDrillWord(stored->drill, word, stored->random));
    // Finishing the last review word zeroes reviewCount at once, without leaving the list.
    EXPECT_EQ(stored->drill.reviewCount, 0);
}

TEST(DrillLists, NotesAreAddedOnceAndRemovedFromTheNotesPass) {
    auto stored = DrillWithStates({0x10, 0x30, 0x10});
    EXPECT_EQ(stored->drill.notesCount, 1);
    EXPECT_TRUE(AddDrillNote(stored->drill, 0));
    // A second add of the same word is refused, and notesCount stays at 2.
    EXPECT_FALSE(AddDrillNote(stored->drill, 0));
    EXPECT_EQ(stored->drill.notesCount, 2);
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kNotes));
    EXPECT_EQ(stored->drill.leftInPass, 2);
    EXPECT_TRUE(RemoveDrillNote(stored->drill, 1));
    // Removing the note clears the note bit and sets 0x08 while keeping the new bit, so 0x30
    // becomes 0x18. It also takes the word off the notes pass and the count. A second remove is
    // refused.
    EXPECT_FALSE(RemoveDrillNote(stored->drill, 1));
    EXPECT_EQ(stored->drill.states[1], 0x18);
    EXPECT_EQ(stored->drill.leftInPass, 1);
    EXPECT_EQ(stored->drill.notesCount, 1);
    EXPECT_FALSE(AddDrillNote(stored->drill, 3));  // no such word
}

std::unique_ptr<QuickSession> Quick(StoredDrill& stored, std::uint8_t list) {
    // Every quick session here uses the same numeric arguments; only the drill and the list
    // change.
    return CreateQuickSession(stored.drill, 3, list, 16, 1, 16, 9, 5, 88, 457, 85);
}

TEST(DrillQuickSession, KnownMarksLeaveTheListWhenAnotherIsShown) {
    auto stored = DrillWithStates({0x10, 0x30, 0x10, 0x41, 0x10, 0x61});
    auto session = Quick(*stored, drill_list::kLearn);
    ASSERT_TRUE(session);
    // The learn list's rows are the four words with the new bit: 0, 1, 2 and 4. A row's marks copy
    // the word's state byte, so word 1 shows 0x30.
    ASSERT_EQ(session->rowCount, 4);
    EXPECT_EQ(session->rows[1].word, 1);
    EXPECT_EQ(session->rows[1].marks, 0x30);
    // Marking rows known does not touch the drill yet; the marks are applied when another list is
    // shown.
    session->rows[1].marks |= quick_mark::kKnown;
    session->rows[2].marks |= quick_mark::kKnown;

    SetQuickSessionList(*session, 3, drill_list::kReview);
    // Switching applies the marks. Both words leave the learn list, so learnCount drops from 4 to
    // 2. Word 1 keeps only its note bit, 0x20, and word 2 becomes 0x00. The new rows are the two
    // due words, 3 and 5.
    EXPECT_EQ(stored->drill.learnCount, 2);
    EXPECT_EQ(stored->drill.states[1], 0x20);
    EXPECT_EQ(stored->drill.states[2], 0x00);
    ASSERT_EQ(session->rowCount, 2);
    EXPECT_EQ(session->rows[0].word, 3);
    EXPECT_EQ(session->rows[1].word, 5);
}

TEST(DrillQuickSession, RowsOpenAtTheListsSavedPositionAndKeepItWhenFreed) {
    // Even words are new and odd words learned, so the learn list has twenty rows holding words 0,
    // 2, 4 and so on.
    std::vector<std::uint8_t> states(40, 0x00);
    for (std::size_t i = 0; i < states.size(); i += 2) states[i] = 0x10;
    auto stored = DrillWithStates(states);
    // Entry 0 is the all-words list's saved word and entry 1 the learn list's, as the two openings
    // below show.
    stored->drill.state.savedPositions = {30, 7, 0, 0};
    auto session = Quick(*stored, drill_list::kLearn);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->rowCount, 20);
    EXPECT_EQ(session->rowList.lineCount, 20u);
    EXPECT_EQ(session->rowList.linesPerPage, 5);
    EXPECT_EQ(session->rowList.firstVisibleLine, 4u);  // word 8, the first at or after 7
    SetQuickSessionList(*session, 1, drill_list::kAllWords);
    EXPECT_EQ(session->rowCount, 40);
    // In the all-words list row and word coincide, so saved word 30 opens at row 30.
    EXPECT_EQ(session->rowList.firstVisibleLine, 30u);
    ScrollBy(session->rowList, -4);
    DrillWord word;
    // After scrolling back four lines, the view starts at row 26, and loading that row gives word
    // 26. Asking for 40, one past the last row, gives no row.
    const QuickRow* row = LoadQuickSessionWord(*session, word, 26);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(word.headword, u"word26");
    EXPECT_EQ(LoadQuickSessionWord(*session, word, 40), nullptr);

    // Selecting the learn list just before freeing shows what freeing does. It makes the session's
    // list, all words, current again and stores the view's first word, 26, as that list's
    // position. It also nulls the pointer.
    ASSERT_TRUE(SelectDrillList(stored->drill, drill_list::kLearn));
    FreeQuickSession(session);
    EXPECT_FALSE(session);
    EXPECT_EQ(stored->drill.state.savedPositions[0], 26);
    EXPECT_EQ(stored->drill.currentList, drill_list::kAllWords);
    EXPECT_TRUE(SelectDrillList(stored->drill, drill_list::kLearn));
    EXPECT_EQ(stored->drill.currentList, drill_list::kLearn);
}

TEST(DrillQuickSession, TogglingANoteChangesTheWordAndItsRow) {
    auto stored = DrillWithStates({0x10, 0x10});
    auto session = Quick(*stored, drill_list::kAllWords);
    ASSERT_TRUE(session);
    // currentRow is set directly so that the toggle acts on word 1.
    session->currentRow = 1;
    ToggleQuickSessionNote(*session);
    // The toggle flips the note bit 0x20 in both the drill's state and the row's marks and keeps
    // notesCount in step. A second toggle undoes all three.
    EXPECT_EQ(stored->drill.states[1], 0x30);
    EXPECT_EQ(session->rows[1].marks, 0x30);
    EXPECT_EQ(stored->drill.notesCount, 1);
    ToggleQuickSessionNote(*session);
    EXPECT_EQ(stored->drill.states[1], 0x10);
    EXPECT_EQ(stored->drill.notesCount, 0);
}

}  // namespace
}  // namespace vane
