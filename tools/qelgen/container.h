// The courseware container: the 292-byte header and a body, in the plain
// layout (header at 0) or embedded behind other bytes, such as an MP3, with
// the tag "MOR_QEL_KJ\0" before the header and its position in the last four
// bytes of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

enum class Layout { Plain, Embedded };

struct CoursewarePlan {
    std::uint8_t courseType = 2;  // 1 listening ... 7 voice library
    std::uint8_t revision = 1;    // header byte 1
    std::uint8_t encoding = 3;    // low nibble 2 = 8-bit text, 3 = UTF-16; 0x80 character wrapping
    std::u16string title = u"Course";  // at most 40 characters
    std::uint32_t courseId = 1;
    // Bytes the player's work object needs; when empty, generous room for the
    // body: twice its size and some, at least 64 KiB, at most 1 MiB.
    std::optional<std::uint32_t> workSize;
    std::optional<std::uint8_t> fontId;  // the font marker behind the title (titles up to 38)
    Layout layout = Layout::Plain;
    Bytes prefix;  // embedded layout: the bytes before the tag
};

// Writes the body of a course type, starting at body offset 0. Text written
// with CourseText follows the plan's encoding.
using BodyWriter = std::function<void(ByteWriter&)>;

// The whole file. Marks: "header", "type", "revision", "encoding",
// "title_length", "course_id", "work_size", "title", "font_marker" (with a
// font id), "body" and "end"; embedded also "tag" and "trailer".
Image BuildCourseware(const CoursewarePlan& plan, const BodyWriter& body = {});

}  // namespace vane::qelgen
