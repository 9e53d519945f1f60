/*
 * Tests text courses that qelgen builds from plans and a test device opens: saving and restoring
 * places and bookmarks, content modes, sentence audio ranges, bookmark editing, tables of
 * contents, and refusal of damaged images. Most tests build an image from ThreeChapters or an
 * altered copy, wrap it in OpenTextCourse, call Load, then open chapters; Open and the bookmark
 * calls expect Load to have run first. Byte-level checks find fields through the image's named
 * offsets (image.At) and compare snapshots with ChangedBytes. The parameterized suites run one
 * body over several container forms or over several ways of damaging an image.
 */
#include "course/text/text_course.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/little_endian.h"
#include "course/text/text_chapter.h"
#include "tests/course/text_course_fixtures.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using qelgen::Layout;
using qelgen::TextCoursePlan;
using testing::FixtureContainer;
using testing::LongChapter;
using testing::OpenTextCourse;
using testing::SentenceChapter;

// Two sentence chapters (the second with audio), a long text, and two
// folders holding them.
TextCoursePlan ThreeChapters() {
    // Load returns this saved chapter, so a fresh image of this plan loads as 1.
    TextCoursePlan course;
    course.currentChapter = 1;
    // Levels name folder indexes: "Part A" sits in folder 0 ("Unit one"), chapter 0 in folder 1
    // ("Part A") and chapter 1 in folder 0.
    course.folders = {{u"Unit one", qelgen::kTopLevel}, {u"Part A", 0}};
    // Chapter 0 has 20 sentences and chapter 1 has 12 with audio ranges 1000 * i to 1000 * i +
    // 900; the long chapter holds 30 paragraphs.
    course.chapters = {SentenceChapter(u"First", 0, 20), SentenceChapter(u"Second", 1, 12, true),
                       LongChapter(u"Long", testing::Paragraphs(30))};
    course.chapters[0].level = 1;
    course.chapters[1].level = 0;
    // One bookmark at character 40 of chapter 2; tests that add bookmarks see it as bookmark 0 and
    // theirs from index 1 on.
    course.bookmarks = {{2, 40}};
    return course;
}

// The layout and encoding byte go to FixtureContainer; the name labels the instance.
struct CourseForm {
    const char* name;
    Layout layout;
    std::uint8_t encoding;
};

// gtest prints a parameter with this, so failures show the form's name.
void PrintTo(const CourseForm& c, std::ostream* out) { *out << c.name; }

class TextRoundTrip : public ::testing::TestWithParam<CourseForm> {};

// Places, bookmarks and the current chapter survive closing and reopening;
// the file changes only where a chapter is left and at close.
TEST_P(TextRoundTrip, RestoresPlacesBookmarksAndTheCurrentChapter) {
    const CourseForm& form = GetParam();
    const qelgen::Image image =
        qelgen::BuildTextCourse(FixtureContainer(form.layout, form.encoding), ThreeChapters());
    OpenTextCourse t(image, form.layout);
    // The flag is set before the chapter opens so that the chapter is typeset with it.
    t.view.layout.flags = layout_flags::kInterleaved;
    // A snapshot taken before any change, so that the bytes written on leaving chapter 0 can be
    // told apart.
    const std::vector<std::uint8_t> written = t.file.Bytes();

    ASSERT_EQ(t.Load(), 1);
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(CurrentChapterTitle(t.course), u"First");
    EXPECT_EQ(t.TopLine().substr(0, 9), u"Caf\u00E9 0.0 ");
    // Scrolling makes the place non-zero, as asserted below, so a place that was never saved
    // cannot match by chance.
    ScrollBy(t.view.layout, 7);
    const TextPosition place0 = t.Top();
    const std::u16string line0 = t.TopLine();
    ASSERT_NE(place0 & kPositionChars, 0u);
    // With the cursor on row 2, the bookmark and the position read with the true flag both come
    // from that row.
    t.view.layout.cursorRow = 2;
    ASSERT_TRUE(AddBookmark(t.course, t.view.layout));
    const TextPosition marked = CurrentTextPosition(t.course, t.view.layout, true);

    // Leaving chapter 0 may write only its 4-byte place word; the bookmark is not written yet.
    ASSERT_TRUE(t.Open(1));
    const std::vector<std::uint8_t> left = t.file.Bytes();
    for (const std::size_t at : testing::ChangedBytes(written, left)) {
        EXPECT_GE(at, image.At("chapter_0"));
        EXPECT_LT(at, image.At("chapter_0") + 4);
    }
    ScrollBy(t.view.layout, 3);
    const std::u16string line1 = t.TopLine();
    ASSERT_TRUE(t.Close());
    for (const std::size_t at : testing::ChangedBytes(left, t.file.Bytes())) {
        // At close, only the state block between "body" and the chapter records and chapter 1's
        // place word may change.
        const bool inState = at >= image.At("body") && at < image.At("chapter_records");
        const bool inRecord1 = at >= image.At("chapter_1") && at < image.At("chapter_1") + 4;
        EXPECT_TRUE(inState || inRecord1) << at;
    }

    // The reload reads the bytes the close left: chapter 1 is current again, and bookmark 1 is the
    // one added in chapter 0.
    ASSERT_EQ(t.Load(), 1);
    ASSERT_EQ(t.course.state.bookmarkCount, 2);
    EXPECT_EQ(t.course.state.bookmarkChapters[1], 0);
    EXPECT_EQ(t.course.state.bookmarkPositions[1], marked);
    // Chapter 1 is opened first, so reopening chapter 0 reads its place from the file and not from
    // the open layout.
    ASSERT_TRUE(t.Open(1));
    EXPECT_EQ(t.TopLine(), line1);
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(t.Top(), place0);
    EXPECT_EQ(t.TopLine(), line0);
}

