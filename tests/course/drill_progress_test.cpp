// The drill's progress in the file: first load and clearing, the review
// schedule (also with the clock set back), saving, write order and write
// failures, refusals of drills that do not fit, and close-and-reopen round
// trips in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "course/course_header.h"
#include "tests/course/drill_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using testing::kSomeMinute;
using testing::NumberedDrill;
using testing::StoredDrill;
using namespace drill_word_state;

TEST(DrillProgress, AFirstLoadMakesEveryWordNewAndDeclaresTheProgressAfterWritingIt) {
    // Built with false, the drill's flag byte at drill_flags + 1 reads 0, as the failed-clear
    // cases see it stay, so this Load is a first load.
    qelgen::DrillPlan plan = NumberedDrill(5, false);
    plan.startMinute = 77;
    plan.positions = {1, 2, 3, 4};
    for (auto& word : plan.words) {
        // These stale states and review words must all be overwritten by the clear, just as start
        // minute 77 must give way to the load minute.
        word.state = 0x61;
        word.review = 0x1234;
    }
    StoredDrill stored(testing::BuildDrill(plan));

    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);

    EXPECT_EQ(stored.drill.learnCount, 5);
    EXPECT_EQ(stored.drill.reviewCount, 0);
    EXPECT_EQ(stored.drill.notesCount, 0);
    EXPECT_EQ(stored.drill.currentList, drill_list::kNone);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stored.FileState(i), kNew) << i;
        EXPECT_EQ(stored.FileReview(i), 0u) << i;
        EXPECT_EQ(stored.drill.states[i], kNew) << i;
    }
    const auto& bytes = stored.store->bytes;
    const std::size_t progress = stored.image.At("progress");
    // The progress opens with the start minute, little-endian. The last byte is cast so that
    // shifting a value of 0x80 or more by 24 does not overflow int.
    EXPECT_EQ(bytes[progress] | bytes[progress + 1] << 8 | bytes[progress + 2] << 16 |
                  static_cast<std::uint32_t>(bytes[progress + 3]) << 24,
              kSomeMinute);
    const std::size_t flags = stored.image.At("drill_flags");
    // 0x80 in the second flag byte is what declares the progress written.
    EXPECT_EQ(bytes[flags + 1], 0x80);
    // The positions stay; the cleared progress went first, whole, then the flag.
    EXPECT_EQ(bytes[stored.image.At("drill_state")], 1);
    // There are two writes, in order, and two syncs. The first write is the whole progress: 4
    // bytes of start minute and 5 per word, 29 bytes for five words. The second is the flag.
    ASSERT_EQ(stored.store->writes.size(), 2u);
    EXPECT_EQ(stored.store->writes[0].at, progress);
    EXPECT_EQ(stored.store->writes[0].size, 4u + 5 * 5);
    EXPECT_EQ(stored.store->writes[1].at, flags);
    EXPECT_EQ(stored.store->syncs, 2u);
}

// A clear that does not reach the file never leaves the flag declaring it.
TEST(DrillProgress, AClearThatFallsShortLeavesTheDrillUninitialised) {
    // 29 is exactly the size of the progress, so the last case writes all of it and fails only at
    // the flag. 0 and 10 fail inside the progress itself.
    for (const std::size_t writable : {std::size_t{0}, std::size_t{10}, std::size_t{29}}) {
        StoredDrill stored(testing::BuildDrill(NumberedDrill(5, false)));
        stored.store->writableBytes = writable;
        EXPECT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kNotSaved) << writable;
        EXPECT_EQ(stored.store->bytes[stored.image.At("drill_flags") + 1], 0) << writable;
        EXPECT_EQ(stored.drill.learnCount, 5) << writable;  // the drill goes on in memory
    }
}

// Whichever of the clear's writes fails, the flag declaring the progress is
// not written, even when the writes after the failing one would succeed.
TEST(DrillProgress, AClearWhoseKthWriteFailsLeavesTheDrillUninitialised) {
    // The clear makes two writes, so 1 fails the progress write and 2 fails the flag write itself.
    for (const std::size_t failing : {std::size_t{1}, std::size_t{2}}) {
        StoredDrill stored(testing::BuildDrill(NumberedDrill(5, false)));
        stored.store->failingWrite = failing;
        EXPECT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kNotSaved) << failing;
        EXPECT_EQ(stored.store->bytes[stored.image.At("drill_flags") + 1], 0) << failing;
    }
}

