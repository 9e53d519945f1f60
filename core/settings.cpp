#include "core/settings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "download/page_links.h"
#include "platform/utf8.h"

namespace vane {

namespace {

// A host name has at most 253 characters; a port adds at most six.
constexpr std::size_t kMaxHostAddress = 259;
// A web address the program could open, its query included.
constexpr std::size_t kMaxWebAddress = kMaxPageUrl - 1;
// A name or a mail address, shown on a line of a message box.
constexpr std::size_t kMaxShownName = 64;
constexpr std::size_t kMaxPhoneNumber = 32;

constexpr std::array<std::pair<std::string_view, std::size_t>, 10> kValueLimits = {{
    {setting::kWapGatewayAddress, kMaxHostAddress},
    {setting::kCoursewareServerHost, kMaxHostAddress},
    {setting::kCommunityServerUrl, kMaxWebAddress},
    {setting::kSiteAddress, kMaxWebAddress},
    {setting::kWapSiteAddress, kMaxWebAddress},
    {setting::kTariffOperatorName, kMaxShownName},
    {setting::kRightsHolder, kMaxShownName},
    {setting::kServiceEmail, kMaxShownName},
    {setting::kTariffServiceNumber, kMaxPhoneNumber},
    {setting::kServiceTelephone, kMaxPhoneNumber},
}};

// Characters, not UTF-16 units: a character beyond the first plane counts once.
std::size_t CharacterCount(std::u16string_view text) {
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char16_t unit) { return unit < 0xDC00 || unit > 0xDFFF; }));
}

// C0 controls, DEL and C1 controls: a value holding one would break its line
// in a message box or a request, or show as an empty gap.
bool HasControlCharacter(std::u16string_view text) {
    return std::ranges::any_of(text, [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); });
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Stores one line; false when it is not a comment, blank or a key=value pair.
bool ReadLine(std::string_view line, Settings& settings) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') return true;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return false;
    std::optional<std::u16string> value = Utf8ToUtf16(TrimBlanks(line.substr(equals + 1)));
    if (!value || HasControlCharacter(*value) || CharacterCount(*value) > SettingValueLimit(key)) return false;
    settings.values.insert_or_assign(std::string(key), std::move(*value));
    return true;
}

}  // namespace

std::optional<std::u16string> Settings::Get(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

std::size_t SettingValueLimit(std::string_view key) {
    const auto found = std::ranges::find(kValueLimits, key, &std::pair<std::string_view, std::size_t>::first);
    return found != kValueLimits.end() ? found->second : kMaxHostAddress;
}

bool LoadSettings(std::string_view utf8Text, Settings& settings) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8Text.starts_with(kByteOrderMark)) utf8Text.remove_prefix(kByteOrderMark.size());
    bool allRead = true;
    while (!utf8Text.empty()) {
        const std::size_t end = utf8Text.find('\n');
        const std::string_view line = utf8Text.substr(0, end);
        utf8Text.remove_prefix(end == std::string_view::npos ? utf8Text.size() : end + 1);
        if (!ReadLine(line, settings)) allRead = false;
    }
    return allRead;
}

}  // namespace vane