// Two layouts times two encoding bytes; the lambda turns each form's name into the test name.
INSTANTIATE_TEST_SUITE_P(Forms, TextRoundTrip,
                         ::testing::Values(CourseForm{"plain_utf16", Layout::Plain, 0x03},
                                           CourseForm{"embedded_utf16", Layout::Embedded, 0x03},
                                           CourseForm{"plain_8bit", Layout::Plain, 0x02},
                                           CourseForm{"embedded_8bit", Layout::Embedded, 0x82}),
                         [](const auto& info) { return std::string(info.param.name); });

// Because the test shares the store with the file, it can turn writes off and on and read the
// bytes.
TEST(TextCourse, AFailedWriteIsReportedAndTriedAgainAtClose) {
    using Store = testing::WritableMemoryFile::Store;
    const qelgen::Image image = qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), ThreeChapters());
    testing::MetricLayout view;
    const auto store = std::make_shared<Store>(Store{image.bytes});
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<testing::WritableMemoryFile>(store), false, courseFile,
                             AllocateHeapBlock),
              kCourseLoaded);
    TextCourse course;
    ASSERT_TRUE(LoadTextCourseState(*courseFile, course));
    ASSERT_TRUE(OpenChapter(course, 0, view.layout, &view.painter));
    ScrollBy(view.layout, 4);
    const TextPosition place = CurrentTextPosition(course, view.layout, false);
    // Writes now fail: leaving chapter 0 still opens chapter 1, but sets writeFailed and leaves
    // the bytes as built.
    store->failWrites = true;
    ASSERT_TRUE(OpenChapter(course, 1, view.layout, &view.painter));
    EXPECT_TRUE(course.writeFailed);
    EXPECT_EQ(store->bytes, image.bytes);

    // The place not saved goes at close, once the file takes writes again.
    store->failWrites = false;
    // Close writes the unsaved place as a little-endian word at chapter 0's record, records
    // current chapter 1, and closes the file.
    EXPECT_TRUE(CloseTextCourse(course, view.layout));
    EXPECT_FALSE(IsCourseFileOpen(courseFile.get()));
    EXPECT_EQ(ReadLe32(store->bytes, image.At("chapter_0")), place);
    EXPECT_EQ(store->bytes[image.At("current_chapter")], 1);
}

// With a fixtures::MemoryFile, close returns false and sets writeFailed, with no chapter ever
// opened.
TEST(TextCourse, ACloseThatCannotWriteSaysSo) {
    const qelgen::Image image = qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), ThreeChapters());
    testing::MetricLayout view;
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(image.bytes), false, courseFile,
                             AllocateHeapBlock),
              kCourseLoaded);
    TextCourse course;
    ASSERT_TRUE(LoadTextCourseState(*courseFile, course));
    EXPECT_FALSE(CloseTextCourse(course, view.layout));
    EXPECT_TRUE(course.writeFailed);
}

