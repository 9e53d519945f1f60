// The words of a word drill with their texts and the learner's progress,
// read through the drill's own readers without changing anything.
#pragma once

#include "apps/qelinspect/course_content.h"

namespace vane {

CourseContent InspectDrill(CourseFile& courseFile);

}  // namespace vane
