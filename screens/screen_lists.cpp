// The exam's list of papers, and the hooks through which the exam and
// dictionary screens' lists reach their screens.
#include "screens/screen_lists.h"

#include <vector>

#include "core/app_context.h"
#include "screens/exam/exam_screen.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr ScreenListHooks kScreensOwn = {
    ExamPaperTitles,  OpenExamPaper,      OpenDictionaryTitles,  SelectDictionary,
    QueryHistoryWords, LookUpHistoryWord, SetCurrentHistoryEntry,
};

int ExamPaperRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    AppContext& ctx = *popup.app;
    ScreenListHooksOf(ctx).openExamPaper(ctx, row);
    CloseSelectionPopup(ctx);
    return kRepaint;
}

}  // namespace

bool AddTitleRows(SelectionPopup& popup, const std::vector<std::u16string_view>& titles,
                  std::uint8_t icon, std::size_t minimum) {
    if (titles.size() < minimum) return false;
    for (const std::u16string_view title : titles) AddPopupRow(popup, title, icon, 0);
    return true;
}

const ScreenListHooks& ScreenListHooksOf(const AppContext& ctx) {
    return ctx.screenListHooks ? *ctx.screenListHooks : kScreensOwn;
}

bool FillExamPaperRows(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    if (!AddTitleRows(popup, ScreenListHooksOf(ctx).examPaperTitles(ctx), popup_icon::kEntry, 2))
        return false;
    popup.kindCallback = ExamPaperRowCommand;
    return true;
}

}  // namespace vane
