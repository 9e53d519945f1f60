// The exam's list of papers in the selection pop-up: shown with two papers
// or more; a chosen row opens that paper.
#include <vector>

#include "core/app_context.h"
#include "screens/screen_lists.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

int ExamPaperRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    AppContext& ctx = *popup.app;
    ScreenListHooksOf(ctx).openExamPaper(ctx, row);
    CloseSelectionPopup(ctx);
    return kRepaint;
}

}  // namespace

bool FillExamPaperRows(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    if (!AddTitleRows(popup, ScreenListHooksOf(ctx).examPaperTitles(ctx), popup_icon::kEntry, 2))
        return false;
    popup.kindCallback = ExamPaperRowCommand;
    return true;
}

}  // namespace vane
