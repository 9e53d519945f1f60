// What a course type's readers find in a courseware's body, for the
// inspection command: lines of plain text, members of the file's JSON object,
// or why the readers refused the content.
#pragma once

#include <memory>
#include <string>

#include "course/course_file.h"

namespace vane {

class File;

struct CourseContent {
    std::string text;   // lines indented under the header facts
    std::string json;   // members, each begun with a comma
    std::string error;  // empty unless the content was refused
};

// A work object over the caller's file (which it does not own), loaded as the
// player loads a courseware; null when the header cannot be loaded.
std::unique_ptr<CourseFile> LoadForInspection(File& file, bool embedded);

}  // namespace vane
