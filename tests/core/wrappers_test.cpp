/*
 * Checks the number and message formatters and the decimal parser: FormatNumber in three forms
 * alongside its narrow twin, the few percent directives of FormatSimple, and the saturating read
 * of leading digits in ParseDecimal.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_table.h"
#include "core/number_format.h"

namespace vane {
namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

TEST(FormatNumber, FormsInWideAndNarrow) {
    struct Case {
        std::uint32_t value;
        int form;
        std::string text;
    };
    // {42, 9} passes a form outside the named ones, which still prints 42.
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
    // A percent sign not followed by u, d or x is copied, and scanning resumes at the next
    // character, so %%u gives % and then 5. Directives past the last value print 0, and values
    // left over are ignored.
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

// Only digits at the very start count, so a space or a sign gives 0. Values above 4294967295 stay
// at 4294967295, and the embedded NUL ends the read at 12.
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

}  // namespace
}  // namespace vane
