#include "core/settings.h"

#include "platform/utf8.h"

namespace vane {

namespace {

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
    if (!value) return false;
    settings.values.insert_or_assign(std::string(key), std::move(*value));
    return true;
}

}  // namespace

std::optional<std::u16string> Settings::Get(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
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
