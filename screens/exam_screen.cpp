#include "screens/exam_screen.h"

namespace vane {

// The exam screen arrives on its own; until then no exam is shown, so its
// paper list has nothing to offer.
std::vector<std::u16string_view> ExamPaperTitles(AppContext&) { return {}; }

void OpenExamPaper(AppContext&, int) {}

}  // namespace vane
