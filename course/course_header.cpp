/*
 * Locates and checks a courseware header, found either at the start of a plain file or at a base
 * offset that the trailer of an embedding file records. FindCourseBase picks the offset.
 * ReadCourseHeader reads the fixed-size header there, and ParseCourseHeader decodes its fields.
 * CheckHeaderFields then applies the range checks. ValidateCourseHeader runs these steps in that
 * order and leaves the file just past the header. demandedType is both input and output: zero
 * accepts any type and receives the header's, while a nonzero value must match.
 */
#include "course/course_header.h"

#include <algorithm>

#include "base/little_endian.h"
#include "platform/files.h"

namespace vane {
namespace {

constexpr std::array<std::uint8_t, kEmbeddedTagSize> kEmbeddedTag = {
    'M', 'O', 'R', '_', 'Q', 'E', 'L', '_', 'K', 'J', 0};
// The base must leave room for the tag before it and for more than the
// 15 bytes of tag and trailer behind it.
constexpr std::uint64_t kMinEmbeddedFile = 16;
constexpr std::size_t kTitleAt = 212;
constexpr std::array<std::uint8_t, 3> kFontMarker = {'d', 'h', 'R'};
constexpr std::uint8_t kMaxRevision = 16;
constexpr std::uint8_t kMaxCourseType = 7;
constexpr std::uint32_t kMaxCourseId = 100000;
constexpr std::uint32_t kMaxWorkSize = 0x100000;

// The last four bytes hold the base as a little-endian 32-bit value, and the tag must lie
// immediately before that base.
std::optional<std::uint64_t> FindEmbeddedBase(File& file) {
    const std::optional<std::uint64_t> size = file.Size();
    if (!size || *size < kMinEmbeddedFile) return std::nullopt;
    std::array<std::uint8_t, 4> trailer{};
    if (!file.Seek(*size - 4) || file.Read(trailer.data(), 4) != 4) return std::nullopt;
    const std::uint64_t base = ReadLe32(trailer, 0);
    // The base must leave room for the tag before it and for 15 bytes behind it: a 1000-byte file
    // accepts bases up to 984.
    if (base < kEmbeddedTag.size() || base >= *size - 15) return std::nullopt;
    std::array<std::uint8_t, kEmbeddedTag.size()> tag{};
    if (!file.Seek(base - tag.size()) || file.Read(tag.data(), tag.size()) != tag.size() ||
        tag != kEmbeddedTag) {
        return std::nullopt;
    }
    return base;
}

CourseHeaderError CheckHeaderFields(const CourseHeader& h, std::uint8_t& demandedType) {
    if (h.revision > kMaxRevision) return kHeaderBadRevision;
    // Only the low four bits of the encoding are checked, and only the values 2 and 3 pass.
    const std::uint8_t nibble = h.encoding & 0x0F;
    if (nibble != 2 && nibble != 3) return kHeaderBadEncoding;
    // A zero in any of these fields is out of range, as is any value above its maximum below.
    if (h.titleLength == 0 || h.courseType == 0 || h.revision == 0 || h.courseId == 0 ||
        h.workSize == 0) {
        return kHeaderOutOfRange;
    }
    if (h.courseType > kMaxCourseType || h.titleLength > kMaxCourseTitle ||
        h.courseId > kMaxCourseId || h.workSize > kMaxWorkSize) {
        return kHeaderOutOfRange;
    }
    // A zero demand is replaced by the header's type, so the caller learns which type it got.
    if (demandedType == 0) {
        demandedType = h.courseType;
        return kHeaderValid;
    }
    return demandedType == h.courseType ? kHeaderValid : kHeaderOutOfRange;
}

}  // namespace

std::optional<std::uint64_t> FindCourseBase(File& file, bool embedded) {
    if (embedded) return FindEmbeddedBase(file);
    if (!file.Seek(0)) return std::nullopt;
    return 0;
}

CourseHeader ParseCourseHeader(std::span<const std::uint8_t, kCourseHeaderSize> bytes) {
    CourseHeader h;
    h.courseType = bytes[0];
    h.revision = bytes[1];
    h.encoding = bytes[2];
    h.titleLength = bytes[3];
    h.courseId = ReadLe32(bytes, 4);
    h.workSize = ReadLe32(bytes, 8);
    // The title is copied at most up to the array's size, while the marker's position below uses
    // the stored length.
    const std::size_t chars = std::min<std::size_t>(h.titleLength, kMaxCourseTitle);
    for (std::size_t i = 0; i < chars; ++i) h.title[i] = ReadLe16(bytes, kTitleAt + 2 * i);
    // The marker counts only when all four of its bytes lie inside the header.
    const std::size_t marker = kTitleAt + 2 * std::size_t{h.titleLength};
    // A 10-character title puts the marker at byte 232 and the font id at 235; titles longer than
    // 38 characters leave no room for it.
    if (marker + 4 <= kCourseHeaderSize &&
        std::equal(kFontMarker.begin(), kFontMarker.end(), bytes.begin() + marker)) {
        h.fontId = bytes[marker + 3];
    }
    return h;
}

bool ReadCourseHeader(File& file, CourseHeader& header) {
    std::array<std::uint8_t, kCourseHeaderSize> bytes{};
    // On a short read, header is left as it was.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
    header = ParseCourseHeader(bytes);
    return true;
}

CourseHeaderError ValidateCourseHeader(File& file, bool embedded, std::uint8_t& demandedType,
                                       CourseHeader& header, std::uint64_t& base) {
    const std::optional<std::uint64_t> found = FindCourseBase(file, embedded);
    // base is written only after the header has been read, so on kHeaderUnreadable the caller's
    // value remains.
    if (!found || !file.Seek(*found) || !ReadCourseHeader(file, header)) return kHeaderUnreadable;
    base = *found;
    // A header that fails these checks is still returned with its fields and base filled in.
    return CheckHeaderFields(header, demandedType);
}

CourseHeaderError CheckCourseFile(FileSystem& files, std::u16string_view path, bool embedded,
                                  std::uint8_t& demandedType, CourseHeader& header) {
    // The handle is local to this call, so only the verdict, header and type remain once it
    // returns.
    const FileHandle file = files.Open(path, OpenMode::ReadExisting);
    if (!file) return kHeaderUnreadable;
    std::uint64_t base = 0;
    return ValidateCourseHeader(*file, embedded, demandedType, header, base);
}

}  // namespace vane
