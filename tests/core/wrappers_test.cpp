#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/pseudo_random.h"
#include "base/text_convert.h"
#include "base/time_random.h"
#include "core/app_context.h"
#include "core/blocks.h"
#include "core/message_table.h"
#include "core/number_format.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

TEST(FormatNumber, FormsInWideAndNarrow) {
    struct Case {
        std::uint32_t value;
        int form;
        std::string text;
    };
    const Case cases[] = {
        {kAllBits, kUnsignedDecimal, "4294967295"}, {kAllBits, kSignedDecimal, "-1"},
        {kAllBits, kLowerHex, "ffffffff"},          {0, kUnsignedDecimal, "0"},
        {0, kSignedDecimal, "0"},                   {0, kLowerHex, "0"},
        {0x80000000, kSignedDecimal, "-2147483648"}, {0xABCDEF, kLowerHex, "abcdef"},
        {42, 9, "42"},
    };
    for (const Case& c : cases) {
        const auto form = static_cast<NumberForm>(c.form);
        EXPECT_EQ(FormatNumberNarrow(c.value, form), c.text) << c.value << " form " << c.form;
        EXPECT_EQ(FormatNumber(c.value, form), std::u16string(c.text.begin(), c.text.end()));
    }
}

TEST(FormatSimple, Directives) {
    struct Case {
        std::u16string_view format;
        std::vector<std::uint32_t> values;
        std::u16string_view text;
    };
    const Case cases[] = {
        {u"%u%u", {1, 2}, u"12"},
        {u"%u,%d,%x", {kAllBits, kAllBits, kAllBits}, u"4294967295,-1,ffffffff"},
        {u"100%", {7}, u"100%"},
        {u"%q%s %", {7}, u"%q%s %"},
        {u"%%u", {5}, u"%5"},
        {u"a%ub%uc", {3}, u"a3b0c"},  // no value left: 0, nothing read past the list
        {u"%u", {1, 2}, u"1"},
        {u"", {1}, u""},
        {u"no directives", {}, u"no directives"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSimple(c.format, c.values), c.text)
            << std::string(c.format.begin(), c.format.end());
    }
}

TEST(FormatSimple, FillsAMessageOfTheTable) {
    const std::uint32_t values[] = {10, 100, 8, 6, 60};
    EXPECT_EQ(FormatSimple(MessageText(nullptr, 18), values),
              u"当前卷子共10道题,100分.\n\n您选了8道题,正确6道,得分60.");
}

TEST(ParseDecimal, LeadingDigitsSaturating) {
    struct Case {
        std::string_view text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {" 12", 0},
        {"-5", 0},
        {"123abc", 123},
        {"007", 7},
        {"4294967294", 4294967294u},
        {"4294967295", kAllBits},
        {"4294967296", kAllBits},
        {"99999999999999999999999", kAllBits},
        {std::string_view("12\0" "34", 5), 12},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(Blocks, SumBytes) {
    const auto bytes = [](const auto& text) { return std::as_bytes(std::span(text)); };
    const std::u16string wide = u"ab\u4E2D";
    const unsigned char high[] = {0xFF, 0xFF, 0x80};
    EXPECT_EQ(SumBytes(bytes(std::string_view("abc")), 1), 294u);
    EXPECT_EQ(SumBytes(bytes(std::string_view("abc")), 2), 196u);  // 'a' + 'c'
    EXPECT_EQ(SumBytes(bytes(std::string_view("abc")), 255), 97u);
    EXPECT_EQ(SumBytes(bytes(wide), 2), 97u + 98u + 0x2Du);       // low bytes of the units
    EXPECT_EQ(SumBytes(bytes(high), 1), 0x27Eu);                   // bytes are unsigned
    EXPECT_EQ(SumBytes(bytes(std::string_view()), 1), 0u);
    EXPECT_EQ(SumBytes(bytes(std::string_view("abc")), 0), 0u);
    const std::vector<unsigned char> longest(65535, 0xFF);
    EXPECT_EQ(SumBytes(bytes(longest), 1), 65535u * 255u);
}

TEST(Blocks, NextAlignedPositionAndSwap) {
    EXPECT_EQ(NextAlignedPosition(100, 100), 104u);
    EXPECT_EQ(NextAlignedPosition(100, 103), 104u);
    EXPECT_EQ(NextAlignedPosition(100, 104), 108u);
    EXPECT_EQ(NextAlignedPosition(2, 9), 10u);

    std::vector<std::byte> a{std::byte{1}, std::byte{2}}, b{std::byte{3}, std::byte{4}};
    std::vector<std::byte> shorter{std::byte{9}};
    EXPECT_TRUE(SwapBuffers(a, b));
    EXPECT_EQ(a, (std::vector<std::byte>{std::byte{3}, std::byte{4}}));
    EXPECT_EQ(b, (std::vector<std::byte>{std::byte{1}, std::byte{2}}));
    EXPECT_FALSE(SwapBuffers(a, shorter));
    EXPECT_EQ(shorter, std::vector<std::byte>{std::byte{9}});
}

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

class ClockTest : public ::testing::Test {
protected:
    testing::TestDevice device;
    headless::HeadlessHost& host = device.host;
    AppContext& ctx = device.ctx;
};

TEST_F(ClockTest, MinutesSince1601) {
    struct Case {
        std::int64_t unixSeconds;
        std::uint32_t minutes;
    };
    const Case cases[] = {
        {0, 194074560},
        {59, 194074560},
        {60, 194074561},
        {-60, 194074559},
        {1700000000, 222407893},
    };
    for (const Case& c : cases) {
        host.clock.unixSeconds = c.unixSeconds;
        EXPECT_EQ(MinutesSince1601(host.clock), c.minutes) << c.unixSeconds;
    }
}

TEST_F(ClockTest, SeedRandomUsesBits16To31OfTheFileTime) {
    host.clock.unixSeconds = 0;  // file time 0x019DB1DED53E8000
    SeedRandom(ctx.random, host.clock);
    EXPECT_EQ(ctx.random.state, 0xD53Eu);

    // 2^25 x 348 seconds after 1601 the bits are all zero; the generator
    // must still produce numbers rather than stick at 0.
    host.clock.unixSeconds = 32468736;
    SeedRandom(ctx.random, host.clock);
    EXPECT_EQ(ctx.random.state, 0u);
    const auto first = NextPseudoRandom(ctx.random);
    EXPECT_NE(first, 0u);
    EXPECT_NE(NextPseudoRandom(ctx.random), first);
}

// The drill's choices are designed for numbers of 15 bits: the generator
// gives the same sequence for a seed on every machine, and spans 0 to 32767.
TEST(PseudoRandomTest, ASeedGivesItsFixedFifteenBitSequence) {
    PseudoRandom random;
    SeedPseudoRandom(random, 1);
    const std::uint16_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (const std::uint16_t value : expected) EXPECT_EQ(NextPseudoRandom(random), value);

    std::uint16_t lowest = kPseudoRandomMax;
    std::uint16_t highest = 0;
    SeedPseudoRandom(random, 0xD53E);
    for (int i = 0; i < 100000; ++i) {
        const std::uint16_t value = NextPseudoRandom(random);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LE(lowest, 2);
    EXPECT_GE(highest, kPseudoRandomMax - 2);
    EXPECT_LE(highest, kPseudoRandomMax);
}

}  // namespace
}  // namespace vane
