// The courseware container: a 292-byte header at a base offset, either at
// the start of the file (plain layout) or behind other data such as an MP3
// (embedded layout: a tag before the header, the base in the last 4 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vane {

class File;
class FileSystem;

constexpr std::size_t kCourseHeaderSize = 292;
constexpr std::size_t kMaxCourseTitle = 40;
// The tag "MOR_QEL_KJ" and its terminator, right before an embedded base.
constexpr std::size_t kEmbeddedTagSize = 11;

enum CourseType : std::uint8_t {
    kListeningCourse = 1,
    kReadingCourse = 2,
    kDictionaryCourse = 3,
    kDrillCourse = 4,
    kSentenceCourse = 5,
    kExamCourse = 6,
    kVoiceLibrary = 7,
};

enum CourseHeaderError : int {
    kHeaderValid = 1,
    kHeaderUnreadable = -1,   // no base, or fewer than 292 header bytes
    kHeaderOutOfRange = -2,   // a value out of range, or not the demanded type
    kHeaderBadRevision = -3,  // byte 1 above 16
    kHeaderBadEncoding = -4,  // text encoding neither 8-bit nor UTF-16
};

struct CourseHeader {
    std::uint8_t courseType = 0;
    std::uint8_t revision = 0;  // byte 1: must be 1 to 16, otherwise unused
    std::uint8_t encoding = 0;  // low nibble 2 = 8-bit text, 3 = UTF-16; bit 7 character wrapping
    std::uint8_t titleLength = 0;
    std::uint32_t courseId = 0;
    std::uint32_t workSize = 0;  // bytes the CourseFile must have for this courseware
    std::array<char16_t, kMaxCourseTitle> title{};  // the first min(titleLength, 40) are valid
    std::uint8_t fontId = 0;  // from the font marker behind the title; 0 = system font

    std::u16string_view Title() const {
        return {title.data(), titleLength < kMaxCourseTitle ? titleLength : kMaxCourseTitle};
    }
};

constexpr bool IsWideCourseText(std::uint8_t encoding) { return (encoding & 0x0F) == 3; }
constexpr bool WrapsAtAnyCharacter(std::uint8_t encoding) { return (encoding & 0x80) != 0; }

// Where the header lies: 0 in the plain layout; in the embedded layout the
// base named by the last 4 bytes, when the tag stands right before it. On
// success the file is positioned at the base.
std::optional<std::uint64_t> FindCourseBase(File& file, bool embedded);

// The fields of the 292 header bytes, unchecked.
CourseHeader ParseCourseHeader(std::span<const std::uint8_t, kCourseHeaderSize> bytes);
// Reads and parses 292 bytes at the file's position; false on a short read.
bool ReadCourseHeader(File& file, CourseHeader& header);

// Finds the base, reads the header and checks it, in a fixed order. A
// demanded type of 0 accepts any type and receives the header's; any other
// must equal it. header holds what was read even when a check failed.
CourseHeaderError ValidateCourseHeader(File& file, bool embedded, std::uint8_t& demandedType,
                                       CourseHeader& header, std::uint64_t& base);

// Opens the file read-only and validates it; kHeaderUnreadable also when the
// file cannot be opened.
CourseHeaderError CheckCourseFile(FileSystem& files, std::u16string_view path, bool embedded,
                                  std::uint8_t& demandedType, CourseHeader& header);

}  // namespace vane
