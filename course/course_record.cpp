/*
 * Measures a courseware from its base, and reads or writes records at base-relative positions.
 */
#include "course/course_record.h"

#include "base/file_io.h"
#include "course/course_file.h"

namespace vane {

std::uint64_t CourseBytes(CourseFile& courseFile) {
    if (!courseFile.file) return 0;
    const std::optional<std::uint64_t> size = courseFile.file->Size();
    // A base at or past the end of the file gives 0 instead of a wrapped difference.
    return size && *size > courseFile.base ? *size - courseFile.base : 0;
}

bool ReadCourseRecord(CourseFile& courseFile, std::uint64_t offset, std::span<std::uint8_t> out) {
    return ReadAt(courseFile.file.get(), courseFile.base + offset, out.data(), out.size());
}

bool WriteCourseRecord(CourseFile& courseFile, std::uint64_t offset,
                       std::span<const std::uint8_t> record) {
    // The sync runs only after a successful write.
    return WriteAt(courseFile.file.get(), courseFile.base + offset, record.data(), record.size()) &&
           courseFile.file->Sync();
}

}  // namespace vane
