#include "core/forwarded_path.h"

#include "base/little_endian.h"
#include "course/course_ref.h"

namespace vane {
namespace {

constexpr std::size_t kHeaderBytes = 8;  // tag, byte count

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> EncodeForwardedPath(std::u16string_view path) {
    std::vector<std::uint8_t> out;
    AppendU32(out, kForwardedPathTag);
    AppendU32(out, static_cast<std::uint32_t>((path.size() + 1) * 2));
    for (char16_t c : path) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::optional<std::u16string> DecodeForwardedPath(std::span<const std::uint8_t> payload) {
    if (payload.size() < kHeaderBytes) return std::nullopt;
    if (ReadLe32(payload, 0) != kForwardedPathTag) return std::nullopt;
    const std::uint32_t count = ReadLe32(payload, 4);
    if (count != payload.size() - kHeaderBytes || count < 4 || count % 2 != 0) return std::nullopt;
    const std::size_t chars = count / 2 - 1;
    if (chars > MaxCourseRefPath(kCourseRefSlot)) return std::nullopt;
    std::u16string path(chars, u'\0');
    for (std::size_t i = 0; i <= chars; ++i) {
        const std::size_t at = kHeaderBytes + 2 * i;
        const char16_t c = static_cast<char16_t>(payload[at] | (payload[at + 1] << 8));
        if ((c == 0) != (i == chars)) return std::nullopt;
        if (i < chars) path[i] = c;
    }
    return path;
}

}  // namespace vane