TEST(DrillProgress, ClearingAskedForResetsAnInitialisedDrill) {
    qelgen::DrillPlan plan = NumberedDrill(3);
    // This gives the word a note and a stamped review word, so the clear has something to reset.
    plan.words[1].state = 0x20;
    plan.words[1].review = 100 << 4;
    StoredDrill stored(testing::BuildDrill(plan));
    // kClear resets the drill even though its progress is already declared, and the load minute
    // becomes the new start minute.
    ASSERT_EQ(stored.Load(kSomeMinute + 5, DrillProgressLoad::kClear), DrillLoadResult::kLoaded);
    EXPECT_EQ(stored.FileState(1), kNew);
    EXPECT_EQ(stored.FileReview(1), 0u);
    EXPECT_EQ(stored.drill.startMinute, kSomeMinute + 5);
    EXPECT_EQ(stored.drill.notesCount, 0);
    EXPECT_EQ(stored.drill.learnCount, 3);
}

// One learned word at a start minute S: its review word and state after a
// load at S + elapsed minutes.
struct ScheduleCase {
    const char* name;
    std::uint8_t state;
    // Minutes in review words count from the start minute, so base 100 means 100 minutes after
    // kStart.
    std::uint32_t review;
    std::int64_t elapsed;  // minutes from the start minute to the load
    std::uint32_t reviewAfter;
    std::uint8_t stateAfter;
};

class DrillSchedule : public ::testing::TestWithParam<ScheduleCase> {};

// Packs a review word with the base minute in the upper bits and the stage in the low four bits,
// so Review(100, 1) is 1601.
constexpr std::uint32_t Review(std::uint32_t base, std::uint32_t stage) { return base << 4 | stage; }

// Measured from the base minute, the cases show these due times: stage 0 at 20 minutes, stage 1 at
// 481, stage 2 at 1441 and stage 5 at 43201; stage 6 never comes due. A due word goes up one stage
// and gains 0x40 in place of its counter. In the missed-stages case the load is 500 minutes past
// base 100, so the base moves to 580, twenty minutes before the load. New words, already-due
// words, never-learned words and loads before the start are left as they are.
const ScheduleCase kScheduleCases[] = {
    {"learned_at_100_due_20_minutes_later", 0x00, Review(100, 0), 120, Review(100, 1), 0x41},
    {"stage_0_not_due_after_19_minutes", 0x00, Review(100, 0), 119, Review(100, 0), 0x00},
    {"stage_1_not_due_after_480_minutes", 0x00, Review(100, 1), 580, Review(100, 1), 0x00},
    {"stage_1_due_after_481_minutes", 0x00, Review(100, 1), 581, Review(100, 2), 0x41},
    {"missed_stages_move_the_base_to_20_before_the_load", 0x00, Review(100, 0), 600,
     Review(580, 1), 0x41},
    {"stage_5_goes_to_6", 0x00, Review(100, 5), 100 + 43201, Review(100, 6), 0x41},
    {"stage_6_is_never_due", 0x00, Review(100, 6), 100 + 4000000, Review(100, 6), 0x00},
    {"never_learned_is_never_due", 0x00, 0, 100000, 0, 0x00},
    {"a_note_stays_a_note_when_due", 0x23, Review(100, 2), 100 + 1441, Review(100, 3), 0x61},
    {"new_words_are_not_scheduled", 0x10, Review(100, 0), 1000, Review(100, 0), 0x10},
    {"a_due_word_stays_due", 0x42, Review(100, 1), 100000, Review(100, 1), 0x42},
    {"clock_set_back_before_the_start", 0x00, Review(100, 0), -500, Review(100, 0), 0x00},
    {"clock_set_back_a_minute", 0x00, Review(1, 0), -1, Review(1, 0), 0x00},
};

