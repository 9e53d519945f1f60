// The exam screen (mode 6): the current paper of an exam courseware as a
// scrolling two-language text with its pictures, one question current, the
// learner's answers through a toolbar of nine buttons or the digit keys, the
// passage audio, the explanations and the score; and the entry points its
// paper list calls.
#pragma once

#include <string_view>
#include <vector>

namespace vane {

struct AppContext;

// Fills the slots of the screen; the installer of mode 6.
bool InstallExamScreen(AppContext& ctx);

// The titles of the open exam's papers, in order; none while no exam is
// shown. They stay valid while the paper list is open.
std::vector<std::u16string_view> ExamPaperTitles(AppContext& ctx);
// Shows paper (0-based) of the open exam: the paper list's choice.
void OpenExamPaper(AppContext& ctx, int paper);

}  // namespace vane
