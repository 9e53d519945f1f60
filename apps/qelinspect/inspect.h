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

// path, layout, base, course_type, encoding, title, course_id, work_size and
// font_id; or path and error (the validation code) for a refused file.
std::string FormatJson(const Inspection& inspection);

// JSON string contents. UTF-16: ASCII as is (quote, backslash and control
// characters escaped), every other unit as \uXXXX, so that any text, even
// one with a lone surrogate, stays valid JSON. UTF-8: quote, backslash and
// control characters escaped, other bytes as they are.
std::string JsonEscaped(std::u16string_view text);
std::string JsonEscaped(std::string_view text);
std::string FormatText(const Inspection& inspection);

}  // namespace vane
