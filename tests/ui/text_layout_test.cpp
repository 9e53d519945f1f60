#include "ui/text_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "tests/ui/draw_fixtures.h"
#include "tests/ui/layout_fixtures.h"
#include "tests/ui/line_break_checks.h"
#include "ui/draw.h"

namespace vane {
namespace {

using testing::MetricLayout;
using testing::MetricTextWidth;

constexpr std::uint32_t kAll = 0xFFFFFFFF;  // every character the run has left

struct Call {
    int mode = append_mode::kWordWrap;
    std::uint32_t count = kAll;
    bool paragraph = false;
    bool breakAfter = false;
};

// The lines a layout holds, each as its characters; a leading '^' stands for
// the line's mark (text 2 in an interleaved layout, else a paragraph start).
std::vector<std::u16string> Lines(const MetricLayout& m) {
    std::vector<std::u16string> lines;
    for (std::uint32_t i = 0; i < m.layout.lineCount; ++i)
        lines.push_back(((m.Byte(i) & line_byte::kMark) ? u"^" : u"") + m.Line(i));
    return lines;
}

struct BuildCase {
    const char* name;
    int width;
    std::uint8_t latinWidth;
    std::uint8_t flags;
    std::u16string_view text1;
    std::u16string_view text2;
    std::vector<Call> calls;
    bool blankBreakAtEnd;
    std::vector<std::u16string> lines;
};

void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }

class BuildingCases : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildingCases, BreakLinesWhereTheyShould) {
    const BuildCase& c = GetParam();
    MetricLayout m(c.width);
    m.layout.latinWidth = c.latinWidth;
    m.layout.flags = c.flags;
    m.Start(c.text1, c.text2);
    for (const Call& call : c.calls) {
        EXPECT_TRUE(Append(m.layout, call.count, call.mode, call.paragraph));
        if (call.breakAfter) {
            EXPECT_TRUE(Break(m.layout, false));
        }
    }
    if (c.blankBreakAtEnd) {
        EXPECT_TRUE(Break(m.layout, true));
    }
    Finish(m.layout);
    EXPECT_EQ(Lines(m), c.lines);

    // Each run has laid out exactly what its lines hold.
    std::array<std::uint32_t, 2> held{};
    for (std::uint32_t i = 0; i < m.layout.lineCount; ++i)
        held[static_cast<int>(TextOfLine(m.layout, m.Byte(i)))] += m.Byte(i) & line_byte::kCount;
    EXPECT_EQ(m.layout.builtInRuns[0].laidOut, held[0]);
    EXPECT_EQ(m.layout.builtInRuns[1].laidOut, held[1]);
}

const std::u16string kSeventy(70, u'a');

