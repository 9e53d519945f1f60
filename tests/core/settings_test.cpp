#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace vane {
namespace {

TEST(Settings, ParsesKeyValueLines) {
    const std::string text =
        "\xEF\xBB\xBF# addresses of the test server\r\n"
        "  SiteAddress =  http://127.0.0.1:8080/  \r\n"
        "\n"
        "CommunityServerUrl=http://127.0.0.1:8080/bbs?a=1#top\n"
        "RightsHolder = 第一版\n"
        "RightsHolder = 第二版\n"
        "ServiceEmail =\n"
        "no equals sign\n"
        " = value without key\n"
        "ServiceTelephone = \xC3\x28\n"
        "TariffServiceNumber=123";
    Settings settings;
    EXPECT_FALSE(LoadSettings(text, settings));  // three lines skipped
    EXPECT_EQ(settings.Get(setting::kSiteAddress), u"http://127.0.0.1:8080/");
    EXPECT_EQ(settings.Get(setting::kCommunityServerUrl), u"http://127.0.0.1:8080/bbs?a=1#top");
    EXPECT_EQ(settings.Get(setting::kRightsHolder), u"第二版");
    EXPECT_EQ(settings.Get(setting::kTariffServiceNumber), u"123");
    EXPECT_EQ(settings.Get(setting::kServiceEmail), std::nullopt);      // empty
    EXPECT_EQ(settings.Get(setting::kServiceTelephone), std::nullopt);  // not UTF-8
    EXPECT_EQ(settings.Get(setting::kWapGatewayAddress), std::nullopt);
    EXPECT_EQ(settings.values.size(), 5u);

    Settings clean;
    EXPECT_TRUE(LoadSettings("# only good lines\nWapSiteAddress=wap.example\n\n", clean));
    EXPECT_EQ(clean.Get(setting::kWapSiteAddress), u"wap.example");
}

}  // namespace
}  // namespace vane
