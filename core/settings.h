// The values the user supplies in the settings file: server and gateway
// addresses, the community page, tariff texts and the About texts.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vane {

namespace setting {
constexpr std::string_view kWapGatewayAddress = "WapGatewayAddress";
constexpr std::string_view kCoursewareServerHost = "CoursewareServerHost";
constexpr std::string_view kCommunityServerUrl = "CommunityServerUrl";
constexpr std::string_view kTariffOperatorName = "TariffOperatorName";
constexpr std::string_view kTariffServiceNumber = "TariffServiceNumber";
constexpr std::string_view kSiteAddress = "SiteAddress";
constexpr std::string_view kWapSiteAddress = "WapSiteAddress";
constexpr std::string_view kRightsHolder = "RightsHolder";
constexpr std::string_view kServiceTelephone = "ServiceTelephone";
constexpr std::string_view kServiceEmail = "ServiceEmail";
}  // namespace setting

struct Settings {
    std::map<std::string, std::u16string, std::less<>> values;

    // The value of a key; nullopt when the key is missing or its value empty,
    // which the features report as "not configured".
    std::optional<std::u16string> Get(std::string_view key) const;
};

// The most characters a key's value may have: what its use can show in a
// box or send to a server. Keys the program does not read share the longest
// bound.
std::size_t SettingValueLimit(std::string_view key);

// Reads "key = value" lines of UTF-8 text into settings. Lines whose first
// non-blank character is '#' and blank lines are ignored; keys and values are
// trimmed of blanks; a later line overrides an earlier one for the same key.
// Lines without '=', with an empty key, with text that is not valid UTF-8,
// with a control character inside the value (a tab or carriage return among
// them; around the value they are trimmed blanks) or with a value longer
// than its key's limit are skipped. Returns false when
// some line was skipped (the rest is loaded).
bool LoadSettings(std::string_view utf8Text, Settings& settings);

}  // namespace vane