TEST_P(DrillSchedule, MarksDueWordsInTheFileWithTheirReviewWords) {
    const ScheduleCase& c = GetParam();
    // kStart is large enough that adding the negative elapsed values still gives a valid unsigned
    // minute.
    constexpr std::uint32_t kStart = 200000000;
    qelgen::DrillPlan plan = NumberedDrill(3);
    plan.startMinute = kStart;
    plan.words[1].state = c.state;
    plan.words[1].review = c.review;
    StoredDrill stored(testing::BuildDrill(plan));

    ASSERT_EQ(stored.Load(static_cast<std::uint32_t>(kStart + c.elapsed)), DrillLoadResult::kLoaded);

    EXPECT_EQ(stored.FileReview(1), c.reviewAfter);
    EXPECT_EQ(stored.FileState(1), c.stateAfter);
    EXPECT_EQ(stored.drill.states[1], c.stateAfter);
    // reviewCount follows the due bit, so the already-due 0x42 word counts as well.
    EXPECT_EQ(stored.drill.reviewCount, (c.stateAfter & kDue) ? 1 : 0);
    EXPECT_EQ(stored.drill.startMinute, kStart);
    // Only a word made due now is written, in one record with its state.
    const bool madeDue = c.stateAfter != c.state;
    EXPECT_EQ(stored.store->writes.size(), madeDue ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillSchedule, ::testing::ValuesIn(kScheduleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrillProgress, DueMarksAndTheirReviewWordsGoToTheFileInOneWrite) {
    qelgen::DrillPlan plan = NumberedDrill(4);
    plan.startMinute = 1000;
    plan.words[0].state = 0x00;
    plan.words[0].review = Review(1, 0);
    plan.words[2].state = 0x00;
    plan.words[2].review = Review(2, 0);
    StoredDrill stored(testing::BuildDrill(plan));
    // A hundred minutes after the start, both words are past their 20-minute stage 0 interval.
    ASSERT_EQ(stored.Load(1000 + 100), DrillLoadResult::kLoaded);

    ASSERT_EQ(stored.store->writes.size(), 1u);
    EXPECT_EQ(stored.store->writes[0].at, stored.image.At("states"));
    // The write runs from the start of the states: 4 state bytes for the four words, then review
    // words up to word 2, the last one made due. Word 3's review word is left out.
    EXPECT_EQ(stored.store->writes[0].size, 4u + 4 * 3);  // the states, review words 0 to 2
    EXPECT_EQ(stored.FileState(0), 0x41);
    EXPECT_EQ(stored.FileState(2), 0x41);
    // The stage goes from 0 to 1, and base 2 is kept.
    EXPECT_EQ(stored.FileReview(2), Review(2, 1));
    EXPECT_EQ(stored.store->syncs, 1u);
}

TEST(DrillProgress, AFailedDueWriteIsReportedAndTheDrillGoesOn) {
    qelgen::DrillPlan plan = NumberedDrill(2);
    plan.words[0].state = 0x00;
    plan.words[0].review = Review(1, 0);
    StoredDrill stored(testing::BuildDrill(plan));
    // Three bytes cannot hold the due write, so Load reports kNotSaved while the due word stays
    // counted in memory.
    stored.store->writableBytes = 3;
    EXPECT_EQ(stored.Load(500), DrillLoadResult::kNotSaved);
    EXPECT_EQ(stored.drill.reviewCount, 1);
}

// Saving: the list positions, the states, and words learned since loading
// stamped with the load's base minute, written with their states.
TEST(DrillProgress, SavingStampsLearnedWordsWithTheirStatesAndClosesTheFile) {
    qelgen::DrillPlan plan = NumberedDrill(4);
    plan.startMinute = 1000;
    StoredDrill stored(testing::BuildDrill(plan));
    ASSERT_EQ(stored.Load(1000 + 30), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    // Words 0 and 2 are finished, while word 1 is only seen, which leaves it at 0x11.
    RecordDrillAnswer(stored.drill, 0, drill_answer::kSeen);
    RecordDrillAnswer(stored.drill, 0, drill_answer::kFinished);
    RecordDrillAnswer(stored.drill, 2, drill_answer::kSeen);
    RecordDrillAnswer(stored.drill, 2, drill_answer::kFinished);
    RecordDrillAnswer(stored.drill, 1, drill_answer::kSeen);
    stored.drill.state.savedPositions = {9, 8, 7, 6};

    EXPECT_TRUE(SaveDrillState(stored.drill));

    EXPECT_FALSE(IsCourseFileOpen(stored.courseFile.get()));
    EXPECT_EQ(stored.FileState(0), 0x00);
    // Base 30 is the load minute, 1030, less the start minute, 1000.
    EXPECT_EQ(stored.FileReview(0), Review(30, 0));
    EXPECT_EQ(stored.FileState(1), 0x11);
    // Word 1 is unfinished, so its state is saved but it gets no stamp.
    EXPECT_EQ(stored.FileReview(1), 0u);
    EXPECT_EQ(stored.FileReview(2), Review(30, 0));
    EXPECT_EQ(stored.FileReview(3), 0u);
    // The first saved position lands in the first byte of the drill state block.
    EXPECT_EQ(stored.store->bytes[stored.image.At("drill_state")], 9);
    const auto& writes = stored.store->writes;
    ASSERT_EQ(writes.size(), 2u);
    // The first write carries the positions. The second carries the states and review words 0 to
    // 2, the same span as for due marks.
    EXPECT_EQ(writes[1].at, stored.image.At("states"));
    EXPECT_EQ(writes[1].size, 4u + 4 * 3);
    // Saving again with no file open does nothing.
    EXPECT_TRUE(SaveDrillState(stored.drill));
    EXPECT_EQ(writes.size(), 2u);
}

TEST(DrillProgress, AWordLearnedInTheLoadMinuteGetsBaseMinuteOne) {
    qelgen::DrillPlan plan = NumberedDrill(2);
    plan.startMinute = 1000;
    StoredDrill stored(testing::BuildDrill(plan));
    ASSERT_EQ(stored.Load(1000), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    RecordDrillAnswer(stored.drill, 1, drill_answer::kSeen);
    RecordDrillAnswer(stored.drill, 1, drill_answer::kFinished);
    EXPECT_TRUE(SaveDrillState(stored.drill));
    // Learned at elapsed minute 0, the word gets base 1 rather than 0, because review word 0
    // stands for never learned; Review(1, 0) is 16.
    EXPECT_EQ(stored.FileReview(1), Review(1, 0));
}

// With the clock behind the start minute nothing is stamped: the word keeps
// review word 0 and is stamped at a later save with a sound clock.
TEST(DrillProgress, TheClockSetBackStampsNothingUntilItIsRight) {
    qelgen::DrillPlan plan = NumberedDrill(2);
    plan.startMinute = 100000;
    StoredDrill stored(testing::BuildDrill(plan));
    ASSERT_EQ(stored.Load(100000 - 60), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    RecordDrillAnswer(stored.drill, 0, drill_answer::kSeen);
    RecordDrillAnswer(stored.drill, 0, drill_answer::kFinished);
    EXPECT_TRUE(SaveDrillState(stored.drill));
    EXPECT_EQ(stored.FileState(0), 0x00);
    // The finished word is saved as 0x00 but keeps review word 0, which is never due.
    EXPECT_EQ(stored.FileReview(0), 0u);

    stored.Reopen();
    ASSERT_EQ(stored.Load(100000 + 45), DrillLoadResult::kLoaded);
    // With review word still 0, the word does not come due after reopening.
    EXPECT_EQ(stored.drill.reviewCount, 0);
    EXPECT_TRUE(SaveDrillState(stored.drill));
    // This save, with the clock 45 minutes past the start, stamps the word that the earlier save
    // left unstamped.
    EXPECT_EQ(stored.FileReview(0), Review(45, 0));
}

TEST(DrillProgress, ASaveThatFallsShortIsReported) {
    StoredDrill stored(testing::BuildDrill(NumberedDrill(3)));
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    stored.store->writableBytes = 8;  // the positions only
    // With room for the positions only, the states write fails and the save reports it, and the
    // file is closed all the same.
    EXPECT_FALSE(SaveDrillState(stored.drill));
    EXPECT_FALSE(IsCourseFileOpen(stored.courseFile.get()));
}

// Learned, noted and due words come back from the file after closing and
// opening again, in either layout.
class DrillRoundTrip : public ::testing::TestWithParam<qelgen::Layout> {};

TEST_P(DrillRoundTrip, ProgressSurvivesClosingAndOpening) {
    const bool embedded = GetParam() == qelgen::Layout::Embedded;
    StoredDrill stored(testing::BuildDrill(NumberedDrill(30, false), GetParam()), embedded);
    ASSERT_TRUE(stored.courseFile);
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    DrillWord word;
    std::vector<std::uint16_t> finished;
    // Takes the first three offered words and finishes each one with seen and then finished.
    for (int i = 0; i < 3 && AdvanceDrillWord(stored.drill, word, stored.random); ++i) {
        RecordDrillAnswer(stored.drill, word.index, drill_answer::kSeen);
        RecordDrillAnswer(stored.drill, word.index, drill_answer::kFinished);
        finished.push_back(word.index);
    }
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_TRUE(AddDrillNote(stored.drill, 7));
    stored.drill.state.savedPositions[1] = 12;
    ASSERT_TRUE(SaveDrillState(stored.drill));

    stored.Reopen();
    // Learned in the minute of the clear: base minute 1, due 20 minutes on.
    ASSERT_EQ(stored.Load(kSomeMinute + 21), DrillLoadResult::kLoaded);
    // Of the 30 words, 27 remain to learn, and the three finished ones have all come due. The one
    // note and the learn list's saved position, 12, come back from the file.
    EXPECT_EQ(stored.drill.learnCount, 27);
    EXPECT_EQ(stored.drill.reviewCount, 3);
    EXPECT_EQ(stored.drill.notesCount, 1);
    EXPECT_EQ(stored.drill.state.savedPositions[1], 12);
    for (const std::uint16_t index : finished) EXPECT_EQ(stored.drill.states[index], 0x41) << index;
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kReview));
    ASSERT_TRUE(AdvanceDrillWord(stored.drill, word, stored.random));
    // The review list offers the lowest due index first here, and the word's text is read back
    // from the reopened file.
    EXPECT_EQ(word.index, *std::min_element(finished.begin(), finished.end()));
    EXPECT_EQ(word.headword, u"word" + testing::Number16(word.index));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrillRoundTrip,
                         ::testing::Values(qelgen::Layout::Plain, qelgen::Layout::Embedded),
                         [](const auto& info) {
                             return info.param == qelgen::Layout::Plain ? "plain" : "embedded";
                         });

// Drills whose counts or offsets do not fit the file or the work area are
// refused before anything is read into memory or written.
struct RefusalCase {
    const char* name;
    void (*damage)(qelgen::Image& image);
    // workSize, when set, is passed to the builder as the size of the work area.
    std::optional<std::uint32_t> workSize;
};

const RefusalCase kRefusalCases[] = {
    {"words_beyond_the_work_area", [](qelgen::Image&) {}, 400},
    {"word_count_beyond_the_progress",
     [](qelgen::Image& image) { qelgen::SetU16(image, "word_count", 0xFFFF); }, std::nullopt},
    {"pictures_beyond_the_file",
     [](qelgen::Image& image) { qelgen::SetU16(image, "drill_flags", 0x7FFF); }, std::nullopt},
    {"progress_past_the_end",
     [](qelgen::Image& image) {
         // Writing the file's size at byte 16 of the drill state block places the progress at the
         // very end.
         qelgen::SetU32(image, "drill_state", static_cast<std::uint32_t>(image.bytes.size()), 16);
     },
     std::nullopt},
    // The progress holds 4 bytes and 5 a word: room for one word fewer is refused.
    {"progress_one_word_short",
     [](qelgen::Image& image) {
         // Forty words need 4 + 5 * 40 = 204 bytes, but the offset leaves only 199 before the end
         // of the file.
         const auto room = static_cast<std::uint32_t>(4 + 5 * (40 - 1));
         qelgen::SetU32(image, "drill_state", static_cast<std::uint32_t>(image.bytes.size()) - room, 16);
     },
     std::nullopt},
    {"records_past_the_end",
     [](qelgen::Image& image) { qelgen::SetU32(image, "drill_state", 0xFFFFFFF0, 20); }, std::nullopt},
    {"state_block_cut_short",
     [](qelgen::Image& image) { qelgen::Truncate(image, image.At("drill_state") + 20); }, std::nullopt},
};

class DrillRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DrillRefusal, IsRefusedWithNothingWritten) {
    const RefusalCase& c = GetParam();
    qelgen::Image image = testing::BuildDrill(NumberedDrill(40, false), qelgen::Layout::Plain, c.workSize);
    c.damage(image);
    StoredDrill stored(image);
    ASSERT_TRUE(stored.courseFile);
    EXPECT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kRefused);
    // Nothing is written during the refused load.
    EXPECT_TRUE(stored.store->writes.empty());
    DrillWord word;
    EXPECT_FALSE(SelectDrillList(stored.drill, drill_list::kLearn));
    EXPECT_FALSE(LoadDrillWord(stored.drill, word, 0));
    // A refused drill has nothing to save, so saving returns true and writes nothing, while
    // selecting a list and loading a word both fail.
    EXPECT_TRUE(SaveDrillState(stored.drill));
    EXPECT_TRUE(stored.store->writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
