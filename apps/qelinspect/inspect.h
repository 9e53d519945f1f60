// What a courseware file holds, read through the program's own readers and
// printed as text or as one JSON object per file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "course/course_header.h"
#include "platform/files.h"

namespace vane {

struct Inspection {
    std::string path;
    CourseHeaderError result = kHeaderUnreadable;
    bool embedded = false;
    std::uint64_t base = 0;
    CourseHeader header;
    // The course type's content as its reader gives it: plain lines, one
    // JSON member, and whether the reader refused any of it.
    std::string contentText;
    std::string contentJson;
    bool contentRefused = false;
};

// Looks for an embedded courseware first (the tag and the base in the last
// bytes are specific), else reads the file in the plain layout.
Inspection InspectCourseware(File& file, std::string path);

// A file that reads through one the caller keeps open, for the readers that
// take a work object over a file of their own.
FileHandle BorrowFile(File& file);

// JSON string contents: ASCII as is (quote, backslash and control characters
// escaped), every other UTF-16 unit as \uXXXX.
std::string JsonEscaped(std::u16string_view text);
// Text for a terminal: UTF-8, a lone surrogate shown as U+FFFD.
std::string PrintableText(std::u16string_view text);

// path, layout, base, course_type, encoding, title, course_id, work_size and
// font_id; or path and error (the validation code) for a refused file.
std::string FormatJson(const Inspection& inspection);
std::string FormatText(const Inspection& inspection);

}  // namespace vane
