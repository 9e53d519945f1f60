// The words of a word drill with their texts and the learner's progress,
// read through the drill's own readers without changing anything.
#pragma once

#include <optional>

#include "apps/qelinspect/facts.h"

namespace vane {

struct CourseFile;

// Counts, pictures and every word with its texts, state and review; nullopt
// when the readers refuse the drill or any of its words.
std::optional<Facts> DrillFacts(CourseFile& courseFile);

}  // namespace vane
