#include "download/action_reply.h"

#include "download/transfer.h"

namespace vane {

std::optional<std::u16string> DecodeActionReply(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() % 2 != 0 || bytes.size() > kKeptReplyLimit) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace vane
