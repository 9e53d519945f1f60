// The papers of an exam with their texts, questions, explanations and the
// learner's stored answers judged, read through the exam's own readers
// without changing anything.
#pragma once

#include "apps/qelinspect/course_content.h"

namespace vane {

CourseContent InspectExam(CourseFile& courseFile);

}  // namespace vane
