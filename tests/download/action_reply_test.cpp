/*
 * Checks that DecodeActionReply turns reply bytes built by qelgen::ActionReply into text, or
 * refuses them with nullopt. Each ReplyCase pairs the bytes with the text expected. The cases show
 * that the text stops at the first zero unit, and that empty bytes, an odd byte count, a lone zero
 * unit and a reply over the limit are refused.
 */
#include "download/action_reply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "download/transfer.h"
#include "tools/qelgen/demo_pages.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ReplyCase {
    const char* name;
    Bytes bytes;
    // Left as nullopt when the reply must be refused.
    std::optional<std::u16string> text;
};

class ActionReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ActionReplyTest, DecodesOrRefuses) { EXPECT_EQ(DecodeActionReply(GetParam().bytes), GetParam().text); }

// The longest reply that is still kept: kKeptReplyLimit / 2 units. TooLong adds one more unit and
// so goes past the limit.
Bytes Longest() { return qelgen::ActionReply(std::u16string(kKeptReplyLimit / 2, u'好')); }
Bytes TooLong() { return qelgen::ActionReply(std::u16string(kKeptReplyLimit / 2 + 1, u'好')); }

INSTANTIATE_TEST_SUITE_P(
    Replies, ActionReplyTest,
    ::testing::Values(ReplyCase{"Text", qelgen::ActionReply(u"操作成功！Done"), u"操作成功！Done"},
                      ReplyCase{"CutAtTheFirstZeroUnit", qelgen::ActionReply(std::u16string(u"ok\0junk", 7)), u"ok"},
                      ReplyCase{"Empty", {}, std::nullopt},
                      ReplyCase{"OddLength", {'o', 0, 'k'}, std::nullopt},
                      ReplyCase{"OnlyAZeroUnit", {0, 0}, std::nullopt},
                      ReplyCase{"AsLongAsAReplyIsKept", Longest(), std::u16string(kKeptReplyLimit / 2, u'好')},
                      ReplyCase{"LongerThanAReplyIsKept", TooLong(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
