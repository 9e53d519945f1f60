/*
 * Checks the text layout's line lookup, navigation, hit testing and word selection on layouts
 * built through MetricLayout, or set up with only a line count. Generate fills a Generated with
 * random texts and appends them sentence by sentence, keeping the characters each text was given.
 * The round-trip test compares those kept characters with what PositionOfLine reads back line by
 * line. Navigation cases run as a parameterized suite named after each case. WordLines builds one
 * fixed four-line layout that the word-selection and word-hit tests share.
 */
#include "ui/text_layout_view.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/ui/layout_fixtures.h"

namespace vane {
namespace {

using testing::MetricLayout;

// Passed as Append's count where the whole current run is meant rather than a number of
// characters.
constexpr std::uint32_t kWholeRun = 0xFFFFFFFF;

// Turns a WhichText into an index for the two-element per-text arrays, such as whole, expected and
// charsBefore.
int Text(WhichText which) { return static_cast<int>(which); }

// Compares field by field so a failure names the field that differs; where carries the seed, view
// and line into the message.
void ExpectSamePosition(const LinePosition& a, const LinePosition& b, const std::string& where) {
    EXPECT_EQ(a.line, b.line) << where;
    EXPECT_EQ(a.which, b.which) << where;
    EXPECT_EQ(a.paragraph, b.paragraph) << where;
    EXPECT_EQ(a.text, b.text) << where;
    EXPECT_EQ(a.count, b.count) << where;
    EXPECT_EQ(a.charsBefore, b.charsBefore) << where;
}

// A generated layout and the characters each of its texts was given.
struct Generated {
    // The seed drives every random choice and also picks MetricLayout's argument as 90 + seed % 5
    // * 60. Seeds 0 to 4 give 90, 150, 210, 270 and 330, and later seeds repeat them.
    explicit Generated(unsigned seed) : random(seed), m(90 + seed % 5 * 60) {}

