// What a courseware file holds, read through the program's own readers and
// printed as text or as one JSON object per file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apps/qelinspect/facts.h"
#include "apps/qelinspect/text_output.h"
#include "course/course_header.h"

namespace vane {

class File;

struct Inspection {
    std::string path;
    CourseHeaderError result = kHeaderUnreadable;
    bool embedded = false;
    std::uint64_t base = 0;
    CourseHeader header;
    // What the course type holds, read by its readers; none for a type whose
    // content is not shown. Refused: its readers refused it.
    std::optional<Facts> content;
    bool contentRefused = false;
    // Not opened because another program (a running player) holds it open
    // for writing; result stays unreadable.
    bool inUse = false;
};

// Looks for an embedded courseware first (the tag and the base in the last
// bytes are specific), else reads the file in the plain layout; then reads
// the body through the course type's own readers, which never write.
Inspection InspectCourseware(File& file, std::string path);

// The name of a course type, "unknown" for any other value.
const char* CourseTypeName(std::uint8_t type);

// path, layout, base, course_type, encoding, title, course_id, work_size,
// font_id and the content (or content_error when its readers refused it); or
// path and error (the validation code) for a refused file, and in_use true
// for one another program holds open.
std::string FormatJson(const Inspection& inspection);

std::string FormatText(const Inspection& inspection);
// Whether the header and the content were read.
bool InspectionSucceeded(const Inspection& inspection);

}  // namespace vane