// A saved place of kText2Position alone is character 0 of text 2; in this layout it opens on the
// first line.
TEST(TextCourse, ASavedPlaceOfTheSecondTextOpensAtTheTop) {
    TextCoursePlan plan = ThreeChapters();
    plan.chapters[0].savedPosition = kText2Position;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(t.view.layout.firstVisibleLine, 0u);
}

// Both saved places lie past their texts' ends; each chapter opens with its last line at the top.
TEST(TextCourse, APlaceBeyondItsTextShowsTheTextsEnd) {
    TextCoursePlan plan = ThreeChapters();
    plan.chapters[0].savedPosition = 0x7FFFFFF0;
    plan.chapters[2].savedPosition = 0xFFFFFFF0;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(t.view.layout.firstVisibleLine, t.view.layout.lineCount - 1);
    ASSERT_TRUE(t.Open(2));
    EXPECT_EQ(t.view.layout.firstVisibleLine, t.view.layout.lineCount - 1);
    // The long chapter's window is marked as reaching the end of its text.
    EXPECT_TRUE(t.course.window.reachesEnd);
}

// For k below 10, each Sentence1 of chapter 0 has 33 characters and each Sentence2 has 11, so
// sentence 5 starts at 165 in text 1 and at 55 in text 2.
TEST(TextContentMode, FromBothToChineseShowsTheSameSentencesChineseStart) {
    using testing::SentenceStart;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), ThreeChapters()));
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    // The first line of sentence 5's foreign text at the top.
    ASSERT_TRUE(ShowTextPosition(t.course, t.view.layout, SentenceStart(0, 5, false) + 3, &t.view.painter));
    // The top line is the one holding position 168, and it starts at 165, the start of the
    // sentence.
    ASSERT_EQ(t.Top(), SentenceStart(0, 5, false));

    // Switching to Chinese puts text 2 of the same sentence at the top; asking again for the mode
    // already set returns false.
    ASSERT_TRUE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kChinese));
    EXPECT_TRUE(t.TopHolds(kText2Position | SentenceStart(0, 5, true)));
    EXPECT_FALSE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kChinese));
    const TextPosition chinese = t.Top();

    ASSERT_TRUE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kBoth));
    EXPECT_TRUE(t.TopHolds(chinese));
    // Back in the foreign text, the top may be sentence 4 or 5; either one is accepted.
    ASSERT_TRUE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kForeign));
    EXPECT_TRUE(t.TopHolds(SentenceStart(0, 4, false)) || t.TopHolds(SentenceStart(0, 5, false)));

    // A narrower view wraps again and keeps the place.
    const TextPosition before = t.Top();
    // A narrower width wraps the chapter again; RetypesetChapter keeps the place on the top line.
    t.view.layout.width = 80;
    RetypesetChapter(t.course, t.view.layout, &t.view.painter);
    EXPECT_TRUE(t.TopHolds(before));
}

TEST(TextContentMode, OneSentencePerLineEndsALineAfterEachSentenceInOneTextOnly) {
    TextCoursePlan plan;
    plan.chapters = {SentenceChapter(u"Short", 0, 0)};
    for (const char16_t* word : {u"Hi. ", u"Yes. ", u"No."}) plan.chapters[0].sentences.push_back({word, u"好"});
    // The three sentences are pushed after the chapter is made with none, so their texts are
    // exactly these words and carry no audio.
    plan.chapters[0].sentencePerLine = true;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(t.view.layout.lineCount, 3u);
    EXPECT_EQ(t.view.Line(1), u"Yes. ");
    ASSERT_TRUE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kBoth));
    EXPECT_EQ(t.view.layout.lineCount, 6u);  // each text on lines of its own, no extra breaks
}