// The metric font: letters 6 pixels, "W" 9, space 4, Chinese 12, Korean 16.
const BuildCase kBuildCases[] = {
    // Eight Latin widths: the apostrophe stays in its word, the space after
    // it on the first line, and the next word moves down.
    {"WordWrapBreaksBeforeAWordThatDoesNotFit", 48, 6, 0, u"don't stop", u"", {{}}, false,
     {u"don't ", u"stop"}},
    {"WordWrapCutsAWordLongerThanTheLineAfterTheEstimate", 48, 6, 0, u"ab abcdefghijkl xy", u"",
     {{}}, false, {u"ab ", u"abcdefgh", u"ijkl xy"}},
    {"WordWrapMeasuresCharactersWiderThanW", 50, 9, 0, u"가나다라마바", u"", {{}}, false,
     {u"가나다", u"라마바"}},
    {"WordWrapBacksOffWordByWordWhenTheEstimateIsTooWide", 45, 9, 0, u"一二 三四 五六", u"",
     {{}}, false, {u"一二 ", u"三四 ", u"五六"}},
    {"CharWrapFillsLinesInChineseChunks", 50, 9, layout_flags::kSingleText2, u"", u"一二三四五六七八九十",
     {{append_mode::kCharWrap}}, false, {u"一二三四", u"五六七八", u"九十"}},
    {"CharWrapTakesLatinLettersByMeasure", 50, 9, layout_flags::kSingleText2, u"", u"ab cdefgh",
     {{append_mode::kCharWrap}}, false, {u"ab cdef", u"gh"}},
    {"CharWrapTakesFewerOfCharactersWiderThanChinese", 50, 9, 0, u"가나다라마바", u"",
     {{append_mode::kCharWrapText1}}, false, {u"가나다", u"라마바"}},
    {"WordStartWrapMovesAWordUnlessItBeganTheLine", 50, 9, layout_flags::kSingleText2, u"",
     u"ab cdefgh",
     {{append_mode::kWordStartWrap}}, false, {u"ab ", u"cdefgh"}},
    {"AParagraphStartsALineOfItsOwnIndented", 50, 9, 0, u"abcdefgh", u"",
     {{append_mode::kCharWrapText1, 2}, {append_mode::kCharWrapText1, kAll, true}}, false,
     {u"ab", u"^cde", u"fgh"}},
    {"InterleavedTextsKeepToLinesOfTheirOwn", 120, 9, layout_flags::kInterleaved, u"one two",
     u"一二", {{append_mode::kWordWrap}, {append_mode::kCharWrap}}, false,
     {u"one two", u"^一二"}},
    {"KeptOpenLinesContinueButNeverMixTheTexts", 120, 9,
     layout_flags::kInterleaved | layout_flags::kKeepLineOpen, u"ab", u"一",
     {{append_mode::kWordWrap, 1}, {append_mode::kWordWrap, 1}, {append_mode::kCharWrap}}, false,
     {u"ab", u"^一"}},
    {"NoWrapPutsAtMost63CharactersOnTheLine", 40, 9, 0, kSeventy, u"",
     {{append_mode::kNoWrap, 70}}, false, {std::u16string(63, u'a')}},
    {"ACountPastTheTextIsCutToIt", 120, 9, 0, u"abc", u"", {{append_mode::kCharWrapText1, 1000}},
     false, {u"abc"}},
    {"FinishDropsTheEmptyLineOfALastBreak", 120, 9, 0, u"ab", u"",
     {{append_mode::kCharWrapText1}}, true, {u"ab"}},
    {"ASingleTextOfText2", 120, 9, layout_flags::kSingleText2, u"", u"一二",
     {{append_mode::kCharWrap, kAll, true}}, false, {u"^一二"}},
    // A prefix exactly as wide as the line stays on it, whichever measure
    // found it: the estimate, the backing off by words, the cut of a long
    // word, or the backing off of a character wrap.
    {"WordWrapKeepsWordsThatExactlyFillTheLine", 52, 9, 0, u"一二 三四 五六", u"", {{}}, false,
     {u"一二 三四 ", u"五六"}},
    {"WordWrapBacksOffToWordsThatExactlyFillTheLine", 24, 4, 0, u"一二 三四 五六", u"", {{}}, false,
     {u"一二 ", u"三四 ", u"五六"}},
    {"WordWrapKeepsAWordLongerThanTheEstimateThatExactlyFillsTheLine", 48, 9, 0, u"abcdefgh", u"", {{}},
     false, {u"abcdefgh"}},
    {"WordWrapKeepsAWordThatExactlyFillsTheLineBeforeASpace", 48, 9, 0, u"abcdefgh ij", u"", {{}}, false,
     {u"abcdefgh ", u"ij"}},
    {"WordWrapCutsALongWordWhereItExactlyFillsTheLine", 48, 9, 0, u"가나다라마바", u"", {{}}, false,
     {u"가나다", u"라마바"}},
    {"CharWrapKeepsCharactersThatExactlyFillTheLine", 48, 9, layout_flags::kSingleText2, u"",
     u"一二三四五", {{append_mode::kCharWrap}}, false, {u"一二三四", u"五"}},
    {"CharWrapKeepsWiderCharactersThatExactlyFillTheLine", 48, 9, 0, u"가나다라마바", u"",
     {{append_mode::kCharWrapText1}}, false, {u"가나다", u"라마바"}},
    // Punctuation closing a word stays on the word's line; see also the
    // table of every punctuation kind below.
    {"AClosingPairMovesDownWithItsWord", 48, 6, 0, u"ab cdef,\" gh", u"", {{}}, false,
     {u"ab ", u"cdef,\" ", u"gh"}},
    {"AWordThatBeganTheAppendGoesToAFreshLineWithItsPunctuation", 42, 6, 0, u"ab cdef. gh", u"",
     {{append_mode::kWordWrap, 3}, {}}, false, {u"ab ", u"cdef. ", u"gh"}},
    {"PunctuationAfterASpaceBreaksAsAnySeparator", 42, 6, 0, u"ab cdef . gh", u"", {{}}, false,
     {u"ab cdef ", u". gh"}},
    {"AWordWhosePunctuationCannotFitAnEmptyLineBreaksBeforeIt", 24, 6, 0, u"abcd. ef", u"", {{}},
     false, {u"abcd", u". ef"}},
    {"ALineOf63CharactersBreaksBeforeThePunctuation", 455, 6, 0,
     u"abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg. x", u"", {{}}, false,
     {u"abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg", u". x"}},
    // The word that goes down with its punctuation is the whole abbreviation,
    // never its part behind an inside full stop.
    {"AnAbbreviationGoesDownWholeWithItsLastFullStop", 36, 6, 0, u"ab U.S. gh", u"", {{}}, false,
     {u"ab ", u"U.S. ", u"gh"}},
    // A cloze blank ("_" for each hidden letter) wraps as the word it hides:
    // whole, with its punctuation, and onto a line where it fits.
    {"ABlankTakesTheRoomLeftOnTheLine", 70, 6, 0, u"ab ________ cd", u"", {{}}, false,
     {u"ab ________ ", u"cd"}},
    {"BlanksInARowStayWhole", 40, 6, 0, u"ab ____ ____ cd", u"", {{}}, false,
     {u"ab ____ ", u"____ cd"}},
    {"ABlankGoesDownWithItsPunctuation", 42, 6, 0, u"ab ____, cd", u"", {{}}, false,
     {u"ab ", u"____, ", u"cd"}},
    // A numbered paragraph: its indented first line does not end behind
    // the opening mark, but takes what the mark opens as far as it fits.
    {"WordWrapFillsAnIndentedLineThatStartsWithAnOpeningMarkAndADigit", 72, 9, 0, u"（1）学习英语要多", u"",
     {{append_mode::kWordWrap, kAll, true}}, false, {u"^（1）学", u"习英语要多"}},
};

INSTANTIATE_TEST_SUITE_P(Layout, BuildingCases, ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                             return std::string(info.param.name);
                         });

struct ClosingPunctuationCase {
    const char* name;
    char16_t mark;
};

void PrintTo(const ClosingPunctuationCase& c, std::ostream* out) { *out << c.name; }

