/*
 * Tests the search over a text course: one hit per sentence with text 1 tried before text 2, a
 * search of the current chapter only, long texts left out of the search, and GotoSearchHit. The
 * Search helper runs StartSearch, SearchNext until it returns false, and EndSearch, and copies
 * each hit. The tests also check that after a search the open chapter's texts, window and top line
 * are as they were.
 */
#include "course/text/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/course/text_course_fixtures.h"

namespace vane {
namespace {

using qelgen::Layout;
using testing::FixtureContainer;
using testing::OpenTextCourse;

// "apple" is in both texts of sentence 0, in text 2 only of sentence 1 and twice in sentence 2;
// sentence 3 is empty.
qelgen::TextCoursePlan Fruit() {
    qelgen::TextCoursePlan course;
    qelgen::TextChapterPlan first;
    first.title = u"Fruit";
    first.sentences = {{u"I like apple.", u"我喜欢apple。"},
                       {u"Nothing here.", u"这里有apple"},
                       {u"apple apple", u""},
                       {u"", u""}};
    qelgen::TextChapterPlan second = testing::LongChapter(u"Pie", u"apple pie\rmore apple\r");
    qelgen::TextChapterPlan third;
    third.title = u"Day";
    third.sentences = {{u"An apple a day.", u"一天一个苹果"}, {u"pear", u"梨"}};
    course.chapters = {first, second, third};
    return course;
}

// The fields of each SearchHit, with the sentence turned into an owning string, kept for
// comparison with ==.
struct Hit {
    std::uint8_t chapter;
    bool inText2;
    std::u16string sentence;
    std::uint32_t offset;
    std::uint32_t sentencePosition;

    bool operator==(const Hit&) const = default;
};

std::vector<Hit> Search(TextCourse& course, std::u16string_view text, bool chapterOnly) {
    SearchCursor cursor;
    StartSearch(course, cursor, text, chapterOnly);
    std::vector<Hit> hits;
    while (SearchNext(course, cursor)) {
        const SearchHit& h = cursor.hit;
        hits.push_back({h.chapter, h.inText2, std::u16string(h.sentence), h.offset, h.sentencePosition});
    }
    // SearchNext keeps returning false once it has ended.
    EXPECT_FALSE(SearchNext(course, cursor));  // the end stays the end
    EXPECT_FALSE(SearchNext(course, cursor));
    EndSearch(course, cursor);
    return hits;
}

TEST(TextSearch, TheWholeCourseGivesOneHitPerSentenceForeignTextFirst) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), Fruit()));
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(2));
    const std::u16string top = t.TopLine();

    // Sentence 0 gives only its text 1 hit. Text 2 of sentence 1 starts at 9, the length of
    // "我喜欢apple。", and sentence 2 starts at 13 + 13 = 26. The long chapter gives none.
    const std::vector<Hit> expected = {{0, false, u"I like apple.", 7, 0},
                                       {0, true, u"这里有apple", 3, 9},
                                       {0, false, u"apple apple", 0, 26},
                                       {2, false, u"An apple a day.", 3, 0}};
    EXPECT_EQ(Search(t.course, u"apple", false), expected);
    // The current chapter's texts are back: the layout shows them again.
    EXPECT_EQ(t.course.texts.text1, u"An apple a day.pear");
    EXPECT_EQ(t.TopLine(), top);

    EXPECT_EQ(Search(t.course, u"apple", true), (std::vector<Hit>{expected.back()}));
    // "梨" is text 2 of sentence 1, after the 6 characters of "一天一个苹果".
    EXPECT_EQ(Search(t.course, u"梨", true), (std::vector<Hit>{{2, true, u"梨", 0, 6}}));
    // An empty query finds nothing.
    EXPECT_TRUE(Search(t.course, u"", false).empty());
    EXPECT_TRUE(Search(t.course, u"plum", false).empty());
    EXPECT_EQ(t.TopLine(), top);
}

TEST(TextSearch, ALongTextIsNotSearchedAndGetsItsWindowBack) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, 0x02), Fruit()));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(1));
    const std::u16string top = t.TopLine();
    // With the long chapter open, a chapter-only search finds nothing.
    EXPECT_TRUE(Search(t.course, u"apple", true).empty());
    EXPECT_EQ(Search(t.course, u"apple", false).size(), 4u);
    // The long text's window holds its text again after the search.
    EXPECT_EQ(std::u16string_view(t.course.window.buffer.data(), t.course.window.count),
              u"apple pie\rmore apple\r");
    EXPECT_EQ(t.TopLine(), top);
}

TEST(TextSearch, WithoutAnOpenChapterOnlyTheWholeCourseIsSearched) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), Fruit()));
    ASSERT_TRUE(t.Load());
    // With no chapter open, a chapter-only search finds nothing.
    EXPECT_TRUE(Search(t.course, u"apple", true).empty());
    EXPECT_EQ(Search(t.course, u"apple", false).size(), 4u);
}

TEST(TextSearch, GoingToAHitShowsItsSentence) {
    OpenTextCourse t(qelgen::BuildTextCourse(FixtureContainer(Layout::Plain), Fruit()));
    t.view.layout.flags = layout_flags::kInterleaved;
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(2));
    // Going to a hit opens its chapter with the hit's sentence on the top line.
    ASSERT_TRUE(GotoSearchHit(t.course, 0, true, 9, t.view.layout, &t.view.painter));
    EXPECT_EQ(t.course.current, 0);
    EXPECT_EQ(t.Top(), kText2Position | 9);
    EXPECT_EQ(t.TopLine(), u"这里有apple");
    ASSERT_TRUE(GotoSearchHit(t.course, 0, false, 26, t.view.layout, &t.view.painter));
    EXPECT_EQ(t.TopLine(), u"apple apple");
    // There is no chapter 9, so going there fails.
    EXPECT_FALSE(GotoSearchHit(t.course, 9, false, 0, t.view.layout, &t.view.painter));
}

}  // namespace
}  // namespace vane