// The audio chapter, typeset interleaved in the embedded layout.
TEST(TextAudio, TheCursorLinesSentenceGivesItsRange) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Embedded, 0x02), ThreeChapters()),
                     Layout::Embedded);
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(1));
    // Sentence2 of chapter 1 has 11 characters for k below 10, so text 2 of sentence 3 starts at
    // 33.
    const TextPosition third = kText2Position | testing::SentenceStart(1, 3, true);
    ASSERT_TRUE(ShowTextPosition(t.course, t.view.layout, third + 2, &t.view.painter));
    ASSERT_EQ(t.Top(), third);
    // SentenceChapter gave sentence 3 the range 3000 to 3900.
    EXPECT_EQ(ReadSentenceAudioRange(t.course, t.view.layout), (AudioRange{3000, 3900}));
    // Sentence 3's Chinese text takes two lines; then sentence 4 begins.
    t.view.layout.cursorRow = 2;
    EXPECT_EQ(ReadSentenceAudioRange(t.course, t.view.layout), (AudioRange{4000, 4900}));

    // Chapters without audio give a range whose end is 0.
    ASSERT_TRUE(t.Open(0));  // no audio table
    EXPECT_EQ(ReadSentenceAudioRange(t.course, t.view.layout).endMs, 0u);
    ASSERT_TRUE(t.Open(2));  // a long text
    EXPECT_EQ(ReadSentenceAudioRange(t.course, t.view.layout).endMs, 0u);
}

TEST(TextBookmarks, AddingDeletingAndReadingThem) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, 0x02), ThreeChapters()));
    ASSERT_TRUE(t.Load());
    // Nothing is open yet, so no bookmark is taken.
    EXPECT_FALSE(AddBookmark(t.course, t.view.layout));  // no chapter open
    ASSERT_TRUE(t.Open(0));
    ScrollBy(t.view.layout, 2);
    EXPECT_TRUE(AddBookmark(t.course, t.view.layout));
    EXPECT_TRUE(AddBookmark(t.course, t.view.layout));  // already there: still added
    // The count is 2: the planned bookmark plus one; the repeat returns true without taking a
    // slot.
    ASSERT_EQ(t.course.state.bookmarkCount, 2);
    const TextPosition position = t.course.state.bookmarkPositions[1];
    EXPECT_EQ(position, t.Top());

    std::array<char16_t, 20> text{};
    // Reading bookmark 1 fills all 20 characters with chapter 0's text 1 from the bookmark's
    // position.
    ASSERT_EQ(ReadBookmarkText(t.course, 1, text), 20u);
    EXPECT_EQ(std::u16string_view(text.data(), 20), testing::ChapterText(0, 20, false).substr(position, 20));
    const std::u16string paragraphs = testing::Paragraphs(30);
    std::array<char16_t, 200> tail{};
    // Bookmark 0 is the planned one: 200 characters of the long text from character 40.
    ASSERT_EQ(ReadBookmarkText(t.course, 0, tail), 200u);
    EXPECT_EQ(std::u16string_view(tail.data(), 200), paragraphs.substr(40, 200));
    // Index 2 is past the count, so nothing is read.
    EXPECT_EQ(ReadBookmarkText(t.course, 2, tail), 0u);

    // Fills the table with new positions after the marked one, up to kMaxBookmarks.
    for (std::uint32_t p = 1; t.course.state.bookmarkCount < kMaxBookmarks; ++p)
        ASSERT_TRUE(AddBookmarkAt(t.course, position + p));
    // A new position is refused once the table is full.
    EXPECT_FALSE(AddBookmarkAt(t.course, 7));
    EXPECT_TRUE(AddBookmarkAt(t.course, position));  // present, so not refused

    // Deleting index 0 moves the later bookmarks up; index 250 is past the count and changes
    // nothing.
    DeleteBookmark(t.course, 0);
    DeleteBookmark(t.course, 250);
    EXPECT_EQ(t.course.state.bookmarkCount, kMaxBookmarks - 1);
    EXPECT_EQ(t.course.state.bookmarkPositions[0], position);
    // The freed last slot is zeroed.
    EXPECT_EQ(t.course.state.bookmarkPositions[kMaxBookmarks - 1], 0u);
}

