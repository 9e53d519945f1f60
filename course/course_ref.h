// CourseRef: how every stored record names a courseware file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vane {

enum class CourseRefKind : std::uint8_t { Empty = 0, File = 1, Embedded = 2 };

// Slot sizes that hold a CourseRef on disk.
constexpr std::size_t kCourseRefSlot = 188;        // current and last courseware
constexpr std::size_t kCourseRefRecordSlot = 200;  // dictionary selection records

// Characters a CourseRef keeps: those of the largest slot.
constexpr std::size_t kCourseRefChars = (kCourseRefRecordSlot - 4) / 2;

// Longest path a slot of that size holds: 4 header bytes, then the path, its
// terminator, one spare character and three parked characters. A slot too
// small for any path gives 0; a slot larger than a CourseRef holds no more
// than the CourseRef does.
constexpr std::size_t MaxCourseRefPath(std::size_t slotBytes) {
    const std::size_t slotChars = slotBytes < 4 ? 0 : (slotBytes - 4) / 2;
    const std::size_t chars = slotChars < kCourseRefChars ? slotChars : kCourseRefChars;
    return chars < 5 ? 0 : chars - 5;
}

struct CourseRef {
    std::uint8_t kind = 0;
    std::uint8_t length = 0;
    std::uint8_t courseType = 0;
    std::uint8_t reserved = 0;
    // Path, terminator, spare and parked characters of the largest slot.
    std::array<char16_t, kCourseRefChars> path{};

    bool IsEmpty() const { return kind == 0; }
    std::u16string_view Path() const { return {path.data(), length}; }
};

// Reads a CourseRef from a slot. A record whose kind, length or terminator is
// out of place reads as empty: stored records are never trusted.
CourseRef ParseCourseRef(std::span<const std::uint8_t> slot);
// Writes ref into a slot of slot.size() bytes (4 + characters, little-endian).
void SerializeCourseRef(const CourseRef& ref, std::span<std::uint8_t> slot);

// Makes a kind-1 reference to path; false when the path does not fit slotBytes.
bool MakeCourseRef(std::u16string_view path, std::size_t slotBytes, CourseRef& out);

// Same file: equal kinds and identical path characters; type bytes are ignored.
bool SameCourseRef(const CourseRef& a, const CourseRef& b);
// Copies kind, length and the path characters; type and reserved bytes stay.
void CopyCourseRef(const CourseRef& source, CourseRef& destination);

}  // namespace vane
