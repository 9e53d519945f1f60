#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/message_table.h"
#include "platform/utf8.h"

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

// A value up to its key's limit is read; one character more refuses the
// line, which leaves the key as an earlier line set it.
TEST(Settings, ValuesAreBoundedByTheirUse) {
    struct Case {
        const char* name;
        std::string_view key;
        std::size_t limit;
        std::string_view unit;  // one character, in UTF-8
    };
    const Case cases[] = {
        {"server_host", setting::kCoursewareServerHost, 259, "h"},
        {"gateway", setting::kWapGatewayAddress, 259, "g"},
        {"community_page", setting::kCommunityServerUrl, 199, "c"},
        {"site_address", setting::kSiteAddress, 199, "s"},
        {"wap_site_address", setting::kWapSiteAddress, 199, "w"},
        {"operator_name", setting::kTariffOperatorName, 64, "运"},
        {"rights_holder", setting::kRightsHolder, 64, "权"},
        {"service_email", setting::kServiceEmail, 64, "e"},
        {"operator_number", setting::kTariffServiceNumber, 32, "1"},
        {"service_telephone", setting::kServiceTelephone, 32, "2"},
        {"rights_holder_beyond_the_first_plane", setting::kRightsHolder, 64, "\xF0\x9F\x98\x80"},
        {"key_nothing_reads", "SomethingElse", 259, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingValueLimit(c.key), c.limit);
        std::string value;
        for (std::size_t i = 0; i < c.limit; ++i) value += c.unit;
        const std::string key(c.key);
        Settings settings;
        EXPECT_TRUE(LoadSettings(key + "=" + value + "\n", settings));
        EXPECT_EQ(settings.Get(c.key), Utf8ToUtf16(value));

        EXPECT_FALSE(LoadSettings(key + "=" + value + std::string(c.unit) + "\n", settings));
        EXPECT_EQ(settings.Get(c.key), Utf8ToUtf16(value));
    }
}

// A control character inside a value (tabs and carriage returns included:
// outside the value they are blanks and trimmed) refuses its line like any
// line not understood: the key keeps its earlier value and the lines after
// it are still read. The characters next to the controls are taken.
TEST(Settings, AValueHoldingAControlCharacterIsRefused) {
    struct Case {
        const char* name;
        std::string_view inside;  // in UTF-8
        bool taken;
    };
    const Case cases[] = {
        {"nul", std::string_view("\0", 1), false},
        {"start_of_heading", "\x01", false},
        {"tab", "\t", false},
        {"vertical_tab", "\v", false},
        {"form_feed", "\f", false},
        {"carriage_return", "\r", false},
        {"escape", "\x1B", false},
        {"unit_separator", "\x1F", false},
        {"delete", "\x7F", false},
        {"c1_first", "\xC2\x80", false},
        {"next_line", "\xC2\x85", false},
        {"c1_last", "\xC2\x9F", false},
        {"blank", " ", true},
        {"tilde", "~", true},
        {"no_break_space", "\xC2\xA0", true},
        {"chinese", "权", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value = "A" + std::string(c.inside) + "B";
        Settings settings;
        EXPECT_EQ(LoadSettings("RightsHolder=Earlier\nRightsHolder=" + value + "\r\nServiceTelephone=123\n", settings),
                  c.taken);
        EXPECT_EQ(settings.Get(setting::kRightsHolder), c.taken ? Utf8ToUtf16(value) : u"Earlier");
        EXPECT_EQ(settings.Get(setting::kServiceTelephone), u"123");
    }
}

// A rights holder of a million characters would take the About box seconds
// to lay out; it is refused, and About says the text is not configured.
TEST(Settings, AnOverlongAboutTextIsRefusedAsNotConfigured) {
    Settings settings;
    EXPECT_FALSE(LoadSettings("RightsHolder=" + std::string(1'000'000, 'r') + "\nServiceTelephone=123\n", settings));
    const std::u16string about = MessageText(&settings, msg::kAbout);
    EXPECT_TRUE(about.starts_with(u"版权所有：" + std::u16string(kNotConfigured) + u"\n客服电话：123\n"));
    EXPECT_LT(about.size(), 200u);
}

}  // namespace
}  // namespace vane
