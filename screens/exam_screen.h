// The exam screen's entry points that other parts call.
#pragma once

#include <string_view>
#include <vector>

namespace vane {

struct AppContext;

// The titles of the open exam's papers, in order; none while no exam is
// shown. They stay valid while the paper list is open.
std::vector<std::u16string_view> ExamPaperTitles(AppContext& ctx);
// Shows paper (0-based) of the open exam: the paper list's choice.
void OpenExamPaper(AppContext& ctx, int paper);

}  // namespace vane