// Bookmarks keep character positions: a layout that wraps otherwise than
// the one a bookmark was added in puts its position inside a line. Adding
// on that line keeps the one bookmark; one on the next line does not count.
TEST(TextBookmarks, ABookmarkInsideTheCursorLineIsAlreadyThere) {
    // Encoding 0x02 in the plain layout; no interleaving flag is set.
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, 0x02), ThreeChapters()));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    const TextLayout& layout = t.view.layout;
    // The length of the cursor line, from PositionOfLine on the first visible line plus the cursor
    // row.
    const auto cursorLineLength = [&] {
        LinePosition line;
        EXPECT_TRUE(PositionOfLine(layout, std::int64_t{layout.firstVisibleLine} + layout.cursorRow, line));
        return line.count;
    };
    const std::uint8_t before = t.course.state.bookmarkCount;

    ScrollBy(t.view.layout, 2);
    TextPosition start = CurrentTextPosition(t.course, layout, true);
    ASSERT_GT(cursorLineLength(), 2);
    // A bookmark at the start of the next line does not count as the cursor line's, so AddBookmark
    // adds a second one.
    ASSERT_TRUE(AddBookmarkAt(t.course, start + cursorLineLength()));
    EXPECT_TRUE(AddBookmark(t.course, layout));
    EXPECT_EQ(t.course.state.bookmarkCount, before + 2);

    ScrollBy(t.view.layout, 2);
    start = CurrentTextPosition(t.course, layout, true);
    // A bookmark at the last character of the cursor line counts, so AddBookmark adds nothing and
    // the count rises by one only.
    ASSERT_TRUE(AddBookmarkAt(t.course, start + cursorLineLength() - 1));
    EXPECT_TRUE(AddBookmark(t.course, layout));
    EXPECT_EQ(t.course.state.bookmarkCount, before + 3);
}

TEST(TextBookmarks, TheirTextEndsWithTheTextTheyName) {
    TextCoursePlan plan = ThreeChapters();
    // Three characters before the end of chapter 1's text 2; reading stops at the end, so only 3
    // come back.
    const std::uint32_t nearEnd = static_cast<std::uint32_t>(testing::ChapterText(1, 12, true).size() - 3);
    // The two other bookmarks lie past their chapters' texts.
    plan.bookmarks = {{1, kText2Position | nearEnd}, {1, 0x7FFFFFFF}, {2, 0x80000000}};
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    std::array<char16_t, 20> text{};
    ASSERT_EQ(ReadBookmarkText(t.course, 0, text), 3u);
    // The last three characters of Sentence2(1, 11).
    EXPECT_EQ(std::u16string_view(text.data(), 3), u"个字。");
    EXPECT_EQ(ReadBookmarkText(t.course, 1, text), 0u);
    EXPECT_EQ(ReadBookmarkText(t.course, 2, text), 0u);
}

// Deleting the first of three moves the other two up and zeroes the freed slot.
TEST(TextBookmarks, DeletingTheFirstOfThreeMovesTheOthersUp) {
    TextCoursePlan plan = ThreeChapters();
    plan.bookmarks = {{0, 10}, {1, 20}, {2, 30}};
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    DeleteBookmark(t.course, 0);
    const TextCourseState& s = t.course.state;
    EXPECT_EQ(s.bookmarkCount, 2);
    EXPECT_EQ(s.bookmarkChapters[0], 1);
    EXPECT_EQ(s.bookmarkPositions[0], 20u);
    EXPECT_EQ(s.bookmarkChapters[1], 2);
    EXPECT_EQ(s.bookmarkPositions[1], 30u);
    EXPECT_EQ(s.bookmarkChapters[2], 0);
    EXPECT_EQ(s.bookmarkPositions[2], 0u);
}

TEST(TextBookmarks, GoingToOneOpensItsChapterAtIt) {
    using testing::SentenceStart;
    TextCoursePlan plan = ThreeChapters();
    // Bookmark 0 is text 2 of sentence 6 (66), bookmark 2 is text 1 of sentence 1 (33), both in
    // chapter 0.
    plan.bookmarks = {{0, kText2Position | SentenceStart(0, 6, true)}, {2, 500}, {0, SentenceStart(0, 1, false)}};
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(1));
    // Going to a bookmark from chapter 1 opens its chapter and puts its position at the top.
    ASSERT_TRUE(GotoBookmark(t.course, 0, t.view.layout, &t.view.painter));
    EXPECT_EQ(t.course.current, 0);
    EXPECT_EQ(t.Top(), kText2Position | SentenceStart(0, 6, true));
    ASSERT_TRUE(GotoBookmark(t.course, 2, t.view.layout, &t.view.painter));  // in the same chapter
    EXPECT_EQ(t.Top(), SentenceStart(0, 1, false));
    ASSERT_TRUE(GotoBookmark(t.course, 1, t.view.layout, &t.view.painter));
    EXPECT_EQ(t.course.current, 2);
    EXPECT_TRUE(t.TopHolds(500));
    // There are only three bookmarks, so index 3 fails.
    EXPECT_FALSE(GotoBookmark(t.course, 3, t.view.layout, &t.view.painter));
}

