#include "download/next_download.h"

#include <algorithm>
#include <string_view>

#include "base/little_endian.h"
#include "download/task_record.h"

namespace vane {
namespace {

constexpr std::string_view kLengthKey = "len=";
constexpr std::string_view kNameKey = "name=";
// The name's field holds 39 characters and a terminator.
constexpr std::size_t kMaxNameBytes = 78;

// The decimal digits at the start of text, saturating above 255 as no
// name is that long; nullopt without a digit.
std::optional<std::size_t> LeadingNumber(std::string_view text) {
    std::size_t value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(c - '0'), 256);
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<NextDownload> ParseNextDownload(std::span<const std::uint8_t> reply) {
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (!text.starts_with('/')) return std::nullopt;
    std::size_t pathEnd = text.size();
    std::optional<std::size_t> lengthAt;
    std::optional<std::size_t> nameAt;
    // The name's bytes are UTF-16 and may hold '&': the scan ends at "name=".
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        const std::string_view rest = text.substr(at + 1);
        if (!lengthAt && rest.starts_with(kLengthKey)) {
            pathEnd = at;
            lengthAt = at + 1 + kLengthKey.size();
        } else if (lengthAt && rest.starts_with(kNameKey)) {
            nameAt = at + 1 + kNameKey.size();
            break;
        }
    }
    NextDownload next;
    next.urlPath = std::string(text.substr(0, pathEnd));
    // The path ends at the reply's own end or terminator.
    next.urlPath.resize(std::min(next.urlPath.size(), next.urlPath.find('\0')));
    if (!IsTaskUrlPath(next.urlPath)) return std::nullopt;
    if (!lengthAt || !nameAt) return next;

    const std::optional<std::size_t> length = LeadingNumber(text.substr(*lengthAt, *nameAt - *lengthAt));
    if (!length || *length == 0) return next;
    const std::size_t bytes = std::min({*length, kMaxNameBytes, reply.size() - *nameAt});
    next.displayName = ReadUtf16UpToZero(reply, *nameAt, bytes / 2);
    return next;
}

}  // namespace vane
