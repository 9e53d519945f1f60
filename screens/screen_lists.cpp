// The hooks through which the exam and dictionary screens' lists reach
// their screens, and the rows of titles they share.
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

}  // namespace vane