TEST(TextBookmarks, DamagedOnesAreDroppedAtLoad) {
    TextCoursePlan plan = ThreeChapters();
    // Chapter 9 does not exist, so that bookmark is dropped at load and the one at 3 moves to
    // index 1.
    plan.bookmarks = {{0, 1}, {9, 2}, {1, 3}};
    qelgen::Image image = qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan);
    OpenTextCourse t(image);
    ASSERT_TRUE(t.Load());
    ASSERT_EQ(t.course.state.bookmarkCount, 2);
    EXPECT_EQ(t.course.state.bookmarkPositions[1], 3u);

    // Load still succeeds with a count byte of 200 and ends with kMaxBookmarks - 1 bookmarks.
    qelgen::SetU8(image, "bookmark_count", 200);  // the 100 slots hold zeros beyond the third
    OpenTextCourse many(image);
    ASSERT_TRUE(many.Load());
    EXPECT_EQ(many.course.state.bookmarkCount, kMaxBookmarks - 1);
}

// Three folders and three chapters; "Long" goes into folder 2, "Unit two".
TEST(TextTitles, TableOfContentsAndTitlesComeFromTheirOffsets) {
    TextCoursePlan plan = ThreeChapters();
    plan.folders.push_back({u"Unit two", qelgen::kTopLevel});
    plan.chapters[2].level = 2;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    const std::vector<TocEntry> toc = BuildTableOfContents(t.course);
    // All folders come first in their order, then the chapters: 3 + 3 entries.
    ASSERT_EQ(toc.size(), 6u);
    EXPECT_EQ(toc[0].title, u"Unit one");
    EXPECT_EQ(toc[0].chapter, kTocFolder);
    EXPECT_EQ(toc[0].level, kTocTopLevel);
    EXPECT_EQ(toc[1].title, u"Part A");
    EXPECT_EQ(toc[1].level, 0);
    EXPECT_EQ(toc[2].title, u"Unit two");
    EXPECT_EQ(toc[3].title, u"First");
    EXPECT_EQ(toc[3].chapter, 0);
    EXPECT_EQ(toc[3].level, 1);
    EXPECT_EQ(toc[5].title, u"Long");
    EXPECT_EQ(toc[5].level, 2);

    std::array<char16_t, 4> cut{};
    // A 4-character buffer cuts "Second" to "Seco" and returns 4; chapter 3 does not exist, so it
    // returns 0.
    EXPECT_EQ(ReadChapterTitle(t.course, cut, 1), 4u);
    EXPECT_EQ(std::u16string_view(cut.data(), 4), u"Seco");
    EXPECT_EQ(ReadChapterTitle(t.course, cut, 3), 0u);
    std::array<char16_t, 32> all{};
    // The titles are joined with no separator: 5 + 6 + 4 = 15 characters.
    EXPECT_EQ(ReadChapterTitles(t.course, all), 15u);
    EXPECT_EQ(std::u16string_view(all.data(), 15), u"FirstSecondLong");
}

TEST(TextTitles, ACourseWithoutFoldersHasNoTableOfContents) {
    TextCoursePlan plan = ThreeChapters();
    plan.folders.clear();
    for (qelgen::TextChapterPlan& chapter : plan.chapters) chapter.level = qelgen::kTopLevel;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    EXPECT_TRUE(BuildTableOfContents(t.course).empty());
    std::array<char16_t, 32> all{};
    // Titles read without folders too.
    EXPECT_EQ(std::u16string_view(all.data(), ReadChapterTitles(t.course, all)), u"FirstSecondLong");
}

