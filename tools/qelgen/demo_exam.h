// The demo library's exam: two papers with listening passages, pictures,
// choice and true-or-false questions and explanations.
#pragma once

#include "tools/qelgen/exam_builder.h"

namespace vane::qelgen {

ExamPlan DemoExam();

}  // namespace vane::qelgen
