// Drill words: the window of records (where it starts, what it reads from the
// file on far jumps and back), damaged records, the notes sub-block, and the
// quiz's wrong choices when the drill has few words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/course/drill_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using testing::kSomeMinute;
using testing::NumberedDrill;
using testing::StoredCourse;
using testing::StoredDrill;

std::u16string Headword(std::size_t i) { return u"word" + testing::Number16(i); }

// 3000 words of about 100 bytes with room for a few hundred in the window.
class DrillWindowTest : public ::testing::Test {
protected:
    DrillWindowTest() : stored(testing::BuildDrill(NumberedDrill(3000), qelgen::Layout::Plain, 30000)) {
        EXPECT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    }

    // Loads a word and checks it; returns the reads of the file it took.
    std::vector<StoredCourse::Read> LoadReading(std::uint16_t index) {
        const std::size_t before = stored.store->reads.size();
        DrillWord word;
        EXPECT_TRUE(LoadDrillWord(stored.drill, word, index)) << index;
        EXPECT_EQ(word.headword, Headword(index));
        EXPECT_EQ(word.index, index);
        const auto& reads = stored.store->reads;
        return {reads.begin() + static_cast<std::ptrdiff_t>(before), reads.end()};
    }
    std::size_t LoadCounting(std::uint16_t index) { return LoadReading(index).size(); }

    std::uint64_t RecordAt(std::size_t word) const {
        return stored.image.At("record_" + std::to_string(word));
    }
    std::uint64_t RecordEnd(std::size_t word) const {
        return stored.image.At("record_" + std::to_string(word) + "_end");
    }

    // The reads of a jump that walked from word from's record to the window's
    // new first word: the two-byte length of each record on the way, in
    // order, then the window in one read from its first record.
    void ExpectWalkedFrom(std::size_t from, const std::vector<StoredCourse::Read>& reads) const {
        const std::size_t first = stored.drill.window.first;
        ASSERT_LE(from, first);
        ASSERT_EQ(reads.size(), first - from + 1) << "from word " << from << " to word " << first;
        for (std::size_t k = 0; k + 1 < reads.size(); ++k) {
            EXPECT_EQ(reads[k].at, RecordAt(from + k)) << "read " << k;
            EXPECT_EQ(reads[k].size, 2u) << "read " << k;
        }
        EXPECT_EQ(reads.back().at, RecordAt(first));
        EXPECT_GE(reads.back().size, RecordEnd(stored.drill.window.last) - RecordAt(first));
    }
    StoredDrill stored;
};

TEST_F(DrillWindowTest, StartsFifteenWordsBeforeAndKeepsSixtyBeforeTheEnd) {
    const struct {
        std::uint16_t index;
        std::uint16_t first;
    } cases[] = {{2500, 2485}, {10, 0}, {15, 0}, {16, 1}, {2999, 2940}, {2960, 2940}, {0, 0}};
    for (const auto& c : cases) {
        stored.drill.window.first = kEmptyDrillWindow;  // force a reload
        LoadCounting(c.index);
        EXPECT_EQ(stored.drill.window.first, c.first) << c.index;
        EXPECT_GE(stored.drill.window.last, std::min(2999, c.index + 100)) << c.index;
    }
}

// Inside the window nothing is read; a jump forward walks the lengths from
// the window's own records, a jump back below it from the first word.
TEST_F(DrillWindowTest, FarJumpsReadOnlyTheLengthsTheyMustWalk) {
    LoadCounting(2500);
    const DrillWindow at2500 = stored.drill.window;
    EXPECT_EQ(LoadCounting(2600), 0u);
    EXPECT_EQ(LoadCounting(at2500.last), 0u);
    {
        SCOPED_TRACE("forward past the window");
        const auto reads = LoadReading(2999);
        ExpectWalkedFrom(at2500.last, reads);
    }
    {
        SCOPED_TRACE("back below the window");
        const auto reads = LoadReading(1500);
        ExpectWalkedFrom(0, reads);
    }
    {
        SCOPED_TRACE("forward to a start inside the window");
        const DrillWindow at1500 = stored.drill.window;
        const auto reads = LoadReading(static_cast<std::uint16_t>(at1500.last + 1));
        ASSERT_GT(stored.drill.window.first, at1500.first);
        ASSERT_LE(stored.drill.window.first, at1500.last);
        ExpectWalkedFrom(stored.drill.window.first, reads);
    }
}

// A damaged length ends the walk: the words behind it cannot be loaded, and
// nothing hangs.
struct DamagedLength {
    const char* name;
    std::uint16_t length;
};