class ClosingPunctuationWraps : public ::testing::TestWithParam<ClosingPunctuationCase> {};

// A wrap falls between a word and the punctuation closing it: in a narrow
// view the word goes down with its punctuation, in a wider one the
// punctuation joins the word's line.
TEST_P(ClosingPunctuationWraps, NeverStartALine) {
    const char16_t mark = GetParam().mark;
    const std::u16string text = u"ab cdef" + std::u16string(1, mark) + u" gh";
    const std::u16string word = u"cdef" + std::u16string(1, mark) + u" ";
    const struct {
        int width;
        std::vector<std::u16string> lines;
    } views[] = {{42, {u"ab ", word, u"gh"}}, {48, {u"ab " + word, u"gh"}}};
    for (const auto& view : views) {
        MetricLayout m(view.width);
        m.layout.latinWidth = testing::kLatinWidth;
        m.Start(text);
        ASSERT_TRUE(Append(m.layout, kAll, append_mode::kWordWrap, false));
        Finish(m.layout);
        EXPECT_EQ(Lines(m), view.lines) << "width " << view.width;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ClosingPunctuationWraps,
    ::testing::Values(ClosingPunctuationCase{"FullStop", u'.'}, ClosingPunctuationCase{"Comma", u','},
                      ClosingPunctuationCase{"Semicolon", u';'}, ClosingPunctuationCase{"Colon", u':'},
                      ClosingPunctuationCase{"Exclamation", u'!'}, ClosingPunctuationCase{"Question", u'?'},
                      ClosingPunctuationCase{"Parenthesis", u')'}, ClosingPunctuationCase{"Bracket", u']'},
                      ClosingPunctuationCase{"Brace", u'}'}, ClosingPunctuationCase{"Apostrophe", u'\''},
                      ClosingPunctuationCase{"Quote", u'"'}),
    [](const auto& info) { return std::string(info.param.name); });

struct FullWidthMarkCase {
    const char* name;
    char16_t mark;
};

void PrintTo(const FullWidthMarkCase& c, std::ostream* out) { *out << c.name; }

// A view's width and the lines a text takes in it.
struct WrapView {
    int width;
    std::vector<std::u16string> lines;
};

// The wrap modes that Chinese text goes through.
constexpr struct {
    const char* name;
    int mode;
} kChineseWraps[] = {{"word wrap", append_mode::kWordWrap},
                     {"character wrap", append_mode::kCharWrap},
                     {"word-start wrap", append_mode::kWordStartWrap},
                     {"character wrap of text 1", append_mode::kCharWrapText1}};

// Lays text out afresh in m at width in a wrap mode, as text 1 or as the
// single text 2 the mode takes, and returns its lines.
std::vector<std::u16string> WrapInMode(MetricLayout& m, std::u16string_view text, int mode, int width) {
    const bool text2 = mode == append_mode::kCharWrap || mode == append_mode::kWordStartWrap;
    m.layout.width = static_cast<std::int16_t>(width);
    m.layout.flags = text2 ? layout_flags::kSingleText2 : 0;
    const std::u16string_view none;
    m.Start(text2 ? none : text, text2 ? text : none);
    EXPECT_TRUE(Append(m.layout, kAll, mode, false));
    Finish(m.layout);
    return Lines(m);
}

// Lays text out in every wrap mode that Chinese text goes through and
// compares the lines each view gets.
void ExpectLinesInEveryChineseWrap(std::u16string_view text, std::span<const WrapView> views) {
    MetricLayout m;
    for (const auto& wrap : kChineseWraps)
        for (const WrapView& view : views)
            EXPECT_EQ(WrapInMode(m, text, wrap.mode, view.width), view.lines)
                << wrap.name << ", width " << view.width;
}

class FullWidthClosingMarks : public ::testing::TestWithParam<FullWidthMarkCase> {};

// In every wrap mode that Chinese text goes through, a mark that closes a
// run of Chinese joins its line when it fits, else the character before it
// goes down with it.
TEST_P(FullWidthClosingMarks, NeverStartALine) {
    const std::u16string mark(1, GetParam().mark);
    const WrapView views[] = {{36, {u"一二", u"三" + mark + u"四"}}, {48, {u"一二三" + mark, u"四"}}};
    ExpectLinesInEveryChineseWrap(u"一二三" + mark + u"四", views);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FullWidthClosingMarks,
    ::testing::Values(FullWidthMarkCase{"Comma", u'，'}, FullWidthMarkCase{"FullStop", u'。'},
                      FullWidthMarkCase{"EnumerationComma", u'、'}, FullWidthMarkCase{"Semicolon", u'；'},
                      FullWidthMarkCase{"Colon", u'：'}, FullWidthMarkCase{"Question", u'？'},
                      FullWidthMarkCase{"Exclamation", u'！'}, FullWidthMarkCase{"Parenthesis", u'）'},
                      FullWidthMarkCase{"Bracket", u'］'}, FullWidthMarkCase{"Brace", u'｝'},
                      FullWidthMarkCase{"FullWidthFullStop", u'．'}, FullWidthMarkCase{"AngleBracket", u'〉'},
                      FullWidthMarkCase{"DoubleAngleBracket", u'》'}, FullWidthMarkCase{"CornerBracket", u'」'},
                      FullWidthMarkCase{"WhiteCornerBracket", u'』'}, FullWidthMarkCase{"LenticularBracket", u'】'},
                      FullWidthMarkCase{"TortoiseShellBracket", u'〕'},
                      FullWidthMarkCase{"WhiteLenticularBracket", u'〗'},
                      FullWidthMarkCase{"SingleQuotationMark", u'’'},
                      FullWidthMarkCase{"DoubleQuotationMark", u'”'}),
    [](const auto& info) { return std::string(info.param.name); });

// Chinese punctuation that must not be broken from its neighbours: closing
// marks that come together after a character, opening marks with what they
// open, ellipses and dashes of two halves, and these together. Cut anywhere
// among them or just before them, the whole group joins the line when it
// fits, else goes down together.
struct PunctuationRunCase {
    std::string name;
    std::u16string text;
    std::vector<WrapView> views;
    // Where wrapping at words takes other lines than wrapping at characters.
    std::vector<WrapView> wordWrapViews = {};
};

void PrintTo(const PunctuationRunCase& c, std::ostream* out) { *out << c.name; }

// An ellipsis or a dash of two halves (8 pixels each) after two Chinese
// characters: it joins their line whole or starts the next one whole.
PunctuationRunCase TwoHalves(const char* name, char16_t half) {
    const std::u16string mark(2, half);
    return {name, u"一二" + mark + u"三四", {{36, {u"一二", mark + u"三", u"四"}}, {40, {u"一二" + mark, u"三四"}}}};
}

class ChinesePunctuationRuns : public ::testing::TestWithParam<PunctuationRunCase> {};

TEST_P(ChinesePunctuationRuns, StayTogether) {
    ExpectLinesInEveryChineseWrap(GetParam().text, GetParam().views);
    MetricLayout m;
    for (const WrapView& view : GetParam().wordWrapViews)
        EXPECT_EQ(WrapInMode(m, GetParam().text, append_mode::kWordWrap, view.width), view.lines)
            << "word wrap, width " << view.width;
}

// Every character of text once, in order, on lines that hold something and
// fit width; true when they do.
bool KeepsTheTextOnFittingLines(const std::vector<std::u16string>& lines, std::u16string_view text, int width) {
    std::u16string kept;
    for (const std::u16string& line : lines) {
        if (line.empty() || testing::MetricTextWidth(line) > width) return false;
        kept += line;
    }
    return kept == text;
}

// Width of the group that a line break before text[at] parts: the
// characters around it that the rules keep together.
int WidthOfTheGroupAt(std::u16string_view text, std::size_t at) {
    auto parts = [&](std::size_t i) {
        return i > 0 && i < text.size() && testing::PartsChinesePunctuation(text.substr(0, i), text.substr(i));
    };
    std::size_t start = at;
    while (parts(start)) --start;
    std::size_t end = at;
    while (parts(end)) ++end;
    return testing::MetricTextWidth(text.substr(start, end - start));
}

// At every width and in every wrap mode: every character stays once, in
// order, every line fits, and no line break parts what the rules keep
// together unless that group is wider than the line.
TEST_P(ChinesePunctuationRuns, KeepEveryCharacterAndEveryRuleAtEveryWidth) {
    const std::u16string_view text = GetParam().text;
    MetricLayout m;
    for (const auto& wrap : kChineseWraps) {
        for (int width = 2 * testing::kCjkWidth; width <= testing::MetricTextWidth(text) + 12; ++width) {
            const std::vector<std::u16string> lines = WrapInMode(m, text, wrap.mode, width);
            ASSERT_TRUE(KeepsTheTextOnFittingLines(lines, text, width)) << wrap.name << ", width " << width;
            std::size_t at = lines.front().size();
            for (std::size_t i = 1; i < lines.size(); at += lines[i++].size())
                EXPECT_TRUE(!testing::PartsChinesePunctuation(lines[i - 1], lines[i]) ||
                            WidthOfTheGroupAt(text, at) > width)
                    << wrap.name << ", width " << width << ": " << ::testing::PrintToString(lines[i - 1]) << " / "
                    << ::testing::PrintToString(lines[i]);
        }
    }
}

// A run of 40 Chinese characters with "（1）" at offset in it. Word wrap
// reads the mark as a word of its own, the digit as a separator and the
// rest of the run as one word that starts with the closing mark.
PunctuationRunCase NumberedRun(std::size_t offset) {
    std::u16string text = u"学习英语要多听多说多读多写每天坚持练习才能真正提高自己的水平这样才会有很好的成绩";
    text.insert(offset, u"（1）");
    return {"NumberedRunAt" + std::to_string(offset), text, {}};
}

std::vector<PunctuationRunCase> PunctuationRuns() {
    std::vector<PunctuationRunCase> runs = {
        PunctuationRunCase{"FullStopAndCornerBracket",
                           u"一二三。」四",
                           {{36, {u"一二", u"三。」", u"四"}}, {48, {u"一二", u"三。」四"}}, {60, {u"一二三。」", u"四"}}}},
        PunctuationRunCase{"QuestionAndDoubleQuotationMark",
                           u"一二三？”四",
                           {{36, {u"一二", u"三？”", u"四"}}, {48, {u"一二", u"三？”四"}}, {60, {u"一二三？”", u"四"}}}},
        PunctuationRunCase{"ThreeMarks",
                           u"一二三。」）四",
                           {{48, {u"一二", u"三。」）", u"四"}},
                            {60, {u"一二", u"三。」）四"}},
                            {72, {u"一二三。」）", u"四"}}}},
        TwoHalves("Ellipsis", u'\u2026'), TwoHalves("MidlineEllipsis", u'\u22EF'), TwoHalves("Dash", u'\u2014'),
        TwoHalves("HorizontalBar", u'\u2015'),
        // An opening mark goes down with what it opens, a run of them together.
        PunctuationRunCase{"CornerBracket",
                           u"一二三「四」五",
                           {{48, {u"一二三", u"「四」五"}}, {60, {u"一二三", u"「四」五"}}, {72, {u"一二三「四」", u"五"}}}},
        PunctuationRunCase{"TwoOpeningMarks",
                           u"一二「『三』」四",
                           {{60, {u"一二", u"「『三』」", u"四"}}, {72, {u"一二", u"「『三』」四"}}}},
        PunctuationRunCase{"DoubleQuotationMark",
                           u"他说：“好”。",
                           {{48, {u"他说：", u"“好”。"}}, {60, {u"他说：", u"“好”。"}}}},
        // Together: a closing mark after an ellipsis, an opening mark before a dash.
        PunctuationRunCase{"EllipsisAndFullStop",
                           u"一二三……。四",
                           {{48, {u"一二三", u"……。四"}}, {64, {u"一二三……。", u"四"}}}},
        PunctuationRunCase{"OpeningMarkAndDash",
                           u"一二三「——」四",
                           {{48, {u"一二三", u"「——」", u"四"}}, {52, {u"一二三", u"「——」四"}}}},
        // A digit after an opening mark: word wrap never leaves the mark at a
        // line's end, not even on a line of its own, where what it opens
        // joins it and fills the line as a word longer than the line would.
        // Behind other text the mark goes down with the word it opens.
        PunctuationRunCase{"OpeningMarkBeforeADigit",
                           u"一二三（1）四五",
                           {{36, {u"一二三", u"（1）", u"四五"}}, {54, {u"一二三", u"（1）四五"}}},
                           {{48, {u"一二三", u"（1）四", u"五"}}, {66, {u"一二三", u"（1）四五"}}}},
        PunctuationRunCase{"NumberedQuestionAndQuotedDigit",
                           u"第一题（2）答案是“3”。",
                           {{36, {u"第一题", u"（2）", u"答案是", u"“3”。"}}},
                           {{54, {u"第一题", u"（2）答案", u"是“3”。"}}, {100, {u"第一题", u"（2）答案是“3”。"}}}},
        PunctuationRunCase{"QuotedYear",
                           u"他说“1990年”是他最难忘的一年。",
                           {},
                           {{100, {u"他说", u"“1990年”是他最难", u"忘的一年。"}}}},
    };
    for (std::size_t offset = 0; offset <= 30; ++offset) runs.push_back(NumberedRun(offset));
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Layout, ChinesePunctuationRuns, ::testing::ValuesIn(PunctuationRuns()),
                         [](const auto& info) { return info.param.name; });

// A group wider than the line cannot keep the rules: each line still takes
// what fits, at least one character, and every character stays once.
TEST(TextLayoutBuilding, APunctuationGroupWiderThanTheLineIsCutAndNothingIsLost) {
    const std::u16string text = u"一「「「「「「二」」」」」」三——————————四";
    MetricLayout m;
    for (const auto& wrap : kChineseWraps)
        for (int width = testing::kCjkWidth; width <= 48; ++width)
            EXPECT_TRUE(KeepsTheTextOnFittingLines(WrapInMode(m, text, wrap.mode, width), text, width))
                << wrap.name << ", width " << width;
}

// Laid out at random: every character appended is on exactly one line, in
// order, each line within the layout's width (a line of one character
// excepted, and the space a word takes after it).
TEST(TextLayoutBuilding, GeneratedTextsKeepEveryCharacterAndStayInsideTheWidth) {
    constexpr int kWidths[] = {40, 55, 90, 121, 200, 455};
    constexpr std::uint8_t kFlags[] = {0, layout_flags::kSingleText2, layout_flags::kInterleaved,
                                       layout_flags::kInterleaved | layout_flags::kKeepLineOpen};
    for (unsigned seed = 0; seed < 240; ++seed) {
        std::mt19937 random(seed);
        const int width = kWidths[random() % std::size(kWidths)];
        const std::uint8_t flags = kFlags[random() % std::size(kFlags)];
        const bool interleaved = flags & layout_flags::kInterleaved;
        const std::array<std::u16string, 2> texts = {testing::RandomMixedText(random, 400),
                                                     testing::RandomMixedText(random, 400)};
        MetricLayout m(width);
        m.layout.flags = flags;
        m.Start(texts[0], texts[1]);

        std::array<std::uint32_t, 2> appended{};
        auto append = [&](WhichText which, std::uint32_t count) {
            const int w = static_cast<int>(which);
            const bool other = random() % 2;
            int mode = other ? append_mode::kWordStartWrap : append_mode::kCharWrap;
            if (which == WhichText::kText1)
                mode = other ? append_mode::kCharWrapText1 : append_mode::kWordWrap;
            const bool paragraph = !interleaved && random() % 4 == 0;
            ASSERT_TRUE(Append(m.layout, count, mode, paragraph));
            appended[w] = std::min<std::uint32_t>(appended[w] + count, texts[w].size());
            if (random() % 6 == 0) {
                ASSERT_TRUE(Break(m.layout, false));
            }
        };
        const std::vector<std::uint32_t> pieces = testing::RandomPieces(random, 400, 90);
        for (std::uint32_t piece : pieces) {
            if (interleaved) {
                append(WhichText::kText1, piece);
                append(WhichText::kText2, static_cast<std::uint32_t>(random() % 60));
            } else {
                append(flags & layout_flags::kSingleText2 ? WhichText::kText2 : WhichText::kText1,
                       piece + 10);  // the last pieces ask for more than is left
            }
        }
        Finish(m.layout);

        std::array<std::uint32_t, 2> offsets{};
        for (std::uint32_t i = 0; i < m.layout.lineCount; ++i) {
            const std::uint8_t lineByte = m.Byte(i);
            const int w = static_cast<int>(TextOfLine(m.layout, lineByte));
            const std::uint32_t count = lineByte & line_byte::kCount;
            std::u16string_view chars = std::u16string_view(texts[w]).substr(offsets[w], count);
            offsets[w] += count;
            while (chars.size() > 1 && chars.back() == u' ') chars.remove_suffix(1);
            const bool paragraph = !interleaved && (lineByte & line_byte::kMark);
            const int used = MetricTextWidth(chars) + (paragraph ? 2 * testing::kCjkWidth : 0);
            if (chars.size() > 1) {
                ASSERT_LE(used, width) << "seed " << seed << " line " << i;
            }
        }
        for (int w = 0; w < 2; ++w) {
            EXPECT_EQ(offsets[w], appended[w]) << "seed " << seed << " text " << w + 1;
            EXPECT_EQ(m.layout.builtInRuns[w].laidOut, appended[w]) << "seed " << seed;
        }
    }
}

// However narrow the layout or thin the font, and with no place to break,
// every line takes at least one character and the append ends.
TEST(TextLayoutBuilding, NarrowLayoutsAndWidthlessFontsStillMoveOn) {
    struct Case {
        const char* name;
        int width;
        std::uint8_t cjkWidth;
        std::uint8_t latinWidth;
        bool font;
    };
    const Case cases[] = {
        {"one pixel", 1, 12, 9, true},
        {"narrower than the indent", 20, 12, 9, true},
        {"zero widths", 100, 0, 0, true},
        {"no font measures anything", 100, 12, 9, false},
        {"zero width layout and widths", 0, 0, 0, false},
    };
    const std::u16string text = u"WWWWWWWWWWWW一二三四五六七八가나다라마" + std::u16string(80, u'x');
    for (const Case& c : cases) {
        for (int mode = append_mode::kWordWrap; mode <= append_mode::kCharWrapText1; ++mode) {
            MetricLayout m(c.width);
            m.layout.cjkWidth = c.cjkWidth;
            m.layout.latinWidth = c.latinWidth;
            m.Start(text, text);
            Reset(m.layout, c.font ? &m.painter : nullptr);
            ASSERT_TRUE(Append(m.layout, static_cast<std::uint32_t>(text.size()), mode, true))
                << c.name;
            Finish(m.layout);
            std::uint32_t total = 0;
            for (std::uint32_t i = 0; i < m.layout.lineCount; ++i) {
                EXPECT_GT(m.Byte(i) & line_byte::kCount, 0) << c.name << " mode " << mode;
                total += m.Byte(i) & line_byte::kCount;
            }
            EXPECT_EQ(total, text.size()) << c.name << " mode " << mode;
        }
    }
}

TEST(TextLayoutBuilding, TheTableGrowsWhenItsOpenLineReachesTheLastEntry) {
    MetricLayout m(120, 2048);
    const std::u16string text(2100, u'a');
    m.Start(text);
    for (int line = 0; line < 2046; ++line) {
        Append(m.layout, 1, append_mode::kNoWrap, false);
        Break(m.layout, false);
    }
    EXPECT_EQ(m.layout.lineCount, 2046u);
    EXPECT_EQ(m.layout.capacity, 2048u);
    Append(m.layout, 1, append_mode::kNoWrap, false);
    EXPECT_TRUE(Break(m.layout, false));
    EXPECT_EQ(m.layout.lineCount, 2047u);
    EXPECT_EQ(m.layout.capacity, 3072u);
    for (std::uint32_t i = 0; i < m.layout.lineCount; ++i)
        ASSERT_EQ(m.Byte(i) & line_byte::kCount, 1) << i;
}

TEST(TextLayoutBuilding, ATableThatCannotGrowStopsTheAppendAndSaysSo) {
    MetricLayout m(12, 64);
    const std::u16string text(200, u'a');
    m.Start(text);
    m.device.host.failAllocationNumber = m.device.host.allocations + 1;
    EXPECT_FALSE(Append(m.layout, 200, append_mode::kCharWrapText1, false));
    EXPECT_EQ(m.layout.capacity, 64u);
    EXPECT_EQ(m.layout.lineCount, 62u);
    // What was placed is what the run counts, so later positions hold.
    EXPECT_EQ(m.layout.builtInRuns[0].laidOut, 63u);
    Finish(m.layout);
    EXPECT_EQ(m.layout.lineCount, 63u);
    EXPECT_EQ(m.Line(62), u"a");
}

TEST(TextLayoutBuilding, ExternalRunsTakeTheirTextsInOrderWhileTheArrayHasRoom) {
    MetricLayout m;
    std::array<TextRun, 2> runs{};
    m.layout.externalRuns[0] = runs;
    m.Start({});
    const std::u16string first = u"alpha";
    const std::u16string second = u"beta";
    int tag = 0;
    EXPECT_TRUE(AddRun(m.layout, first, &tag, WhichText::kText1));
    // A run with nothing laid out yet is given the next text instead.
    EXPECT_TRUE(AddRun(m.layout, first, &tag, WhichText::kText1));
    EXPECT_TRUE(Append(m.layout, kAll, append_mode::kWordWrap, false));
    EXPECT_TRUE(Break(m.layout, false));
    EXPECT_TRUE(AddRun(m.layout, second, nullptr, WhichText::kText1));
    EXPECT_TRUE(Append(m.layout, kAll, append_mode::kWordWrap, false));
    EXPECT_FALSE(AddRun(m.layout, first, nullptr, WhichText::kText1));  // no room for a third
    EXPECT_FALSE(AddRun(m.layout, first, nullptr, WhichText::kText2));  // no array for text 2
    Finish(m.layout);
    EXPECT_EQ(Lines(m), (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(runs[0].attached, &tag);
    EXPECT_EQ(runs[1].laidOut, 4u);
}

TEST(TextLayoutBuilding, TruncateKeepsLinesAndCountsThemForTheChosenText) {
    MetricLayout m(50);
    m.layout.flags = layout_flags::kInterleaved;
    const std::u16string text2 = u"一二三四五六七八九十";
    m.Start(u"ab", text2);
    Append(m.layout, kAll, append_mode::kWordWrap, false);
    Append(m.layout, kAll, append_mode::kCharWrap, false);  // lines 1-3: 4, 4 and 2
    Truncate(m.layout, 1, 5, WhichText::kText2);           // not fewer than there are
    EXPECT_EQ(m.layout.lineCount, 4u);
    Truncate(m.layout, 1, 2, WhichText::kText2);
    EXPECT_EQ(m.layout.lineCount, 3u);
    EXPECT_EQ(m.layout.lines[3], 0);
    EXPECT_EQ(m.layout.builtInRuns[1].laidOut, 8u);
    EXPECT_EQ(m.layout.builtInRuns[0].laidOut, 2u);
}

TEST(TextLayoutBuilding, SetShownLinesShrinksTheViewFromTheTop) {
    struct Case {
        int n;
        int top;
        int height;
        int perPage;
    };
    const Case cases[] = {
        {0, 98, 82, 5},    // the lines per page, plus 2 pixels
        {3, 130, 50, 3},   // three lines, which become the lines per page
        {12, 20, 160, 5},  // taller than the view reaches: nothing
    };
    for (const Case& c : cases) {
        MetricLayout m;
        m.layout.linesPerPage = 5;
        SetShownLines(m.layout, c.n);
        EXPECT_EQ(m.layout.top, c.top) << c.n;
        EXPECT_EQ(m.layout.height, c.height) << c.n;
        EXPECT_EQ(m.layout.linesPerPage, c.perPage) << c.n;
    }
}

// Characters counted onto a line without laying them out (a paragraph's
// carriage return) clear the line's paragraph mark in a single-text layout:
// a paragraph ending on its first line is drawn flush left.
TEST(TextLayoutBuilding, AddToLineFillsTheOpenLineUpTo63AndCountZeroClosesIt) {
    MetricLayout m;
    m.Start(u"ab\r");
    Append(m.layout, 2, append_mode::kNoWrap, true);
    ASSERT_TRUE(m.Byte(0) & line_byte::kMark);
    EXPECT_EQ(AddToLine(m.layout, 1, false), 1u);
    EXPECT_EQ(m.Byte(0) & line_byte::kCount, 3);
    EXPECT_FALSE(m.Byte(0) & line_byte::kMark);
    EXPECT_EQ(AddToLine(m.layout, 100, false), 60u);
    EXPECT_EQ(AddToLine(m.layout, 5, true), 0u);
    EXPECT_EQ(m.Byte(0) & line_byte::kCount, 63);
    EXPECT_EQ(AddToLine(m.layout, 0, false), 0u);
    EXPECT_EQ(m.layout.lineCount, 1u);
    AddToLine(m.layout, 0, false);  // an empty line is not closed
    EXPECT_EQ(m.layout.lineCount, 1u);
}

// In an interleaved layout the mark says which text a line holds, so a
// character counted onto a text-2 line keeps it there.
TEST(TextLayoutBuilding, AddToLineKeepsTheTextMarkOfAnInterleavedLine) {
    MetricLayout m;
    m.layout.flags = layout_flags::kInterleaved | layout_flags::kKeepLineOpen;
    m.Start(u"ab", u"一二");
    Append(m.layout, 1, append_mode::kCharWrap, false);
    ASSERT_TRUE(m.Byte(0) & line_byte::kMark);
    EXPECT_EQ(AddToLine(m.layout, 1, false), 1u);
    EXPECT_EQ(m.Byte(0) & line_byte::kCount, 2);
    EXPECT_TRUE(m.Byte(0) & line_byte::kMark);
}

TEST(FitChars, CountsCharactersByChunksOfTheWidthLeft) {
    struct Case {
        std::u16string_view text;
        int width;
        std::size_t fit;
        int used;
    };
    const Case cases[] = {
        {u"一二三四五", 50, 4, 48},
        {u"abcdefghij", 50, 7, 42},  // chunks of 4, 2 and 1 letters; then none is whole
        {u"가나다라", 50, 3, 48},     // wider than the chunk's estimate: fewer
        {u"가나다라", 48, 3, 48},     // fewer, exactly filling the width
        {u"一二三四五", 48, 4, 48},
        {u"ab", 50, 2, 12},
        {u"", 50, 0, 0},
        {u"一", 11, 0, 0},
        {u"一二", -5, 0, 0},
    };
    TextPainter painter;
    testing::UseMetricFont(painter);
    for (const Case& c : cases) {
        int used = -1;
        EXPECT_EQ(FitChars(painter, testing::kCjkWidth, c.text, c.width, &used), c.fit)
            << c.width;
        EXPECT_EQ(used, c.used) << c.width;
    }
    EXPECT_EQ(FitChars(painter, 0, u"abc", 50, nullptr), 3u);
}

// Layouts of the VGA reading view in the system font with the built-in
// Korean bitmap font.
class TextLayoutRealFont : public ::testing::Test {
protected:
    TextLayoutRealFont() {
        SelectFont(p.ctx, 0);
        SelectFontFace(p.ctx, 1);
    }
    void SetUp() override { ASSERT_NE(GlyphFont(painter), nullptr); }

    // Gives layout a line table and the font's widths, width pixels wide.
    void Prepare(TextLayout& layout, int width, std::uint8_t flags) {
        ASSERT_TRUE(CreateTextLayout(p.device.host, layout, 2048));
        layout.width = static_cast<std::int16_t>(width);
        layout.cjkWidth = p.ctx.fontMetrics[0].cjkWidth;
        layout.latinWidth = p.ctx.fontMetrics[0].latinWidth;
        layout.flags = flags;
    }

    testing::Painting p{ProfileId::Vga};
    TextPainter& painter = p.ctx.textPainter;
};

// A chapter as a learner would see it in the VGA reading view: English with
// Korean words and its Chinese translation interleaved.
TEST_F(TextLayoutRealFont, InterleavedChapterLinesFitTheViewAndMarkBitmapRuns) {

    std::mt19937 random(7);
    std::array<std::u16string, 2> texts;
    std::vector<std::array<std::uint32_t, 2>> sentences;
    for (int i = 0; i < 60; ++i) {
        std::u16string english;
        for (int w = 0; w < 6 + static_cast<int>(random() % 20); ++w) {
            english += random() % 9 == 0 ? u"한국어" : testing::RandomLatinWord(random, 12);
            english += random() % 7 == 0 ? u", " : u" ";
        }
        std::u16string chinese;
        for (int c = 0; c < 10 + static_cast<int>(random() % 50); ++c)
            chinese += static_cast<char16_t>(0x4E00 + random() % 0x5000);
        chinese += u"。";
        sentences.push_back({static_cast<std::uint32_t>(english.size()),
                             static_cast<std::uint32_t>(chinese.size())});
        texts[0] += english;
        texts[1] += chinese;
    }

    TextLayout layout;
    Prepare(layout, 455, layout_flags::kInterleaved);
    SetLayoutText(layout, WhichText::kText1, texts[0]);
    SetLayoutText(layout, WhichText::kText2, texts[1]);
    Reset(layout, &painter);
    for (const auto& sentence : sentences) {
        ASSERT_TRUE(Append(layout, sentence[0], append_mode::kWordWrap, false));
        ASSERT_TRUE(Append(layout, sentence[1], append_mode::kCharWrap, false));
    }
    Finish(layout);

    std::array<std::u16string, 2> joined;
    LinePosition line;
    ASSERT_TRUE(PositionOfLine(layout, 0, line));
    do {
        const std::u16string_view chars(line.text, line.count);
        joined[static_cast<int>(line.which)] += chars;
        std::u16string_view shown = chars;
        while (shown.size() > 1 && shown.back() == u' ') shown.remove_suffix(1);
        std::uint8_t hint = 0;
        EXPECT_LE(TextWidth(shown, painter, &hint), 455) << "line " << line.line;
        const bool korean = chars.find(u'한') != std::u16string_view::npos ||
                            chars.find(u'국') != std::u16string_view::npos ||
                            chars.find(u'어') != std::u16string_view::npos;
        EXPECT_EQ(line.bitmapRuns, korean) << "line " << line.line;
    } while (NextLine(layout, line));
    EXPECT_EQ(joined, texts);
    EXPECT_GT(layout.lineCount, 2 * sentences.size());  // the sentences were wrapped
}

// A Korean syllable (of the bitmap font) that goes down with the closing
// mark after it takes its mark of bitmap runs along: the line it leaves,
// all Chinese, is measured and marked for what it keeps.
TEST_F(TextLayoutRealFont, ACharacterThatGoesDownWithItsMarkLeavesItsLineMarkedForWhatItKeeps) {
    const std::u16string text = u"一二三四五六七八九十한。」一二三四五六七八九十";
    const int cjk = p.ctx.fontMetrics[0].cjkWidth;
    int wentDown = 0;
    for (int width = 4 * cjk; width <= 16 * cjk; ++width) {
        TextLayout layout;
        Prepare(layout, width, layout_flags::kSingleText2);
        SetLayoutText(layout, WhichText::kText2, text);
        Reset(layout, &painter);
        ASSERT_TRUE(Append(layout, kAll, append_mode::kCharWrap, false));
        Finish(layout);
        LinePosition line;
        ASSERT_TRUE(PositionOfLine(layout, 0, line));
        do {
            const std::u16string_view chars(line.text, line.count);
            const bool korean = chars.find(u'한') != std::u16string_view::npos;
            EXPECT_EQ(line.bitmapRuns, korean) << "width " << width << ", line " << line.line;
            if (chars.starts_with(u"한")) ++wentDown;
        } while (NextLine(layout, line));
    }
    EXPECT_GT(wentDown, 0);  // some widths sent the syllable down with its marks
}

}  // namespace
}  // namespace vane