// A course without folders has no use for level bytes: whatever they hold,
// the flat course opens and its chapters read.
TEST(TextLevels, ACourseWithoutFoldersReadsNoLevelBytes) {
    TextCoursePlan plan = ThreeChapters();
    plan.folders.clear();
    // With levelsNameFolders false, the plan writes these raw level bytes.
    plan.levelsNameFolders = false;
    plan.chapters[0].level = 0;
    plan.chapters[1].level = 7;
    plan.chapters[2].level = 254;
    // Course types 2 and 5, each in a 6000-byte work area.
    for (const std::uint8_t type : {std::uint8_t{2}, std::uint8_t{5}}) {
        qelgen::CoursewarePlan container = FixtureContainer(Layout::Plain, 0x03, 6000);
        container.courseType = type;
        OpenTextCourse t(qelgen::BuildTextCourse(container, plan));
        ASSERT_TRUE(t.Load()) << int{type};
        EXPECT_TRUE(BuildTableOfContents(t.course).empty());
        for (std::size_t c = 0; c < plan.chapters.size(); ++c) {
            EXPECT_TRUE(t.Open(c)) << c;
            // Whatever the byte held, each chapter's level reads as kTocTopLevel.
            EXPECT_EQ(t.course.chapters[c].level, kTocTopLevel) << c;
        }
    }
}

// With folders, a level that names no folder puts its entry at the top.
TEST(TextLevels, ALevelNamingNoFolderReadsAsTheTopLevel) {
    TextCoursePlan plan = ThreeChapters();
    plan.levelsNameFolders = false;
    // Folder 1 gets level 7, and chapter 1 gets level 2, past the two folders.
    plan.folders[1].level = 7;  // of two folders
    plan.chapters[1].level = 2;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
    ASSERT_TRUE(t.Load());
    const std::vector<TocEntry> toc = BuildTableOfContents(t.course);
    // Two folders and three chapters.
    ASSERT_EQ(toc.size(), 5u);
    EXPECT_EQ(toc[1].level, kTocTopLevel);  // "Part A"
    EXPECT_EQ(toc[2].level, 1);             // "First", still in "Part A"
    EXPECT_EQ(toc[3].level, kTocTopLevel);  // "Second"
    EXPECT_TRUE(t.Open(1));
}

// Entries of the table of contents are not limited to 255: rows take their
// entry's index, below the values of the "..." rows from 0x800 on.
TEST(TextLevels, TablesOfContentsBeyond255EntriesOpenUpTo2047) {
    struct Case {
        std::size_t folders;
        bool opens;
    };
    // Folders plus three chapters give 303, 2047 and 2048 entries; the last is refused at load.
    for (const Case c : {Case{300, true}, Case{2044, true}, Case{2045, false}}) {
        TextCoursePlan plan = ThreeChapters();
        // Added folders are all "F" in folder 0.
        plan.folders.resize(c.folders, {u"F", 0});
        plan.chapters[2].level = 1;
        OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), plan));
        ASSERT_EQ(t.Load().has_value(), c.opens) << c.folders;
        if (!c.opens) continue;
        const std::vector<TocEntry> toc = BuildTableOfContents(t.course);
        ASSERT_EQ(toc.size(), c.folders + 3) << c.folders;
        // Folders come first, so chapter 0 sits at the index equal to the folder count.
        EXPECT_EQ(toc[c.folders].title, u"First");
        EXPECT_EQ(toc[c.folders].level, 1);
        EXPECT_EQ(toc[c.folders + 2].chapter, 2);
        EXPECT_TRUE(t.Open(2));
    }
}

// Each case holds a name and a change made to the built image before it is opened.
struct TextDamageCase {
    const char* name;
    std::function<void(qelgen::Image&)> damage;
};

void PrintTo(const TextDamageCase& c, std::ostream* out) { *out << c.name; }

class TextStructureDamage : public ::testing::TestWithParam<TextDamageCase> {};

