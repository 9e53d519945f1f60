/*
 * Builds and checks the byte message that carries one UTF-16 path: a 32-bit tag at byte 0, a
 * 32-bit byte count at byte 4, and the terminated path from byte 8.
 */
#include "core/forwarded_path.h"

#include "base/little_endian.h"
#include "course/course_ref.h"

namespace vane {
namespace {

constexpr std::size_t kTagAt = 0;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kPathAt = 8;

}  // namespace

std::vector<std::uint8_t> EncodeForwardedPath(std::u16string_view path) {
    // The count includes the terminator at two bytes a character, so a 5-character path gives 12
    // and a 20-byte buffer. The buffer starts zeroed, which supplies the terminator's bytes.
    const auto count = static_cast<std::uint32_t>((path.size() + 1) * 2);
    std::vector<std::uint8_t> out(kPathAt + count, 0);
    StoreLe32(out, kTagAt, kForwardedPathTag);
    StoreLe32(out, kCountAt, count);
    StoreUtf16(out, kPathAt, path);
    return out;
}

std::optional<std::u16string> DecodeForwardedPath(std::span<const std::uint8_t> payload) {
    if (payload.size() < kPathAt) return std::nullopt;
    if (ReadLe32(payload, kTagAt) != kForwardedPathTag) return std::nullopt;
    const std::uint32_t count = ReadLe32(payload, kCountAt);
    // A count of 2, an empty path with only its terminator, is rejected. The smallest accepted
    // message carries one character.
    if (count != payload.size() - kPathAt || count < 4 || count % 2 != 0) return std::nullopt;
    const std::size_t chars = count / 2 - 1;
    if (chars > MaxCourseRefPath(kCourseRefSlot)) return std::nullopt;
    std::u16string path = ReadUtf16(payload, kPathAt, chars + 1);
    // The terminator ends the message and stands nowhere before.
    if (path.find(u'\0') != chars) return std::nullopt;
    path.pop_back();
    return path;
}

}  // namespace vane
