/*
 * Reads UTF-16LE characters into the caller's buffer from the file's current position.
 */
#include "course/utf16_text.h"

#include "base/file_io.h"
#include "course/course_file.h"

namespace vane {

std::size_t ReadUtf16Text(CourseFile& courseFile, std::span<char16_t> buffer,
                          std::size_t characters) {
    if (!courseFile.file || characters > buffer.size()) return 0;
    // The byte count is halved, so an odd last byte of a short read is not counted.
    return ReadBytes(courseFile.file.get(), buffer.data(), 2 * characters) / 2;
}

}  // namespace vane
