/*
 * Checks a server reply's size and keeps its UTF-16LE text up to the first zero unit.
 */
#include "download/action_reply.h"

#include "base/little_endian.h"
#include "download/transfer.h"

namespace vane {

std::optional<std::u16string> DecodeActionReply(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() % 2 != 0 || bytes.size() > kKeptReplyLimit) return std::nullopt;
    std::u16string text = ReadUtf16UpToZero(bytes, 0, bytes.size() / 2);
    // A reply that starts with a zero unit has no text.
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace vane
