#include <cstring>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/text_convert.h"

namespace vane {
namespace {

// Destinations are heap blocks of exactly the given size, so that a write
// past the end is caught by the address sanitizer; '#' marks untouched units.
TEST(TextConvert, CopyWideCharsStaysInsideTheDestination) {
    struct Case {
        std::size_t size;
        std::u16string_view src;
        std::size_t count;
        std::u16string_view expected;  // the whole destination afterwards
        std::size_t result;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {4, u"", 0, u"\0###"sv, 0},
        {6, u"abc", 0, u"abc\0##"sv, 3},
        {6, u"ab\0cd"sv, 0, u"ab\0###"sv, 2},
        {6, u"ab\0cd"sv, 5, u"ab\0cd\0"sv, 5},
        {6, u"abcdef", 2, u"ab\0###"sv, 2},
        {6, u"ab", 4, u"ab\0###"sv, 2},  // count beyond the source
        {4, u"abcdef", 0, u"abc\0"sv, 3},
        {4, u"abcdef", 6, u"abc\0"sv, 3},
        {1, u"abc", 0, u"\0"sv, 0},
        {0, u"abc", 0, u""sv, 0},
    };
    for (const Case& c : cases) {
        std::vector<char16_t> dst(c.size, u'#');
        EXPECT_EQ(CopyWideChars(dst, c.src, c.count), c.result) << c.size << " " << c.count;
        EXPECT_EQ(std::u16string_view(dst.data(), dst.size()), c.expected);
    }
}

TEST(TextConvert, NarrowingKeepsTheLowByteAndWideningDoesNotSignExtend) {
    using namespace std::string_view_literals;
    std::vector<char> narrow(5, '#');
    EXPECT_EQ(NarrowString(narrow, u"A\u4E2D\u00E9"), 3u);
    EXPECT_EQ(std::string_view(narrow.data(), narrow.size()), "A\x2D\xE9\0#"sv);
    EXPECT_EQ(NarrowString(narrow, u"abcdefgh"), 4u);
    EXPECT_EQ(std::string_view(narrow.data(), narrow.size()), "abcd\0"sv);

    std::vector<char> chars(3, '#');
    EXPECT_EQ(NarrowChars(chars, u"xy\u0141z", 2), 2u);
    EXPECT_EQ(std::string_view(chars.data(), chars.size()), "xy#"sv);
    EXPECT_EQ(NarrowChars(chars, u"xy\u0141z", 255), 3u);
    EXPECT_EQ(std::string_view(chars.data(), chars.size()), "xyA"sv);

    std::vector<char16_t> wide(4, u'#');
    EXPECT_EQ(WidenString(wide, "\xE9\x80"), 2u);
    EXPECT_EQ(std::u16string_view(wide.data(), wide.size()), u"\u00E9\u0080\0#"sv);
    EXPECT_EQ(WidenString(wide, "abcdef"), 3u);
    EXPECT_EQ(std::u16string_view(wide.data(), wide.size()), u"abc\0"sv);

    std::vector<char> copy(4, '#');
    EXPECT_EQ(CopyNarrowString(copy, "ab\0cd"sv), 2u);
    EXPECT_EQ(std::string_view(copy.data(), copy.size()), "ab\0#"sv);
    EXPECT_EQ(CopyNarrowString(copy, "abcdef"), 3u);
    EXPECT_EQ(std::string_view(copy.data(), copy.size()), "abc\0"sv);
}

TEST(TextConvert, WidenBytesInPlaceWorksFromTheEnd) {
    std::vector<char16_t> buffer(5, u'#');
    std::memcpy(buffer.data(), "Hello\xE9", 6);  // six 8-bit characters in the first bytes
    EXPECT_EQ(WidenBytesInPlace(buffer, 6), 5u);  // only five units fit
    EXPECT_EQ(std::u16string_view(buffer.data(), buffer.size()), u"Hello");

    std::vector<char16_t> text(4, u'#');
    std::memcpy(text.data(), "\xB0z", 2);
    EXPECT_EQ(WidenBytesInPlace(text, 2), 2u);
    EXPECT_EQ(std::u16string_view(text.data(), 2), u"\u00B0z");
    EXPECT_EQ(text[2], u'#');
}

}  // namespace
}  // namespace vane
