// What a listening courseware holds, read through the listening readers.
#pragma once

#include <optional>

#include "apps/qelinspect/facts.h"

namespace vane {

struct CourseFile;

// The state, chapters, pictures and every sentence with its times, texts,
// notes and timed words; nullopt when the readers refuse the course.
std::optional<Facts> ListenFacts(CourseFile& courseFile);

}  // namespace vane
