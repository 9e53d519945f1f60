// The demo library's exam: two papers with listening passages, pictures,
// choice and true-or-false questions and explanations.
#pragma once

#include <filesystem>

#include "tools/qelgen/exam_builder.h"

namespace vane::qelgen {

// The exam with its passages timed for a silent companion of ten seconds.
ExamPlan DemoExam();

// Writes the demo exam at courseware and its companion audio beside it: the
// passages spoken by espeak-ng (spoken true) when it and lame are there,
// else silence. False when a file could not be written.
bool WriteDemoExam(const std::filesystem::path& courseware, bool& spoken);

}  // namespace vane::qelgen
