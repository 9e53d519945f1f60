// What a reading or sentence courseware holds, read through the text course
// readers.
#pragma once

#include <optional>

#include "apps/qelinspect/facts.h"

namespace vane {

struct CourseFile;

// The state, bookmarks, folders and every chapter with its record and its
// sentences (texts and audio ranges) or long text; nullopt when the readers
// refuse the course.
std::optional<Facts> TextFacts(CourseFile& courseFile);

}  // namespace vane