class DrillDamagedLength : public ::testing::TestWithParam<DamagedLength> {};

TEST_P(DrillDamagedLength, EndsTheWordsBehindIt) {
    qelgen::Image image = testing::BuildDrill(NumberedDrill(100));
    qelgen::SetU16(image, "record_5", GetParam().length);
    StoredDrill stored(image);
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    DrillWord word;
    EXPECT_TRUE(LoadDrillWord(stored.drill, word, 4));
    EXPECT_EQ(word.headword, Headword(4));
    EXPECT_FALSE(LoadDrillWord(stored.drill, word, 10));
    EXPECT_FALSE(word.loaded);
    EXPECT_FALSE(LoadDrillWord(stored.drill, word, 90));  // a far walk over record 5
    EXPECT_TRUE(LoadDrillWord(stored.drill, word, 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillDamagedLength,
                         ::testing::Values(DamagedLength{"zero", 0}, DamagedLength{"below_the_head", 11},
                                           DamagedLength{"past_the_end", 0xFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrillWords, ARecordWhoseTextsOverrunItIsNotLoaded) {
    qelgen::Image image = testing::BuildDrill(NumberedDrill(10));
    qelgen::SetU8(image, "record_3", 200, 6);  // explanation characters
    StoredDrill stored(image);
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    DrillWord word;
    EXPECT_FALSE(LoadDrillWord(stored.drill, word, 3));
    EXPECT_TRUE(LoadDrillWord(stored.drill, word, 4));
}

TEST(DrillWords, EveryTextOfARecordComesBackAsWritten) {
    qelgen::DrillPlan plan = NumberedDrill(2);
    qelgen::DrillWordPlan& word = plan.words[1];
    word.headword = u"take";
    word.phonetic = {'t', 'e', 'I', 'k'};
    word.explanation = u"拿；取";
    word.example1 = u"Take it.";
    word.translation1 = u"拿着。";
    word.example2 = u"Take care.";
    word.translation2 = u"保重。";
    word.notes = u"take - took\ntaken";
    word.picture = 0;
    plan.pictures = {qelgen::Bytes{1, 2, 3}};
    StoredDrill stored(testing::BuildDrill(plan));
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    DrillWord loaded;
    ASSERT_TRUE(LoadDrillWord(stored.drill, loaded, 1));
    EXPECT_EQ(loaded.headword, u"take");
    EXPECT_EQ(loaded.phonetic, (std::vector<std::uint8_t>{'t', 'e', 'I', 'k'}));
    EXPECT_EQ(loaded.explanation, u"拿；取");
    EXPECT_EQ(loaded.example1, u"Take it.");
    EXPECT_EQ(loaded.translation1, u"拿着。");
    EXPECT_EQ(loaded.example2, u"Take care.");
    EXPECT_EQ(loaded.translation2, u"保重。");
    EXPECT_EQ(loaded.notes, u"take - took\ntaken");
    EXPECT_EQ(loaded.state, drill_word_state::kNew);
    EXPECT_EQ(loaded.picture, 0);
    ASSERT_EQ(stored.drill.pictures.size(), 1u);
    EXPECT_EQ(stored.drill.pictures[0].offset, stored.image.At("picture_0"));
    EXPECT_EQ(stored.drill.pictures[0].size, 3u);
}

TEST(DrillWords, ADrillOfOneWordLoadsIt) {
    StoredDrill stored(testing::BuildDrill(NumberedDrill(1)));
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    ASSERT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    DrillWord word;
    ASSERT_TRUE(AdvanceDrillWord(stored.drill, word, stored.random));
    EXPECT_EQ(word.headword, Headword(0));
}

// The notes count only from a sub-block that lies in the record behind the
// phonetic bytes, with characters inside the record.
struct NotesCase {
    const char* name;
    void (*damage)(qelgen::Image& image);
    const char16_t* notes;
};

const NotesCase kNotesCases[] = {
    {"as_written", [](qelgen::Image&) {}, u"line one\nline two"},
    {"count_past_the_record", [](qelgen::Image& image) { qelgen::SetU16(image, "notes_1", 0x7FFF, 4); },
     u""},
    {"negative_count", [](qelgen::Image& image) { qelgen::SetU16(image, "notes_1", 0xFFFE, 4); }, u""},
    {"count_of_fewer", [](qelgen::Image& image) { qelgen::SetU16(image, "notes_1", 4, 4); }, u"line"},
    {"wrong_tag", [](qelgen::Image& image) { qelgen::SetU8(image, "notes_1", 'X', 2); }, u""},
    {"head_longer_than_the_rest", [](qelgen::Image& image) { qelgen::SetU8(image, "notes_1", 0x7F); },
     u""},
    // The record ends where the sub-block's count would begin.
    {"record_ends_inside_the_sub_block",
     [](qelgen::Image& image) {
         const std::size_t length = image.At("notes_1") + 6 - image.At("record_1");
         qelgen::SetU16(image, "record_1", static_cast<std::uint16_t>(length));
     },
     u""},
};

class DrillNotes : public ::testing::TestWithParam<NotesCase> {};

TEST_P(DrillNotes, ComeOnlyFromASubBlockInsideTheRecord) {
    qelgen::DrillPlan plan = NumberedDrill(3);
    plan.words[1].notes = u"line one\nline two";
    qelgen::Image image = testing::BuildDrill(plan);
    GetParam().damage(image);
    StoredDrill stored(image);
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    DrillWord word;
    ASSERT_TRUE(LoadDrillWord(stored.drill, word, 1));
    EXPECT_EQ(word.notes, GetParam().notes);
    EXPECT_EQ(word.headword, Headword(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillNotes, ::testing::ValuesIn(kNotesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The quiz word is the only word of the learn list; the others of the window
// (its last one excepted) may be drawn as wrong choices.
struct ChoiceCase {
    const char* name;
    std::size_t words;
    std::uint16_t chosen;
    std::uint8_t counter;
    std::uint8_t choices;
};

const ChoiceCase kChoiceCases[] = {
    {"one_word", 1, 0, 3, 0},
    {"two_words_the_first_chosen", 2, 0, 3, 0},
    {"two_words_the_last_chosen", 2, 1, 3, 1},
    {"three_words", 3, 0, 4, 1},
    {"three_words_the_last_chosen", 3, 2, 3, 2},
    {"four_words", 4, 1, 4, 2},
    {"five_words", 5, 0, 3, 3},
    {"five_words_the_last_chosen", 5, 4, 4, 3},
    {"many_words", 200, 100, 3, 3},
};

class DrillQuizChoices : public ::testing::TestWithParam<ChoiceCase> {};

// A drill whose only learn word, chosen, stands at counter.
qelgen::Image QuizDrill(std::size_t words, std::uint16_t chosen, std::uint8_t counter) {
    qelgen::DrillPlan plan = NumberedDrill(words);
    for (auto& word : plan.words) word.state = 0x00;
    plan.words[chosen].state = static_cast<std::uint8_t>(0x10 | counter);
    return testing::BuildDrill(plan);
}

// The quiz word of the learn list, its choices drawn after seeding.
DrillWord QuizWord(StoredDrill& stored, std::uint32_t seed) {
    stored.drill.currentList = drill_list::kNone;
    EXPECT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    SeedPseudoRandom(stored.random, seed);
    DrillWord word;
    EXPECT_TRUE(AdvanceDrillWord(stored.drill, word, stored.random));
    return word;
}

TEST_P(DrillQuizChoices, AreDistinctOtherWordsAndNeverHang) {
    const ChoiceCase& c = GetParam();
    StoredDrill stored(QuizDrill(c.words, c.chosen, c.counter));
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const DrillWord word = QuizWord(stored, seed);
        ASSERT_EQ(word.index, c.chosen);
        ASSERT_EQ(word.choiceCount, c.choices) << seed;
        std::set<std::u16string> seen;
        for (std::uint8_t i = 0; i < word.choiceCount; ++i) {
            const std::u16string& choice = word.choices[i];
            EXPECT_TRUE(seen.insert(choice).second) << seed;
            const std::u16string prefix = c.counter == 3 ? u"解释" : u"word";
            ASSERT_TRUE(choice.starts_with(prefix));
            const std::size_t other = std::stoul(std::string(choice.begin() + prefix.size(), choice.end()));
            EXPECT_NE(other, c.chosen);
            EXPECT_LT(other, stored.drill.window.last);
        }
    }
}

TEST(DrillQuizChoicesDamaged, ADamagedWordGivesNoChoiceAndUsesUpItsDraw) {
    qelgen::Image image = QuizDrill(7, 0, 3);
    for (const char* record : {"record_1", "record_2", "record_3", "record_4"})
        qelgen::SetU8(image, record, 250, 6);  // explanations longer than the record
    StoredDrill stored(image);
    ASSERT_EQ(stored.Load(kSomeMinute), DrillLoadResult::kLoaded);
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const DrillWord word = QuizWord(stored, seed);
        for (std::uint8_t i = 0; i < word.choiceCount; ++i) EXPECT_EQ(word.choices[i], u"解释5");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillQuizChoices, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
