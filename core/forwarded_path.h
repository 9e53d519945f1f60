// The message a second start sends to the running program: the tag "morT"
// (0x6D6F7254, stored little-endian), the byte count of the path, and the
// UTF-16LE path with its terminator.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

constexpr std::uint32_t kForwardedPathTag = 0x6D6F7254;

std::vector<std::uint8_t> EncodeForwardedPath(std::u16string_view path);
// The path of a well-formed message: right tag, an even byte count that
// matches the payload, a terminator at the end and nowhere before it, and a
// path that a course reference can hold. Anything else is nullopt.
std::optional<std::u16string> DecodeForwardedPath(std::span<const std::uint8_t> payload);

}  // namespace vane
