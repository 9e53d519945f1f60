// What a courseware file holds, read through the program's own readers and
// printed as text or as one JSON object per file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "course/course_header.h"

namespace vane {

class File;

struct Inspection {
    std::string path;
    CourseHeaderError result = kHeaderUnreadable;
    bool embedded = false;
    std::uint64_t base = 0;
    CourseHeader header;
};

// Looks for an embedded courseware first (the tag and the base in the last
// bytes are specific), else reads the file in the plain layout.
Inspection InspectCourseware(File& file, std::string path);

// The name of a course type, "unknown" for any other value.
const char* CourseTypeName(std::uint8_t type);
// JSON string contents: ASCII as is (quote, backslash and control characters
// escaped), every other UTF-16 unit as \uXXXX.
std::string JsonEscaped(std::u16string_view text);
// The same for UTF-8 text: only quote, backslash and control bytes escaped.
std::string JsonEscaped(std::string_view text);
// Text for a terminal: UTF-8, a lone surrogate shown as U+FFFD.
std::string PrintableTitle(std::u16string_view title);

// path, layout, base, course_type, encoding, title, course_id, work_size and
// font_id; or path and error (the validation code) for a refused file.
std::string FormatJson(const Inspection& inspection);
std::string FormatText(const Inspection& inspection);

}  // namespace vane
