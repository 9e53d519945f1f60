/*
 * Checks that CompareCourseTitles is a consistent weak ordering by giving chains of titles that
 * must be strictly ascending. Each title must be equivalent to itself, and each pair is compared
 * both ways. The chains cover ASCII and full-width digit runs, Chinese numerals with and without
 * unit characters, several spellings of one value, overlong digit runs, and titles that fall back
 * to plain text.
 */
#include "library/title_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

namespace vane {
namespace {

// Only for failure messages; a title that fails to convert prints as "?".
std::string Utf8Of(std::u16string_view text) { return Utf16ToUtf8(text).value_or("?"); }

// Titles in ascending order: every earlier one sorts before every later one.
struct TitleChainCase {
    const char* name;
    std::vector<std::u16string> ascending;
};

class TitleOrderTest : public ::testing::TestWithParam<TitleChainCase> {};

TEST_P(TitleOrderTest, EveryEarlierTitleSortsBeforeEveryLaterOne) {
    const std::vector<std::u16string>& titles = GetParam().ascending;
    // Comparing every pair, not just neighbours, also checks that the order is transitive along
    // the chain.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(CompareCourseTitles(titles[i], titles[i]), std::weak_ordering::equivalent);
        for (std::size_t j = i + 1; j < titles.size(); ++j) {
            EXPECT_EQ(CompareCourseTitles(titles[i], titles[j]), std::weak_ordering::less)
                << Utf8Of(titles[i]) << " before " << Utf8Of(titles[j]);
            EXPECT_EQ(CompareCourseTitles(titles[j], titles[i]), std::weak_ordering::greater)
                << Utf8Of(titles[j]) << " after " << Utf8Of(titles[i]);
        }
    }
}

// Worked examples: 二〇一二 has no unit characters, so it reads digit by digit as 2012, between 1999
// and 2013. 十 alone and 一十 are both 10, and they are told apart by form before 十一 (11). Overlong
// digit runs still compare by value, so 0100000000000000000001 follows 100000000000000000000. Runs
// such as 十百 that form no number compare as text by code unit, so they fall after "Z". "Apple"
// before "apple" shows that text comparison keeps case.
INSTANTIATE_TEST_SUITE_P(
    Chains, TitleOrderTest,
    ::testing::Values(
        TitleChainCase{"chinese_volumes",
                       {u"第一册", u"第二册", u"第三册", u"第十册", u"第十二册", u"第二十册",
                        u"第一百零五册", u"第一百一十册", u"第两百册", u"第一千册"}},
        TitleChainCase{"digit_volumes", {u"Book 2", u"Book 9", u"Book 10", u"Book 100"}},
        TitleChainCase{"full_width_digits_by_value", {u"Book \uFF19", u"Book 10", u"Book \uFF11\uFF11"}},
        TitleChainCase{"one_value_in_several_forms",
                       {u"Unit 1", u"Unit 01", u"Unit 一", u"Unit 〇一", u"Unit 2"}},
        TitleChainCase{"ten_alone_before_one_ten", {u"第十", u"第一十", u"第十一"}},
        TitleChainCase{"numerals_without_units_read_digit_by_digit",
                       {u"1999年", u"二〇一二年", u"2013年", u"二〇二〇年", u"两〇二一年"}},
        TitleChainCase{"a_number_before_any_other_token", {u"一般", u"2 A", u"A 2", u"第一"}},
        TitleChainCase{"runs_that_say_no_number_are_text",
                       {u"九", u"十一", u"Z", u"十百", u"第三", u"第两十"}},
        TitleChainCase{"digit_runs_longer_than_any_integer",
                       {u"Vol 99999999999999999999", u"Vol 100000000000000000000",
                        u"Vol 0100000000000000000001"}},
        TitleChainCase{"a_title_before_its_longer_forms", {u"Unit", u"Unit 1", u"Unit 1 A", u"Unit A"}},
        TitleChainCase{"other_text_by_code_unit", {u"Apple", u"apple", u"英语", u"\uFF01 wide"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A full-width digit has the same value as its ASCII form, and two empty titles compare equal.
TEST(TitleOrder, ADigitWrittenFullWidthIsTheSameNumber) {
    EXPECT_EQ(CompareCourseTitles(u"Book 1", u"Book \uFF11"), std::weak_ordering::equivalent);
    EXPECT_EQ(CompareCourseTitles(u"", u""), std::weak_ordering::equivalent);
}

}  // namespace
}  // namespace vane
