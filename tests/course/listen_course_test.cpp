/*
 * Tests the listening-course reader against coursewares built by the qelgen tools. It covers
 * loading the state block and chapter table, moving between sentences, and decoding a sentence's
 * texts, notes, picture and timed words. It also covers refusing or emptying damaged files, and
 * saving the current-sentence number on close. Most tests build the twelve-sentence plan from
 * TwelveSentences into an image and load it through ListenInMemory, whose memory file counts reads
 * and takes no writes. The round trip goes through a test device instead, so the file's bytes can
 * be compared before and after each close. The cloze cases at the end test HideClozeWords on its
 * own.
 */
#include "course/listening/listen_course.h"

#include <gtest/gtest.h>

#include <string>

#include "course/listening/cloze.h"
#include "tests/course/course_fixtures.h"
#include "tests/ui/image_fixtures.h"
#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/listen_builder.h"

namespace vane {
namespace {

using qelgen::Layout;
using qelgen::ListenCoursePlan;
using qelgen::ListenSentencePlan;
using testing::CoursewareOnDevice;
using testing::FixtureContainer;

// Widens each ASCII digit to one char16_t, e.g. 11 becomes u"11", so numbers can be spliced into
// the UTF-16 texts.
std::u16string Number(std::size_t n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

// Twelve sentences 2 s apart from 12.3 s on, each with its number in both
// texts; even ones with two note lines, every third with a picture; timed
// words on the translation's two halves.
ListenCoursePlan TwelveSentences() {
    ListenCoursePlan course;
    // Sentence 3 is stored as current, so a fresh load opens on it rather than on sentence 0.
    course.currentSentence = 3;
    course.timedWords = true;
    for (std::size_t i = 0; i < 12; ++i) {
        ListenSentencePlan s;
        // Starts are in tenths of a second: 123 + 20 * i gives 123 for sentence 0 and 343 for
        // sentence 11.
        s.startTenths = static_cast<std::uint16_t>(123 + 20 * i);
        s.text = u"Sentence " + Number(i) + u" is here.";
        s.translation = u"第" + Number(i) + u"句话";
        if (i % 2 == 0) s.notes = {u"note one", u"note " + Number(i)};
        // Sentences 0, 3, 6 and 9 get pictures 0 to 3, so sentence 6 shows picture 2.
        if (i % 3 == 0) s.picture = static_cast<std::uint16_t>(i / 3);
        // Fields are first unit, length, duration in ms and start in ms. The first word covers the
        // translation's first unit and the second the rest, e.g. units 1 to 3 of sentence 6's
        // four-unit translation, or 1 to 4 of sentence 10's five-unit one.
        s.timedWords = {{0, 1, 400, 12300}, {1, static_cast<std::uint8_t>(s.translation.size() - 1), 600, 12700}};
        course.sentences.push_back(s);
    }
    // The second chapter begins at sentence 6.
    course.chapters = {{u"abc", 0}, {u"defgh", 6}};
    // Picture 1 is one byte long, which the round trip checks through ListenPicture.
    course.pictures = {qelgen::Bytes{1, 2, 3}, qelgen::Bytes{4}, qelgen::Bytes{5, 6}, qelgen::Bytes{7}};
    return course;
}

// Runs the round trip once per container layout.
class ListenRoundTrip : public ::testing::TestWithParam<Layout> {};

TEST_P(ListenRoundTrip, ReadsWhatWasWrittenAndSavesOnlyTheChangedSentence) {
    testing::TestDevice device;
    CoursewareOnDevice file(device, qelgen::BuildListenCourse(FixtureContainer(GetParam()), TwelveSentences()),
                            GetParam());
    // Snapshot taken before any close, against which both closes are compared.
    const std::vector<std::uint8_t> written = file.Bytes();
    ListenCourse course;
    ASSERT_TRUE(LoadListenCourse(*file.Open(), course));
    EXPECT_EQ(course.sentence.index, 3);
    EXPECT_EQ(course.sentence.text, u"Sentence 3 is here.");
    EXPECT_EQ(course.state.chapterCount, 2);
    EXPECT_EQ(ListenChapterTitle(course, 0), u"abc");
    EXPECT_EQ(ListenChapterTitle(course, 1), u"defgh");
    EXPECT_EQ(ListenChapterStart(course, 1), 6);
    ASSERT_TRUE(ListenPicture(course, 1));
    EXPECT_EQ(ListenPicture(course, 1)->size, 1u);

    // Unchanged: closing writes nothing.
    EXPECT_TRUE(CloseListenCourse(course));
    EXPECT_EQ(file.Bytes(), written);

    ASSERT_TRUE(LoadListenCourse(*file.Open(), course));
    // The detour through sentence 10 must leave no trace in the saved bytes.
    ASSERT_TRUE(LoadSentence(course, 10));
    ASSERT_TRUE(LoadSentence(course, 4));
    EXPECT_EQ(course.sentence.translation, u"第4句话");
    EXPECT_TRUE(CloseListenCourse(course));
    const std::vector<std::uint8_t> saved = file.Bytes();
    // Saving rewrites in place, so the file keeps its size.
    ASSERT_EQ(saved.size(), written.size());
    EXPECT_EQ(testing::ChangedBytes(written, saved).size(), 1u);  // 3 -> 4: the low byte

    // Reopening starts at the saved sentence 4.
    ASSERT_TRUE(LoadListenCourse(*file.Open(), course));
    EXPECT_EQ(course.sentence.index, 4);
    EXPECT_EQ(course.sentence.text, u"Sentence 4 is here.");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ListenRoundTrip, ::testing::Values(Layout::Plain, Layout::Embedded),
                         testing::LayoutName);

// A course in memory: writes fail, reads are counted.
struct ListenInMemory {
    explicit ListenInMemory(const qelgen::Image& image) {
        // The raw pointer is taken before the memory file is moved into LoadCourseFile, so tests
        // can still read its readCount afterwards.
        auto memory = std::make_unique<fixtures::MemoryFile>(image.bytes);
        file = memory.get();
        // false loads the file as not embedded. The && skips LoadListenCourse when LoadCourseFile
        // does not return kCourseLoaded, leaving loaded false.
        loaded = LoadCourseFile(std::move(memory), false, courseFile, AllocateHeapBlock) == kCourseLoaded &&
                 LoadListenCourse(*courseFile, course);
    }
    // Builds the plan into a Plain-layout image first.
    explicit ListenInMemory(const ListenCoursePlan& plan)
        : ListenInMemory(qelgen::BuildListenCourse(FixtureContainer(Layout::Plain), plan)) {}

    fixtures::MemoryFile* file = nullptr;
    std::unique_ptr<CourseFile> courseFile;
    ListenCourse course;
    bool loaded = false;
};

TEST(ListenTimes, StartsAreTenthsAndTheLastSentenceRunsToTheEnd) {
    ListenInMemory m(TwelveSentences());
    ASSERT_TRUE(m.loaded);
    AudioRange range;
    // Sentence 0 runs from 123 tenths = 12300 ms to sentence 1's start, 143 tenths = 14300 ms.
    ASSERT_TRUE(GetSentenceTimes(m.course, 0, range));
    EXPECT_EQ(range, (AudioRange{12300, 14300}));
    ASSERT_TRUE(GetSentenceTimes(m.course, 11, range));
    // Sentence 11 starts at 343 tenths and, having no successor, runs to kToAudioEnd.
    EXPECT_EQ(range, (AudioRange{34300, kToAudioEnd}));
    // Index 12 is one past the last sentence and is refused.
    EXPECT_FALSE(GetSentenceTimes(m.course, 12, range));
    ASSERT_TRUE(LoadSentence(m.course, 11));
    EXPECT_EQ(m.course.sentence.startTenths, 343);
    // The last sentence's next start is the value 0xFFFF rather than a real time.
    EXPECT_EQ(m.course.sentence.nextStartTenths, 0xFFFF);
}

TEST(ListenNavigation, EachMoveReadsOneRecordWhicheverTheDirection) {
    ListenInMemory m(TwelveSentences());
    ASSERT_TRUE(m.loaded);
    // Forward, backward, to both ends and back into the middle: each move must cost exactly one
    // read, whatever its distance or direction.
    for (const std::uint32_t target : {10u, 4u, 10u, 0u, 11u, 5u}) {
        const std::size_t reads = m.file->readCount;
        ASSERT_TRUE(LoadSentence(m.course, target));
        EXPECT_EQ(m.file->readCount - reads, 1u) << target;
        EXPECT_EQ(m.course.sentence.text, u"Sentence " + Number(target) + u" is here.");
    }
    const std::size_t reads = m.file->readCount;
    // Asking again for the current sentence succeeds without a read. Asking for 12 fails and keeps
    // sentence 5, also without a read.
    EXPECT_TRUE(LoadSentence(m.course, 5));  // already current
    EXPECT_FALSE(LoadSentence(m.course, 12));
    EXPECT_EQ(m.course.sentence.index, 5);
    EXPECT_EQ(m.file->readCount, reads);
}

// One StepSentence call: the sentence to start from, the step kind, whether it should move, and
// where the sentence must end up.
struct StepCase {
    const char* name;
    std::uint32_t from;
    // A sentence_step constant, or any other int to test refusal.
    int how;
    bool moves;
    std::uint16_t to;
};

// Lets gtest print a case by its name.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class ListenSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ListenSteps, MoveOrRefuseAtTheEnds) {
    const StepCase& c = GetParam();
    ListenInMemory m(TwelveSentences());
    ASSERT_TRUE(m.loaded);
    ASSERT_TRUE(LoadSentence(m.course, c.from));
    // When StepSentence returns false, the current sentence must stay where it was.
    EXPECT_EQ(StepSentence(m.course, c.how), c.moves);
    EXPECT_EQ(m.course.sentence.index, c.to);
}

// Each end refuses a step past it. kFirst or kLast on the sentence already there counts as no
// move. The int 3 is passed as a step kind and must be refused with sentence 4 kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenSteps,
    ::testing::Values(StepCase{"next", 4, sentence_step::kNext, true, 5},
                      StepCase{"next_at_last", 11, sentence_step::kNext, false, 11},
                      StepCase{"previous", 4, sentence_step::kPrevious, true, 3},
                      StepCase{"previous_at_first", 0, sentence_step::kPrevious, false, 0},
                      StepCase{"first", 7, sentence_step::kFirst, true, 0},
                      StepCase{"first_at_first", 0, sentence_step::kFirst, false, 0},
                      StepCase{"last", 2, sentence_step::kLast, true, 11},
                      StepCase{"last_at_last", 11, sentence_step::kLast, false, 11},
                      StepCase{"unknown", 4, 3, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListenRecord, NotesItemsPictureAndTimedWordsComeFromTheirPlaces) {
    ListenInMemory m(TwelveSentences());
    ASSERT_TRUE(m.loaded);
    ASSERT_TRUE(LoadSentence(m.course, 6));
    const ListenSentence& s = m.course.sentence;
    // The two note lines come as one string, "note one" then "note 6", with noteLines holding each
    // line's length: 8 and 6.
    EXPECT_EQ(s.notes, u"note onenote 6");
    EXPECT_EQ(std::vector<std::uint8_t>(s.noteLines.begin(), s.noteLines.end()),
              (std::vector<std::uint8_t>{8, 6}));
    // The plan gives no items, so none are read.
    EXPECT_TRUE(s.items.empty());
    EXPECT_EQ(s.picture, 2);
    EXPECT_FALSE(s.damaged);
    ASSERT_EQ(s.timedWords.size(), 2u);
    // Without timedWordsInText1 the timed words index the translation.
    EXPECT_EQ(TimedText(m.course), u"第6句话");
    EXPECT_EQ(s.timedWords[1].first, 1);
    // The second word starts at unit 1 and runs 3 units, to the end of the four-unit translation.
    EXPECT_EQ(s.timedWords[1].length, 3);
    EXPECT_EQ(s.timedWords[1].durationMs, 600u);
    EXPECT_EQ(s.timedWords[1].startMs, 12700u);

    TextPainter painter;
    testing::UseMetricFont(painter);
    // Sets each word's width to that of its slice of the timed text in the metric font.
    MeasureTimedWords(m.course, painter);
    EXPECT_EQ(s.timedWords[0].width, testing::MetricTextWidth(u"第"));
    EXPECT_EQ(s.timedWords[1].width, testing::MetricTextWidth(u"6句话"));
}

TEST(ListenRecord, TimedWordsIndexTheSentenceOnlyWithTheWholeFlagsByte) {
    ListenCoursePlan plan = TwelveSentences();
    plan.timedWordsInText1 = true;
    ListenInMemory m(plan);
    ASSERT_TRUE(m.loaded);
    EXPECT_EQ(TimedText(m.course), u"Sentence 3 is here.");

    qelgen::Image image = qelgen::BuildListenCourse(FixtureContainer(Layout::Plain), plan);
    // With 0x31 the timed words stay, but since the byte is not exactly 0x11 they index the
    // translation again.
    qelgen::SetU8(image, "flags", 0x31);  // timed words, but not exactly 0x11
    ListenInMemory other(image);
    ASSERT_TRUE(other.loaded);
    EXPECT_EQ(TimedText(other.course), u"第3句话");
}

TEST(ListenRecord, TimedWordsOutsideTheirTextOrPayloadAreLeftOut) {
    ListenCoursePlan plan = TwelveSentences();
    // Against sentence 3's four-unit translation, 0 + 2 and 2 + 2 fit, while 3 + 2 = 5 runs past
    // it and is dropped.
    plan.sentences[3].timedWords = {{0, 2, 1, 1}, {3, 2, 1, 1}, {2, 2, 1, 1}};  // text of 4
    qelgen::Image image = qelgen::BuildListenCourse(FixtureContainer(Layout::Plain), plan);
    // A tag that does not match gives no timed words at all.
    qelgen::Image wrongTag = image;
    // Byte 1 of the block marked timed_4 becomes 'X', so that block's tag no longer matches.
    qelgen::SetU8(wrongTag, "timed_4", 'X', 1);
    ListenInMemory m(image);
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.course.sentence.timedWords.size(), 2u);
    // The kept entries are the first and third, so the second kept one starts at 2.
    EXPECT_EQ(m.course.sentence.timedWords[1].first, 2);
    // An entry count beyond the payload: only the entries there.
    qelgen::Image counted = image;
    // Byte 4 of the timed_3 block, the entry count, becomes 200 while only three entries follow.
    qelgen::SetU8(counted, "timed_3", 200, 4);
    ListenInMemory c(counted);
    ASSERT_TRUE(c.loaded);
    // Of the three entries present, the one past the text is still dropped, leaving two.
    EXPECT_EQ(c.course.sentence.timedWords.size(), 2u);

    ListenInMemory w(wrongTag);
    ASSERT_TRUE(w.loaded);
    ASSERT_TRUE(LoadSentence(w.course, 4));
    // A bad tag drops only the timed words; the sentence text still loads.
    EXPECT_TRUE(w.course.sentence.timedWords.empty());
    EXPECT_EQ(w.course.sentence.text, u"Sentence 4 is here.");
}

// One damage applied to a built image, with whether the course must still load.
struct ListenDamageCase {
    const char* name;
    std::function<void(qelgen::Image&)> damage;
    bool loads;
};

void PrintTo(const ListenDamageCase& c, std::ostream* out) { *out << c.name; }

class ListenDamage : public ::testing::TestWithParam<ListenDamageCase> {};

// A damaged course is refused, or its damaged sentence shows empty, without
// a read outside the file or the work area.
TEST_P(ListenDamage, IsRefusedOrShownEmpty) {
    qelgen::Image image = qelgen::BuildListenCourse(FixtureContainer(Layout::Plain, 3, 4096), TwelveSentences());
    GetParam().damage(image);
    ListenInMemory m(image);
    // Damage to the index or state block refuses the whole course; damage to a record must still
    // let the course load.
    ASSERT_EQ(m.loaded, GetParam().loads);
    if (!m.loaded) return;
    // Every sentence must still load, and its three strings together stay within 3 × 255 = 765
    // code units.
    for (std::uint32_t i = 0; i < m.course.state.sentenceCount; ++i) {
        ASSERT_TRUE(LoadSentence(m.course, i));
        const ListenSentence& s = m.course.sentence;
        EXPECT_LE(s.text.size() + s.translation.size() + s.notes.size(), 255u * 3);
    }
}

// The first seven cases damage the index or state block and must be refused. They set an index
// size of 40, below its tables, or 0xFFFF, beyond the work area, or cut the file at the chapter
// table. Others set a chapter count of 200, a chapter table at 0x4000 or a sentence count of 900,
// or cut three bytes before the index. The last four damage sentence records and must load.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenDamage,
    ::testing::Values(
        ListenDamageCase{"index_smaller_than_its_tables", [](qelgen::Image& i) { qelgen::SetU16(i, "index_size", 40); }, false},
        ListenDamageCase{"index_beyond_the_work_area", [](qelgen::Image& i) { qelgen::SetU16(i, "index_size", 0xFFFF); }, false},
        ListenDamageCase{"index_beyond_the_file", [](qelgen::Image& i) { qelgen::Truncate(i, i.At("chapter_table")); }, false},
        ListenDamageCase{"more_chapters_than_the_index_holds", [](qelgen::Image& i) { qelgen::SetU8(i, "chapter_count", 200); }, false},
        ListenDamageCase{"chapter_titles_beyond_the_index", [](qelgen::Image& i) { qelgen::SetU16(i, "chapter_table", 0x4000); }, false},
        ListenDamageCase{"sentence_count_beyond_the_index", [](qelgen::Image& i) { qelgen::SetU16(i, "sentence_count", 900); }, false},
        ListenDamageCase{"state_block_cut", [](qelgen::Image& i) { qelgen::Truncate(i, i.At("index") - 3); }, false},
        ListenDamageCase{"text_counts_beyond_the_record", [](qelgen::Image& i) { qelgen::SetU8(i, "record_5", 250); }, true},
        ListenDamageCase{"record_longer_than_the_buffer", [](qelgen::Image& i) { qelgen::SetU16(i, "entry_5", 0xFFFF, 2); }, true},
        ListenDamageCase{"records_cut", [](qelgen::Image& i) { qelgen::Truncate(i, i.At("record_7")); }, true},
        ListenDamageCase{"note_lines_beyond_the_record", [](qelgen::Image& i) { qelgen::SetU8(i, "record_2", 255, 2); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListenDamage, ADamagedRecordShowsAnEmptySentenceWithItsTimes) {
    qelgen::Image image = qelgen::BuildListenCourse(FixtureContainer(Layout::Plain), TwelveSentences());
    qelgen::SetU16(image, "record_5", 0x7000, 8);  // notes of 0x7000 characters
    ListenInMemory m(image);
    ASSERT_TRUE(m.loaded);
    ASSERT_TRUE(LoadSentence(m.course, 5));
    // The record is marked damaged and shown empty, with no picture.
    EXPECT_TRUE(m.course.sentence.damaged);
    EXPECT_TRUE(m.course.sentence.text.empty());
    EXPECT_EQ(m.course.sentence.picture, kNoPicture);
    // Its start still comes from the index: 123 + 20 * 5 = 223 tenths.
    EXPECT_EQ(m.course.sentence.startTenths, 223);
    ASSERT_TRUE(StepSentence(m.course, sentence_step::kNext));
    // The damage stays in record 5: the next step reads sentence 6 whole.
    EXPECT_EQ(m.course.sentence.text, u"Sentence 6 is here.");
}

TEST(ListenState, AStoredSentenceOutOfRangeStartsAtZeroAndIsNotRewritten) {
    ListenCoursePlan plan = TwelveSentences();
    // Both values lie beyond the twelve sentences.
    plan.currentSentence = 40;
    plan.chapters[1].firstSentence = 70;
    ListenInMemory m(plan);
    ASSERT_TRUE(m.loaded);
    // A stored sentence of 40 falls back to 0 on load.
    EXPECT_EQ(m.course.sentence.index, 0);
    // A chapter start of 70 is reported as 11.
    EXPECT_EQ(ListenChapterStart(m.course, 1), 11);  // the last sentence
    EXPECT_TRUE(CloseListenCourse(m.course));        // nothing to write
}

TEST(ListenState, AFailedWriteIsReportedAndNotCountedAsSaved) {
    ListenInMemory m(TwelveSentences());  // a file that takes no writes
    ASSERT_TRUE(m.loaded);
    ASSERT_TRUE(LoadSentence(m.course, 8));
    // Moving from 3 to 8 needs a save, which this file refuses, so closing reports failure.
    EXPECT_FALSE(CloseListenCourse(m.course));
    EXPECT_TRUE(m.course.writeFailed);
    // savedSentence keeps 3, the value still on the file, not the 8 that failed to be written.
    EXPECT_EQ(m.course.savedSentence, 3);
    // The course file is closed even though the write failed.
    EXPECT_FALSE(IsCourseFileOpen(m.courseFile.get()));
}

TEST(ListenState, ACourseWithoutSentencesLoadsNone) {
    // An empty plan builds a course with no sentences.
    ListenInMemory m(ListenCoursePlan{});
    ASSERT_TRUE(m.loaded);
    // With nothing to load the index is kNoSentence: stepping and loading fail, and closing still
    // succeeds.
    EXPECT_EQ(m.course.sentence.index, kNoSentence);
    EXPECT_FALSE(StepSentence(m.course, sentence_step::kNext));
    EXPECT_FALSE(LoadSentence(m.course, 0));
    EXPECT_TRUE(CloseListenCourse(m.course));
}

// One cloze input, the percent of words to hide, and the expected text.
struct ClozeCase {
    const char* name;
    std::u16string_view sentence;
    int percent;
    std::u16string_view shown;
};

void PrintTo(const ClozeCase& c, std::ostream* out) { *out << c.name; }

class Cloze : public ::testing::TestWithParam<ClozeCase> {};

TEST_P(Cloze, HidesTheLongestWords) {
    const ClozeCase& c = GetParam();
    // 512 units of scratch, more than any case here needs.
    std::array<char16_t, 512> buffer{};
    EXPECT_EQ(HideClozeWords(c.sentence, buffer, c.percent), c.shown);
}

// Hidden words become one underscore per character, so the spacing and length stay. Ties go to the
// earlier word: of ten two-letter words, 20 percent hides the first two. At 50 percent of four
// words, the two longest, aaaa then ccc, are hidden. The apostrophe belongs to its word, so don't
// becomes five underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cloze,
    ::testing::Values(
        ClozeCase{"twenty_percent_of_seven_words_is_one", u"a bb ccc dddd ee f gg", 20, u"a bb ccc ____ ee f gg"},
        ClozeCase{"ten_percent_of_two_words_is_none", u"hello world", 10, u"hello world"},
        ClozeCase{"ten_percent_of_five_words_is_still_one", u"one three five seven nine", 10, u"one _____ five seven nine"},
        ClozeCase{"the_earlier_of_equally_long_words_first", u"ab cd ef gh ij kl mn op qr st", 20, u"__ __ ef gh ij kl mn op qr st"},
        ClozeCase{"fifty_percent_takes_the_longest_in_turn", u"aaaa b ccc dd", 50, u"____ b ___ dd"},
        ClozeCase{"percent_zero_hides_nothing", u"a bb ccc dddd", 0, u"a bb ccc dddd"},
        ClozeCase{"an_apostrophe_belongs_to_its_word", u"don't go now", 10, u"_____ go now"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cloze, ReturnsTheSentenceItselfWhenNothingIsHidden) {
    std::array<char16_t, 16> buffer{};
    const std::u16string_view sentence = u"two words";
    // Hiding nothing returns a view onto the input itself, not onto the buffer.
    EXPECT_EQ(HideClozeWords(sentence, buffer, 30).data(), sentence.data());
    const std::u16string_view longer = u"more words than the buffer holds";
    // The 32-unit sentence does not fit the 16-unit buffer, so even at 50 percent the input comes
    // back unchanged.
    EXPECT_EQ(HideClozeWords(longer, buffer, 50).data(), longer.data());
}

}  // namespace
}  // namespace vane
