// A server action's reply: UTF-16LE text without a byte-order mark, which
// the download centre shows in place of the page. Its bytes come from the
// server.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vane {

// The reply's text up to its first zero unit; nullopt for a reply that is
// empty, of odd length, longer than a reply is kept, or without text.
std::optional<std::u16string> DecodeActionReply(std::span<const std::uint8_t> bytes);

}  // namespace vane
