#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/text/text_chapter.h"
#include "tests/course/text_course_fixtures.h"

namespace vane {
namespace {

using qelgen::Layout;
using testing::FixtureContainer;
using testing::OpenTextCourse;

// A work size whose window holds kCapacity characters in a course of one chapter.
constexpr std::size_t kCapacity = 100;
constexpr std::uint32_t kWorkSize = 96 + kTextViewBytes + kChapterRecordBytes +
                                    kLongTextWindowBytes + kWindowTailBytes + 2 * kCapacity;

// Numbered lines of Latin-1 text, each ended by a carriage return, cut to length.
std::u16string WindowText(std::size_t length) {
    std::u16string text;
    for (std::size_t i = 0; text.size() < length; ++i)
        text += u"Line " + testing::Number(i) + u" caf\u00E9 words" + std::u16string(i % 4, u'x') + u"\r";
    return text.substr(0, length);
}

qelgen::Image LongCourse(const std::u16string& text, std::uint8_t encoding, bool text2,
                         std::uint32_t saved = 0) {
    qelgen::TextCoursePlan plan;
    plan.chapters = {testing::LongChapter(u"Long", text, text2)};
    plan.chapters[0].savedPosition = saved;
    return qelgen::BuildTextCourse(FixtureContainer(Layout::Plain, encoding, kWorkSize), plan);
}

struct WindowCase {
    const char* name;
    std::size_t length;
    std::uint32_t start;
    std::uint32_t from;
    std::uint32_t count;
    bool reachesEnd;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class TextWindow : public ::testing::TestWithParam<WindowCase> {};

// In each encoding and in either text, the window holds the characters it
// names, read from their place in the file.
TEST_P(TextWindow, HoldsTheCharactersItNames) {
    const WindowCase& c = GetParam();
    const std::u16string text = WindowText(c.length);
    for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x03}}) {
        for (const bool text2 : {false, true}) {
            OpenTextCourse t(LongCourse(text, encoding, text2));
            ASSERT_TRUE(t.Load());
            ASSERT_TRUE(t.Open(0));
            ASSERT_EQ(WindowCapacity(t.course), kCapacity);
            LoadTextWindow(t.course, c.start);
            const LongTextWindow& window = t.course.window;
            EXPECT_EQ(window.start, c.from);
            EXPECT_EQ(window.count, c.count);
            EXPECT_EQ(window.reachesEnd, c.reachesEnd);
            EXPECT_EQ(std::u16string_view(window.buffer.data(), window.count), text.substr(c.from, c.count))
                << int{encoding} << text2;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWindow,
    ::testing::Values(WindowCase{"from_the_start", 350, 0, 0, 100, false},
                      WindowCase{"from_inside", 350, 120, 120, 100, false},
                      WindowCase{"the_tail_ends_at_the_end", 350, 300, 250, 100, true},
                      WindowCase{"exactly_the_rest", 350, 250, 250, 100, true},
                      WindowCase{"past_the_end", 350, 5000, 250, 100, true},
                      WindowCase{"a_text_shorter_than_the_window_loads_whole", 80, 50, 0, 80, true},
                      WindowCase{"a_text_as_long_as_the_window", 100, 0, 0, 100, true},
                      WindowCase{"far_into_a_long_text", 1500, 1000, 1000, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line shows the characters of the text its place names; a paragraph
// mark stands where a paragraph begins, unless the paragraph ends on that
// line (a paragraph of one line is drawn flush left).
void ExpectLinesMatchTheText(const OpenTextCourse& t, const std::u16string& text) {
    const TextLayout& layout = t.view.layout;
    const LongTextWindow& window = t.course.window;
    const WhichText which = (layout.flags & layout_flags::kSingleText2) ? WhichText::kText2 : WhichText::kText1;
    std::uint32_t laidOut = 0;
    for (std::uint32_t line = 0; line < layout.lineCount; ++line) {
        LinePosition position;
        ASSERT_TRUE(PositionOfLine(layout, line, position));
        ASSERT_EQ(position.which, which);
        const std::uint32_t at = window.start + position.charsBefore[static_cast<int>(which)];
        const std::uint8_t count = LineByte(layout, line) & line_byte::kCount;
        EXPECT_EQ(std::u16string_view(position.text, position.count), text.substr(at, position.count)) << line;
        const bool paragraphStart = at == 0 || (text[at - 1] == u'\r' && !(line == 0 && at == window.start && at != 0));
        const bool endsHere = count > 0 && text[at + count - 1] == u'\r';
        EXPECT_EQ(position.paragraph, paragraphStart && !endsHere) << line;
        laidOut += count;
    }
    EXPECT_LE(laidOut, window.count);
    if (window.reachesEnd) {
        EXPECT_EQ(laidOut, window.count);
    }
}

class TextWindowLayout : public ::testing::TestWithParam<bool> {};

// Shifting forwards walks the text to its end, each window beginning at the
// line that was last in the one before and showing it first; shifting back
// keeps the first visible line too.
TEST_P(TextWindowLayout, ShiftsWalkTheWholeText) {
    const std::u16string text = WindowText(700);
    OpenTextCourse t(LongCourse(text, 0x02, GetParam()));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    TextLayout& layout = t.view.layout;
    std::uint32_t shown = 0;  // characters of the text seen so far
    for (int shifts = 0; shifts < 50; ++shifts) {
        ExpectLinesMatchTheText(t, text);
        ASSERT_TRUE(t.TopHolds(shown));
        const std::uint32_t last = layout.lineCount - 1;
        ASSERT_TRUE(ScrollTo(layout, last, last));
        const TextPosition lastLine = t.Top();
        if (t.course.window.reachesEnd) {
            EXPECT_EQ(lastLine + (LineByte(layout, last) & line_byte::kCount), text.size());
            break;
        }
        ASSERT_GT(lastLine, shown);
        ASSERT_TRUE(ShiftTextWindow(t.course, layout, &t.view.painter, false));
        // The window starts at the line, unless a full window ending the text
        // starts before it.
        if (t.course.window.reachesEnd) {
            EXPECT_LE(t.course.window.start, lastLine);
        } else {
            EXPECT_EQ(t.course.window.start, lastLine);
        }
        shown = lastLine;
    }
    ASSERT_TRUE(t.course.window.reachesEnd);

    // Back by two thirds of a window, or to where a full window ends the text.
    const TextPosition place = t.Top();
    ASSERT_TRUE(ShiftTextWindow(t.course, layout, &t.view.painter, true));
    EXPECT_LE(t.course.window.start, place - 2 * (kCapacity / 3));
    EXPECT_TRUE(t.TopHolds(place));
    ExpectLinesMatchTheText(t, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWindowLayout, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "chinese" : "foreign"); });

TEST(TextWindowLayout, AChapterOpensWithItsPlaceInsideTheWindow) {
    const std::u16string text = WindowText(700);
    OpenTextCourse t(LongCourse(text, 0x03, false, 420));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    EXPECT_EQ(t.course.window.start, 420 - kCapacity / 3);
    EXPECT_TRUE(t.TopHolds(420));
    ExpectLinesMatchTheText(t, text);
    // Shown again after a retypeset: the same place.
    const TextPosition top = t.Top();
    t.view.layout.width = 90;
    RetypesetChapter(t.course, t.view.layout, &t.view.painter);
    EXPECT_TRUE(t.TopHolds(top));
}

// A paragraph that fits on one line (a story's title) is drawn flush left;
// one that runs over several lines keeps its indent.
TEST(TextWindowLayout, OnlyParagraphsOfSeveralLinesAreIndented) {
    std::u16string story = u"A story\r";
    for (int i = 0; i < 20; ++i) story += u"words of a long paragraph ";
    story += u"\r";
    OpenTextCourse t(LongCourse(story, 0x03, false));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    const TextLayout& layout = t.view.layout;
    ASSERT_GT(layout.lineCount, 3u);
    std::vector<bool> marks;
    for (std::uint32_t line = 0; line < 3; ++line) {
        LinePosition position;
        ASSERT_TRUE(PositionOfLine(layout, line, position));
        marks.push_back(position.paragraph);
    }
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LineByte(layout, 0) & line_byte::kCount, 8);  // the title and its carriage return
}

TEST(TextWindowLayout, ContentModesDoNotApplyToALongText) {
    OpenTextCourse t(LongCourse(WindowText(300), 0x03, false));
    ASSERT_TRUE(t.Load());
    ASSERT_TRUE(t.Open(0));
    EXPECT_FALSE(SetTextContentMode(t.course, t.view.layout, &t.view.painter, content_mode::kBoth));
    EXPECT_EQ(t.view.layout.flags, layout_flags::kLineCursor);
}

}  // namespace
}  // namespace vane
