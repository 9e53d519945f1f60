// An exam paper of Chinese text with the marks the wraps keep off a line's
// ends, for the exam seeds and the whole-program fixture.
#pragma once

#include "tools/qelgen/exam_builder.h"

namespace vane::fuzz {

// The marked paragraphs as runs of text 1 and of text 2, some on lines kept
// open behind other text, a question on them and its explanation. Uses no
// picture and no passage.
qelgen::ExamPaperPlan MarkedPaper();

}  // namespace vane::fuzz