    std::mt19937 random;
    MetricLayout m;
    std::array<std::u16string, 2> whole;  // the built-in runs' texts
    std::vector<std::u16string> pieces;   // the external runs' texts
    std::array<std::vector<TextRun>, 2> runs;
    // Everything appended to each text, in order; reading all lines back must give these strings
    // exactly.
    std::array<std::u16string, 2> expected;
};

// Interleaved texts or one text, from the built-in runs or from run arrays
// with a text of their own per sentence.
void Generate(Generated& g, bool interleaved, bool externalRuns) {
    MetricLayout& m = g.m;
    m.layout.flags = interleaved ? layout_flags::kInterleaved : 0;
    const std::array<std::u16string, 2>& whole = g.whole;
    // Text 1 gets 600 random characters and text 2 gets 300; whole is a reference to g.whole, so
    // it sees these values.
    g.whole = {testing::RandomMixedText(g.random, 600), testing::RandomMixedText(g.random, 300)};
    const std::vector<std::uint32_t> sentences = testing::RandomPieces(g.random, 600, 70);
    // At most two pieces are pushed per sentence, so this reserve keeps push_back from
    // reallocating and moving strings already passed to AddRun.
    g.pieces.reserve(2 * sentences.size());
    if (externalRuns) {
        for (auto& runs : g.runs) runs.resize(sentences.size());
        m.layout.externalRuns = {g.runs[0], g.runs[1]};
    }
    m.Start(whole[0], whole[1]);
    std::array<std::size_t, 2> used{};
    auto append = [&](WhichText which, std::uint32_t count, int mode) {
        const int w = Text(which);
        // substr cuts count down to what is left, so late text 2 pieces may be short or empty;
        // used never passes the text's size, so the start stays valid.
        const std::u16string piece = std::u16string(whole[w]).substr(used[w], count);
        used[w] += piece.size();
        g.expected[w] += piece;
        if (externalRuns) {
            // A run begins on a line of its own.
            if (!interleaved) Break(m.layout, false);
            g.pieces.push_back(piece);
            ASSERT_TRUE(AddRun(m.layout, g.pieces.back(), nullptr, which));
        }
        // With external runs the run just added is asked for whole; otherwise exactly the piece's
        // length is taken from the built-in text.
        const auto asked = externalRuns ? kWholeRun : static_cast<std::uint32_t>(piece.size());
        // The last argument is random only in one-text mode, about one append in three; the &&
        // skips the draw when interleaved, which then always passes false.
        ASSERT_TRUE(Append(m.layout, asked, mode, !interleaved && g.random() % 3 == 0));
    };
    // Each sentence puts a text 1 piece in word wrap or text 1 character wrap at random;
    // interleaved layouts then add 0 to 39 characters of text 2 with character wrap.
    for (std::uint32_t sentence : sentences) {
        append(WhichText::kText1, sentence,
               g.random() % 2 ? append_mode::kWordWrap : append_mode::kCharWrapText1);
        if (interleaved) append(WhichText::kText2, g.random() % 40, append_mode::kCharWrap);
    }
    Finish(m.layout);
}

// Every line found from its number, by walking on from line 0, from a
// character offset of its text, and with the view placed elsewhere, is the
// same line; and the lines give back each text whole.
TEST(TextLayoutView, LinePositionsAndCharacterOffsetsRoundTrip) {
    struct Kind {
        bool interleaved;
        bool externalRuns;
    };
    for (const Kind kind : {Kind{true, false}, Kind{true, true}, Kind{false, true}}) {
        for (unsigned seed = 0; seed < 40; ++seed) {
            Generated g(seed);
            Generate(g, kind.interleaved, kind.externalRuns);
            const TextLayout& layout = g.m.layout;
            const std::string name = "seed " + std::to_string(seed) +
                                     (kind.interleaved ? " interleaved" : "") +
                                     (kind.externalRuns ? " external runs" : "");
            // The views placed below at the first, middle and last line are distinct only with
            // three or more lines.
            ASSERT_GT(layout.lineCount, 2u) << name;

            // fresh holds each line's position as found straight from its number; every later
            // lookup is compared with it.
            std::vector<LinePosition> fresh(layout.lineCount);
            std::array<std::u16string, 2> joined;
            for (std::uint32_t i = 0; i < layout.lineCount; ++i) {
                ASSERT_TRUE(PositionOfLine(layout, i, fresh[i])) << name;
                if (fresh[i].text)
                    joined[Text(fresh[i].which)].append(fresh[i].text, fresh[i].count);
            }
            EXPECT_EQ(joined[0], g.expected[0]) << name;
            EXPECT_EQ(joined[1], g.expected[1]) << name;

            LinePosition walked = fresh[0];
            for (std::uint32_t i = 1; i < layout.lineCount; ++i) {
                ASSERT_TRUE(NextLine(layout, walked)) << name;
                ExpectSamePosition(walked, fresh[i], name + " walking to " + std::to_string(i));
            }
            EXPECT_FALSE(NextLine(layout, walked));

            // The view, with the cursor on its first line, goes to the first, middle and last
            // line; lookups must not depend on it. ScrollTo needs the non-const layout, hence
            // g.m.layout.
            for (std::uint32_t view : {0u, layout.lineCount / 2, layout.lineCount - 1}) {
                ASSERT_TRUE(ScrollTo(g.m.layout, view, view)) << name;
                for (std::uint32_t i = 0; i < layout.lineCount; ++i) {
                    const std::string where =
                        name + " view " + std::to_string(view) + " line " + std::to_string(i);
                    LinePosition again;
                    ASSERT_TRUE(PositionOfLine(layout, i, again));
                    ExpectSamePosition(again, fresh[i], where);
                    if (fresh[i].count == 0) continue;
                    // charsBefore of the line's own text is its first character's offset. Both
                    // that offset and the last character's must lead back to this line, so
                    // charsBefore 120 with count 15 tries offsets 120 and 134.
                    const std::uint32_t start = fresh[i].charsBefore[Text(fresh[i].which)];
                    for (std::uint32_t offset : {start, start + fresh[i].count - 1}) {
                        LinePosition found;
                        ASSERT_TRUE(LineOfCharOffset(layout, found, offset, fresh[i].which))
                            << where;
                        ExpectSamePosition(found, fresh[i],
                                           where + " offset " + std::to_string(offset));
                    }
                }
            }
        }
    }
}

TEST(TextLayoutView, CharacterOffsetsAreLookedForOnlyInTextsTheLayoutShows) {
    struct Case {
        std::uint8_t flags;
        WhichText which;
        bool found;
    };
    // With no flags only text 1 is found, with kSingleText2 only text 2, and an interleaved layout
    // finds text 2.
    const Case cases[] = {
        {0, WhichText::kText1, true},
        {0, WhichText::kText2, false},
        {layout_flags::kSingleText2, WhichText::kText1, false},
        {layout_flags::kSingleText2, WhichText::kText2, true},
        {layout_flags::kInterleaved, WhichText::kText2, true},
    };
    for (const Case& c : cases) {
        MetricLayout m;
        m.layout.flags = c.flags;
        m.Start(u"abc", u"def");
        const bool text1 = c.which == WhichText::kText1;
        Append(m.layout, kWholeRun, text1 ? append_mode::kWordWrap : append_mode::kCharWrap, false);
        Finish(m.layout);
        LinePosition position;
        // Offset 1 lies inside either three-character text, so only the flags decide the result.
        EXPECT_EQ(LineOfCharOffset(m.layout, position, 1, c.which), c.found) << int(c.flags);
        EXPECT_FALSE(LineOfCharOffset(m.layout, position, 3, c.which));  // past the end
    }
}

// Lists page and move their cursor on a layout that has only a line count.
struct NavCase {
    const char* name;
    std::uint8_t flags;
    std::uint32_t count;
    std::uint32_t first;
    std::uint16_t row;
    int code;
    int kind;
    std::uint32_t newFirst;
    std::uint16_t newRow;
};

// Lets gtest print a failing parameter as its case name.
void PrintTo(const NavCase& c, std::ostream* out) { *out << c.name; }

class Navigation : public ::testing::TestWithParam<NavCase> {};

TEST_P(Navigation, MovesTheCursorOrTheView) {
    const NavCase& c = GetParam();
    TextLayout layout;
    layout.lineCount = c.count;
    layout.linesPerPage = 5;
    layout.flags = c.flags;
    // The cursor line is first plus row, summed in 64 bits so a large first cannot wrap.
    ASSERT_TRUE(ScrollTo(layout, c.first, std::int64_t{c.first} + c.row));
    ASSERT_EQ(layout.cursorRow, (c.flags & layout_flags::kLineCursor) ? c.row : 0);
    const NavigateResult result = Navigate(layout, c.code);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(layout.firstVisibleLine, c.newFirst);
    if (c.flags & layout_flags::kLineCursor) {
        EXPECT_EQ(layout.cursorRow, c.newRow);
        EXPECT_EQ(result.row, c.newRow);
    }
    EXPECT_EQ(layout.linesShown, std::min<std::uint32_t>(5, c.count - layout.firstVisibleLine));
}

constexpr std::uint8_t kCursor = layout_flags::kLineCursor;
constexpr std::uint8_t kLastRow = layout_flags::kCursorOnLastRow;
constexpr std::uint8_t kWrap = layout_flags::kWrapAround;
using namespace nav_code;
using namespace nav_kind;

// Five lines to a page.
const NavCase kNavCases[] = {
    {"CursorUpMovesTheCursor", kCursor, 20, 3, 2, kUp, kCursorMoved, 3, 1},
    {"CursorUpOnTheFirstRowScrolls", kCursor, 20, 3, 0, kUp, kScrolled, 2, 0},
    {"CursorUpAtTheStartStops", kCursor, 20, 0, 0, kUp, kNothing, 0, 0},
    {"CursorUpAtTheStartWrapsToTheLastLine", kCursor | kWrap, 20, 0, 0, kUp, kScrolled, 15, 4},
    {"CursorDownOnAPartialPage", kCursor, 7, 3, 1, kDown, kCursorMoved, 3, 2},
    {"CursorDownOnTheLastLineStops", kCursor, 7, 3, 3, kDown, kNothing, 3, 3},
    {"CursorDownOnTheLastLineWraps", kCursor | kWrap, 7, 3, 3, kDown, kScrolled, 0, 0},
    {"CursorDownReachesTheLastRowWithLastRowFlag", kCursor | kLastRow, 20, 3, 3, kDown,
     kCursorMoved, 3, 4},
    {"CursorDownFromTheLastRowScrollsWithLastRowFlag", kCursor | kLastRow, 20, 3, 4, kDown,
     kScrolled, 4, 4},
    {"CursorDownAtTheEndStopsWithLastRowFlag", kCursor | kLastRow, 20, 15, 4, kDown, kNothing, 15,
     4},
    {"CursorDownAtTheEndWrapsWithLastRowFlag", kCursor | kLastRow | kWrap, 20, 15, 4, kDown,
     kScrolled, 0, 0},
    {"CursorDownStopsBeforeTheLastRow", kCursor, 20, 3, 2, kDown, kCursorMoved, 3, 3},
    {"CursorDownFromTheRowBeforeTheLastScrolls", kCursor, 20, 3, 3, kDown, kScrolled, 4, 3},
    {"UpScrollsWithoutCursor", 0, 20, 3, 0, kUp, kScrolled, 2, 0},
    {"UpAtTheStartStopsWithoutCursor", 0, 20, 0, 0, kUp, kNothing, 0, 0},
    {"DownScrollsAFullPageWithoutCursor", 0, 20, 3, 0, kDown, kScrolled, 4, 0},
    {"DownOnAPartialPageStopsWithoutCursor", 0, 20, 16, 0, kDown, kNothing, 16, 0},
    {"DownOnAPartialPageWrapsWithoutCursor", kWrap, 20, 16, 0, kDown, kScrolled, 0, 0},
    {"PageUpByAPage", 0, 20, 12, 0, kPageUp, kScrolled, 7, 0},
    {"PageUpToTheStart", 0, 20, 3, 0, kPageUp, kScrolled, 0, 0},
    {"PageUpAtTheStart", 0, 20, 0, 0, kPageUp, kNothing, 0, 0},
    {"PageDownByAPage", 0, 20, 0, 0, kPageDown, kScrolled, 5, 0},
    {"PageDownMayLeaveAPartlyEmptyPage", 0, 20, 13, 0, kPageDown, kScrolled, 18, 0},
    {"PageDownOnAPartialPage", 0, 20, 16, 0, kPageDown, kNothing, 16, 0},
    {"PageDownEndingExactlyAtTheEnd", 0, 20, 15, 0, kPageDown, kNothing, 15, 0},
    {"PageDownToTheLastFullPage", 0, 20, 13, 0, kPageDownToLastFull, kScrolled, 15, 0},
    {"PageDownToTheLastFullPageStopsThere", 0, 20, 15, 0, kPageDownToLastFull, kNothing, 15, 0},
    {"PageDownKeepsTheCursorRow", kCursor, 20, 0, 2, kPageDown, kScrolled, 5, 2},
    {"PageDownOntoAShortPageClampsTheCursor", kCursor, 20, 13, 4, kPageDown, kScrolled, 18, 1},
    {"AScrollKeepsTheCursorOnItsLineWhileShown", kCursor, 20, 13, 4, kPageDownToLastFull,
     kScrolled, 15, 2},
    {"EnterIsNoNavigation", kCursor, 20, 3, 1, 4, kNothing, 3, 1},
};

INSTANTIATE_TEST_SUITE_P(Codes, Navigation, ::testing::ValuesIn(kNavCases),
                         [](const ::testing::TestParamInfo<NavCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TextLayoutView, AnEmptyLayoutNeitherMovesNorWraps) {
    TextLayout layout;
    layout.linesPerPage = 5;
    layout.flags = kCursor | kWrap;
    for (int code : {kUp, kDown, kPageUp, kPageDown, kPageDownToLastFull})
        EXPECT_EQ(Navigate(layout, code).kind, kNothing) << code;
    EXPECT_FALSE(ShowLine(layout, 0));
}

TEST(TextLayoutView, LineAtYAndSelectAtYFindTheShownRows) {
    TextLayout layout;
    layout.lineCount = 20;
    layout.linesPerPage = 5;
    layout.top = 20;
    layout.lineHeight = 16;
    layout.flags = kCursor;
    ASSERT_TRUE(ScrollTo(layout, 7, 7));
    struct Case {
        int y;
        std::int64_t line;
    };
    const Case cases[] = {{19, -1}, {20, 7}, {35, 7}, {36, 8}, {99, 11}, {100, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LineAtY(layout, c.y), c.line) << c.y;

    // y 52 is row 2; SelectAtY returns true only when the cursor row changes.
    EXPECT_TRUE(SelectAtY(layout, 52));
    EXPECT_EQ(layout.cursorRow, 2);
    EXPECT_FALSE(SelectAtY(layout, 60));  // the same row
    EXPECT_FALSE(SelectAtY(layout, 10));
    EXPECT_EQ(layout.cursorRow, 2);
    layout.flags = 0;
    EXPECT_FALSE(SelectAtY(layout, 20));

    layout.lineHeight = 0;
    EXPECT_EQ(LineAtY(layout, 40), -1);
}

TEST(TextLayoutView, ShowLineBringsALineIntoViewFromAboveOrBelow) {
    TextLayout layout;
    layout.lineCount = 20;
    layout.linesPerPage = 5;
    layout.flags = kCursor;
    ASSERT_TRUE(ScrollTo(layout, 7, 9));
    struct Case {
        std::int64_t line;
        bool shown;
        std::uint32_t first;
        std::uint16_t row;
    };
    const Case cases[] = {
        {9, true, 7, 2},    // already shown: nothing moves
        {3, true, 3, 0},    // above: it becomes the first line
        {12, true, 8, 0},   // below: it becomes the last line, the cursor on the first row
        {20, false, 8, 0},  // no such line
        {-1, false, 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowLine(layout, c.line), c.shown) << c.line;
        EXPECT_EQ(layout.firstVisibleLine, c.first) << c.line;
        EXPECT_EQ(layout.cursorRow, c.row) << c.line;
    }
}

// Lines "alpha beta", "", "gamma", "delta epsilon zeta", two to a page.
struct WordLines : MetricLayout {
    WordLines() {
        layout.flags = kCursor | kLastRow;
        layout.linesPerPage = 2;
        Start(u"alpha betagammadelta epsilon zeta");
        Append(layout, 10, append_mode::kNoWrap, false);
        Break(layout, true);
        Append(layout, 5, append_mode::kNoWrap, false);
        Break(layout, false);
        Append(layout, kWholeRun, append_mode::kNoWrap, false);
        Finish(layout);
    }
    std::u16string Selected(const WordSpans& spans) const {
        const WordSpan word = spans.words[spans.selected];
        return Line(static_cast<std::uint32_t>(spans.lineIndex)).substr(word.start, word.length);
    }
};

TEST(MoveWordSelection, WalksWordsAcrossLinesWithCharactersAndStopsAtTheEnds) {
    WordLines w;
    WordSpans spans;
    // With spans that mark no word, kDown moves the cursor as plain navigation does, from row 0 to
    // row 1.
    EXPECT_EQ(MoveWordSelection(w.layout, kDown, spans), kCursorMoved);  // no word marked
    EXPECT_EQ(w.layout.cursorRow, 1);
    w.layout.cursorRow = 0;
    WordsOfCursorLine(w.layout, spans);
    ASSERT_EQ(spans.wordCount, 2);
    EXPECT_EQ(spans.lineLength, 10);
    struct Step {
        int code;
        int result;
        std::u16string_view word;
        std::int32_t line;
        std::uint32_t first;
    };
    // The steps run in order on the same spans. kPageUp and kPageDown go to the previous or next
    // word across lines. kUp and kDown go to the same word index on the nearest line with words,
    // or to that line's last word. A result of 0 leaves the selection where it was.
    const Step steps[] = {
        {kPageUp, 0, u"alpha", 0, 0},  // the first word of the text
        {kPageDown, 2, u"beta", 0, 0},
        {kPageDown, 2, u"gamma", 2, 1},  // the empty line is passed over
        {kPageDown, 2, u"delta", 3, 2},
        {kPageDown, 2, u"epsilon", 3, 2},
        {kPageDown, 2, u"zeta", 3, 2},
        {kPageDown, 0, u"zeta", 3, 2},  // the last word of the text
        {kDown, 0, u"zeta", 3, 2},
        {kUp, 2, u"gamma", 2, 2},   // the line has no third word: its last
        {kUp, 2, u"alpha", 0, 0},   // the index kept
        {kPageDown, 2, u"beta", 0, 0},
        {kDown, 2, u"gamma", 2, 1},
        {kPageUp, 2, u"beta", 0, 0},
        {4, 0, u"beta", 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(MoveWordSelection(w.layout, s.code, spans), s.result) << s.code;
        EXPECT_EQ(spans.lineIndex, s.line);
        EXPECT_EQ(w.Selected(spans), s.word);
        EXPECT_EQ(w.layout.firstVisibleLine, s.first) << "showing " << s.line;
    }
}

TEST(MoveWordSelection, SpansFromBeforeANewLayoutAreTakenFromTheLineAgain) {
    WordLines w;
    WordSpans spans;
    spans.lineIndex = 2;  // "gamma"
    spans.lineLength = 30;
    spans.wordCount = 3;
    spans.selected = 2;
    spans.words[2] = {20, 6};
    EXPECT_EQ(MoveWordSelection(w.layout, kPageDown, spans), 2);
    EXPECT_EQ(spans.lineIndex, 3);
    EXPECT_EQ(w.Selected(spans), u"delta");

    // A line index past the layout's four lines gives 0.
    spans.lineIndex = 40;  // a line the layout no longer has
    EXPECT_EQ(MoveWordSelection(w.layout, kPageDown, spans), 0);
}

TEST(WordAtX, SelectsTheWordUnderTheStylusAsTheLineIsDrawn) {
    struct Case {
        bool paragraph;
        int x;
        int result;
        std::uint8_t selected;
    };
    // "alpha " is 34 pixels wide; the layout's left edge is 4; a paragraph's
    // first line is indented by 24.
    const Case cases[] = {
        {false, 3, 0, 0},   {false, 4, 2, 0},  {false, 37, 2, 0}, {false, 38, 2, 1},
        {false, 400, 2, 1}, {true, 61, 2, 0},  {true, 62, 2, 1},  {true, 10, 2, 0},
    };
    // With left edge 4, x 4 to 37 fall on alpha and x 38 on beta. x 3 selects nothing, while x 400
    // past the end takes the last word. On a paragraph line alpha covers 28 to 61, and x 10 inside
    // the indent takes the first word.
    for (const Case& c : cases) {
        MetricLayout m;
        m.Start(u"alpha beta");
        Append(m.layout, kWholeRun, append_mode::kNoWrap, c.paragraph);
        Finish(m.layout);
        WordSpans spans;
        // A stale selection of 9 shows whether WordAtX overwrites it.
        spans.selected = 9;
        EXPECT_EQ(WordAtX(m.layout, c.x, m.painter, 0, spans), c.result) << c.x;
        if (c.result == 0) continue;
        EXPECT_EQ(spans.lineIndex, 0);
        EXPECT_EQ(spans.wordCount, 2);
        EXPECT_EQ(spans.selected, c.selected) << c.paragraph << " " << c.x;
    }
    WordLines w;
    WordSpans spans;
    EXPECT_EQ(WordAtX(w.layout, 20, w.painter, 1, spans), 0);  // an empty line
    EXPECT_EQ(WordAtX(w.layout, 20, w.painter, 4, spans), 0);  // no such line
}

}  // namespace
}  // namespace vane
