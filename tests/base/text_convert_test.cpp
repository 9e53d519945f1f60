#include <cstring>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/text_convert.h"

namespace vane {
namespace {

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
