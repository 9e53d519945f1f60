// The papers of an exam with their texts, questions, explanations and the
// learner's stored answers judged, read through the exam's own readers
// without changing anything.
#pragma once

#include <optional>

#include "apps/qelinspect/facts.h"

namespace vane {

struct CourseFile;

// The index, pictures, passages and every paper; nullopt when the readers
// refuse the index or any paper.
std::optional<Facts> ExamFacts(CourseFile& courseFile);

}  // namespace vane
