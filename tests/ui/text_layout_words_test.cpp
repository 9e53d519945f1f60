/*
 * Checks the word helpers for UTF-16 lines: how SplitWords divides a line into spans and stops at
 * the room given, the word-length, fit and break measures, and FindSubstring at the ends of its
 * input. Split turns the spans into start and length pairs for comparison.
 */
#include "ui/text_layout_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vane {
namespace {

using Words = std::vector<std::pair<int, int>>;

// Only the first count spans are kept; with the default room of WordSpans::kCapacity, the capacity
// test expects 40.
Words Split(std::u16string_view text, std::size_t capacity = WordSpans::kCapacity) {
    std::vector<WordSpan> spans(capacity);
    const std::size_t count = SplitWords(text, spans);
    Words words;
    for (std::size_t i = 0; i < count; ++i) words.emplace_back(spans[i].start, spans[i].length);
    return words;
}

TEST(SplitWords, FindsTheWordsOfALine) {
    struct Case {
        const char* name;
        std::u16string_view text;
        Words words;
    };
    // Expected pairs are start and length in UTF-16 units; each ideograph is a one-character word.
    const Case cases[] = {
        {"Chinese characters and a Latin word", u"中文 word", {{0, 1}, {1, 1}, {3, 4}}},
        {"an ideograph ends the Latin word before it", u"ab中cd", {{0, 2}, {2, 1}, {3, 2}}},
        {"compatibility ideographs", u"\uF900\uFA2Dx", {{0, 1}, {1, 1}, {2, 1}}},
        {"punctuation and digits separate", u"Hi, abc123def!", {{0, 2}, {4, 3}, {10, 3}}},
        {"an apostrophe before a letter stays inside", u"don't go", {{0, 5}, {6, 2}}},
        {"an apostrophe before a space ends the word", u"dogs' toys", {{0, 4}, {6, 4}}},
        {"an apostrophe at the start is a separator", u"'tis", {{1, 3}}},
        {"only separators are one word", u" ,.; ", {{0, 5}}},
        {"an empty line is one empty word", u"", {{0, 0}}},
        {"a last line feed of its own is dropped", u"end \n", {{0, 3}}},
        {"a line feed after a letter belongs to the word", u"end\n", {{0, 4}}},
        {"a lone line feed is the one word", u"\n", {{0, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.words) << c.name;
}

TEST(SplitWords, StopsAtTheRoomGiven) {
    std::u16string text;
    // 45 two-character words: the default room holds 40, a room of 100 holds all of them, and a
    // room of 0 holds none.
    for (int i = 0; i < 45; ++i) text += u"w ";
    EXPECT_EQ(Split(text).size(), 40u);
    EXPECT_EQ(Split(text, 100).size(), 45u);
    EXPECT_EQ(Split(u"a b c", 2), (Words{{0, 1}, {2, 1}}));
    EXPECT_TRUE(Split(u"a b", 0).empty());
}

TEST(WordWrapMeasures, WordsAndWhereToBreak) {
    struct LengthCase {
        std::u16string_view text;
        std::size_t length;
    };
    // Expected lengths include leading spaces, so "  don't stop" gives 7, two spaces and "don't".
    // Three ideographs before a space give 3.
    for (const LengthCase c : {LengthCase{u"  don't stop", 7}, LengthCase{u"ab' cd", 2},
                               LengthCase{u"一二三 四", 3}, LengthCase{u"...", 3}, LengthCase{u"", 0}})
        EXPECT_EQ(WordLength(c.text), c.length) << std::u16string(c.text).size();

    struct FitCase {
        std::size_t est;
        std::u16string_view text;
        int fit;
    };
    // Where est reaches past a word, the expected result is the end of the last whole word, or of
    // the text. Inside the first word it is that word's length negated, so est 4 in "don't stop"
    // gives -5.
    const FitCase fits[] = {
        {8, u"don't stop", 5},  {10, u"don't stop", 10}, {4, u"don't stop", -5},
        {6, u"ab cd ef", 5},    {5, u"ab cd ef", 5},     {1, u"ab cd", -2},
    };
    for (const FitCase& c : fits) EXPECT_EQ(FitWords(c.est, c.text), c.fit) << c.est;

    struct BreakCase {
        std::u16string_view text;
        std::size_t index;
        int at;
    };
    const BreakCase breaks[] = {
        {u"ab cdef", 4, 3},  // after the space before the word
        {u"ab cdef", 2, 2},  // a separator at the index
        {u"abcdef", 4, -1},
        {u" abc", 3, -1},  // position 0 is not looked at
        {u"abc", 3, 3},    // the end of the text
    };
    for (const BreakCase& c : breaks) EXPECT_EQ(BreakAtWordStart(c.text, c.index), c.at) << c.index;
}

TEST(SearchText, FindSubstringAtItsBoundaries) {
    struct FindCase {
        std::u16string_view text;
        std::u16string_view pattern;
        std::ptrdiff_t at;
    };
    // An empty pattern, an empty text or a pattern longer than the text all give -1.
    const FindCase finds[] = {
        {u"abc", u"abc", 0}, {u"abc", u"abcd", -1}, {u"abc", u"", -1},
        {u"abcabc", u"ca", 2}, {u"abc", u"c", 2}, {u"", u"a", -1},
    };
    for (const FindCase& c : finds) EXPECT_EQ(FindSubstring(c.text, c.pattern), c.at);
}

}  // namespace
}  // namespace vane
