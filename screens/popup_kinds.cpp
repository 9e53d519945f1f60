// The kinds of the selection pop-up: the title of each and the filler that
// gives its rows. A kind whose rows are not built here has no filler and
// no content: it opens nothing.
#include <array>

#include "core/app_context.h"
#include "library/courseware_lists.h"
#include "screens/listening/listening_screen.h"
#include "screens/screen_lists.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

struct PopupKindEntry {
    std::u16string_view title;
    PopupRowFiller filler = nullptr;
};

constexpr std::u16string_view kCoursewareTitle = u"选课件";
constexpr std::u16string_view kChaptersTitle = u"选择章节";

constexpr std::array<PopupKindEntry, kPopupKindCount> kKinds = [] {
    std::array<PopupKindEntry, kPopupKindCount> kinds{};
    for (std::size_t kind = 0; kind < kChapterList; ++kind)
        kinds[kind] = {kCoursewareTitle, FillCoursewareList};
    kinds[kDictionarySettingList] = {u"Lexivo设置", FillCoursewareList};
    kinds[kChapterList] = {kChaptersTitle, FillChapterRows};
    kinds[kBookmarkList] = {u"书签", FillBookmarkRows};
    kinds[kSearchList] = {u"搜索...", FillSearchRows};
    kinds[kExamPaperList] = {u"选择卷子", FillExamPaperRows};
    kinds[kListenChapterList] = {kChaptersTitle, FillListenChapterRows};
    kinds[kDictionaryList] = {u"词库切换", FillDictionaryRows};
    kinds[kHistoryList] = {u"查询历史", FillHistoryRows};
    return kinds;
}();

}  // namespace

bool FillPopupRows(SelectionPopup& popup, PopupKind kind) {
    if (kind >= kPopupKindCount) return false;
    const PopupKindEntry& entry = kKinds[kind];
    popup.title = entry.title;
    const PopupRowFiller filler = popup.app->popupRowFiller ? popup.app->popupRowFiller
                                                            : entry.filler;
    return filler != nullptr && filler(popup);
}

}  // namespace vane
