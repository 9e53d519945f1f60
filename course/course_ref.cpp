/*
 * Moves CourseRef records between on-disk slots and memory, builds file references from paths, and
 * compares and copies them; parsing returns either a consistent reference or an empty one, never a
 * repaired one.
 */
#include "course/course_ref.h"

#include <algorithm>

#include "base/little_endian.h"

namespace vane {
namespace {

// Kind, length, course type and a reserved byte come before the path.
constexpr std::size_t kPathAt = 4;

}  // namespace

CourseRef ParseCourseRef(std::span<const std::uint8_t> slot) {
    CourseRef ref;
    if (slot.size() < kPathAt) return ref;
    const std::uint8_t kind = slot[0];
    const std::uint8_t length = slot[1];
    if (kind == 0 || kind > 2) return ref;
    // A 188-byte slot allows 1 to 87 characters, and a 200-byte slot 1 to 93.
    if (length > MaxCourseRefPath(slot.size()) || length == 0) return ref;
    const std::size_t chars = std::min(ref.path.size(), (slot.size() - kPathAt) / 2);
    for (std::size_t i = 0; i < chars; ++i) ref.path[i] = static_cast<char16_t>(ReadLe16(slot, kPathAt + 2 * i));
    // The length limit keeps index length inside the characters just read.
    if (ref.path[length] != 0) return CourseRef{};
    if (std::find(ref.path.begin(), ref.path.begin() + length, u'\0') != ref.path.begin() + length)
        return CourseRef{};
    ref.kind = kind;
    ref.length = length;
    ref.courseType = slot[2];
    ref.reserved = slot[3];
    return ref;
}

void SerializeCourseRef(const CourseRef& ref, std::span<std::uint8_t> slot) {
    // Zeroing first leaves at 0 the bytes beyond the stored characters, and all of a slot too
    // small for the header.
    std::fill(slot.begin(), slot.end(), 0);
    if (slot.size() < kPathAt) return;
    slot[0] = ref.kind;
    slot[1] = ref.length;
    slot[2] = ref.courseType;
    slot[3] = ref.reserved;
    const std::size_t chars = std::min(ref.path.size(), (slot.size() - kPathAt) / 2);
    StoreUtf16(slot, kPathAt, {ref.path.data(), chars});
}

bool MakeCourseRef(std::u16string_view path, std::size_t slotBytes, CourseRef& out) {
    if (path.empty() || path.size() > MaxCourseRefPath(slotBytes)) return false;
    if (path.find(u'\0') != std::u16string_view::npos) return false;
    // Reset first so that type, reserved and the characters after the path, including the
    // terminator, are zero.
    out = CourseRef{};
    out.kind = static_cast<std::uint8_t>(CourseRefKind::File);
    out.length = static_cast<std::uint8_t>(path.size());
    std::copy(path.begin(), path.end(), out.path.begin());
    return true;
}

bool SameCourseRef(const CourseRef& a, const CourseRef& b) {
    if (&a == &b) return true;
    return a.kind == b.kind && a.length == b.length && a.Path() == b.Path();
}

void CopyCourseRef(const CourseRef& source, CourseRef& destination) {
    if (&source == &destination) return;
    destination.kind = source.kind;
    destination.length = source.length;
    // length + 2 covers the path, its terminator and the spare character, but not the parked
    // letters.
    const std::size_t chars = std::min<std::size_t>(source.length + 2u, source.path.size());
    std::copy_n(source.path.begin(), chars, destination.path.begin());
}

}  // namespace vane