// Structural damage makes Load fail, and after that no chapter opens.
TEST_P(TextStructureDamage, RefusesTheCourse) {
    qelgen::Image image = qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), ThreeChapters());
    GetParam().damage(image);
    OpenTextCourse t(image);
    EXPECT_FALSE(t.Load());
    EXPECT_FALSE(t.Open(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStructureDamage,
    ::testing::Values(
        TextDamageCase{"chapter_titles_do_not_add_up", [](qelgen::Image& i) { qelgen::SetU8(i, "chapter_title_chars", 14); }},
        TextDamageCase{"folder_titles_do_not_add_up", [](qelgen::Image& i) { qelgen::SetU16(i, "folder_title_chars", 15); }},
        TextDamageCase{"records_beyond_the_work_area", [](qelgen::Image& i) { qelgen::SetU8(i, "chapter_count", 255); qelgen::SetU32(i, "work_size", 1000); }},
        TextDamageCase{"records_beyond_the_file", [](qelgen::Image& i) { qelgen::Truncate(i, i.At("chapter_2")); }},
        TextDamageCase{"state_block_cut", [](qelgen::Image& i) { qelgen::Truncate(i, i.At("body") + 300); }}),
    [](const auto& info) { return std::string(info.param.name); });

class TextChapterDamage : public ::testing::TestWithParam<TextDamageCase> {};

// A damaged chapter does not open and leaves the open one as it was.
TEST_P(TextChapterDamage, IsRefusedAndTheCurrentChapterStays) {
    // A 6000-byte work area, the same as in the level tests.
    qelgen::Image image = qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, 0x03, 6000), ThreeChapters());
    GetParam().damage(image);
    OpenTextCourse t(image);
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(1));
    const std::u16string line = t.TopLine();
    const std::uint32_t lines = t.view.layout.lineCount;
    EXPECT_FALSE(t.Open(0));
    EXPECT_FALSE(t.Open(2));
    EXPECT_EQ(t.course.current, 1);
    EXPECT_EQ(t.view.layout.lineCount, lines);
    EXPECT_EQ(t.TopLine(), line);
    // A whole-course search then runs over the damaged chapters; its hit count is not checked.
    testing::SearchAll(t.course);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextChapterDamage,
    ::testing::Values(
        TextDamageCase{"sentence_lengths_do_not_add_up", [](qelgen::Image& i) {
            qelgen::SetU8(i, "data_0", 40);
            qelgen::SetU32(i, "chapter_2", 0xFFFFFFFF, 20);
        }},
        TextDamageCase{"chinese_without_foreign_text", [](qelgen::Image& i) {
            qelgen::SetU8(i, "data_0", 0);
            // Sentences 0 to 9 have 33 characters and 10 to 19 have 34, so chapter 0's text is 670
            // and rest is 637.
            const std::size_t rest = testing::ChapterText(0, 20, false).size() - testing::Sentence1(0, 0).size();
            qelgen::SetU32(i, "chapter_0", static_cast<std::uint32_t>(rest), 12);
            // The file is also cut 10 bytes into the long chapter's data.
            qelgen::Truncate(i, i.At("data_2") + 10);
        }},
        TextDamageCase{"sentence_count_that_wraps", [](qelgen::Image& i) {
            qelgen::SetU32(i, "chapter_0", 0x80000000, 8);
            qelgen::SetU32(i, "chapter_2", 0x7FFFFFFF, 12);
        }},
        TextDamageCase{"data_beyond_the_file", [](qelgen::Image& i) {
            qelgen::SetU32(i, "chapter_0", 0xFFFFFF00, 20);
            qelgen::SetU32(i, "chapter_2", 0xFFFFFF00, 20);
        }},
        TextDamageCase{"file_cut_inside_the_texts", [](qelgen::Image& i) {
            // The field at +20, the one data_beyond_the_file pushes past the file, now points at
            // data_2, which the cut leaves 10 bytes long.
            qelgen::Truncate(i, i.At("data_2") + 10);
            qelgen::SetU32(i, "chapter_0", static_cast<std::uint32_t>(i.At("data_2")), 20);
        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCourse, AChapterLargerThanTheWorkAreaDoesNotOpen) {
    TextCoursePlan plan = ThreeChapters();
    // 200 sentences are too many for a 4000-byte work area; chapter 1 keeps 3.
    plan.chapters[0] = SentenceChapter(u"First", 0, 200);
    plan.chapters[0].level = 1;
    plan.chapters[1] = SentenceChapter(u"Second", 1, 3);
    plan.chapters[1].level = 0;
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, 0x03, 4000), plan));
    ASSERT_TRUE(t.Load());
    EXPECT_TRUE(t.Open(1));
    EXPECT_FALSE(t.Open(0));
    EXPECT_EQ(t.course.current, 1);
    EXPECT_TRUE(t.Open(2));
    // The window gets what the work area leaves after the fixed parts and the three chapter
    // records, counted in two-byte characters.
    EXPECT_EQ(WindowCapacity(t.course), (4000 - 96 - kTextViewBytes - 3 * kChapterRecordBytes -
                                          kLongTextWindowBytes - kWindowTailBytes) / 2);
}

}  // namespace
}  // namespace vane
