// The soft-key bars and their menus, identical in every build except that
// the text screens' display menus of a profile that turns its display also
// offer the two turned displays.
#include <array>

#include "core/app_context.h"
#include "core/menu_bar.h"

namespace vane {
namespace {

// A plain menu item: it sends id when chosen and has no submenu.
constexpr MenuEntry Item(std::uint32_t id, std::u16string_view label) { return {id, label, {}}; }
// An entry that only opens items. Its id is 0, which MenuCarries never matches. The span does not
// own the items, so they must outlive the entry, as the namespace-scope arrays here do.
constexpr MenuEntry Submenu(std::u16string_view label, std::span<const MenuEntry> items) {
    return {0, label, items};
}
// A value-initialised entry: id 0, empty label and no submenu. A menu walk passes it without a
// match and without recursing into anything.
constexpr MenuEntry kSeparator{};

// The display-content submenu, the same in the reading and sentence menus whether or not the
// profile turns its display.
constexpr std::array kDisplayContent = {Item(text_cmd::kShowForeign, u"外文"),
                                        Item(text_cmd::kShowChinese, u"中文"),
                                        Item(text_cmd::kShowBoth, u"对照")};
// Display styles for a profile that does not turn its display.
constexpr std::array kDisplayStyle = {Item(text_cmd::kDisplayNormal, u"正常"),
                                      Item(text_cmd::kDisplayFullScreen, u"全屏")};
// The same two styles followed by the two turned displays. ReadingMenu and SentenceMenu take this
// in place of kDisplayStyle for the turned bars.
constexpr std::array kTurningDisplayStyle = {Item(text_cmd::kDisplayNormal, u"正常"),
                                             Item(text_cmd::kDisplayFullScreen, u"全屏"),
                                             Item(text_cmd::kDisplayClockwise, u"顺时针旋转"),
                                             Item(text_cmd::kDisplayAnticlockwise, u"逆时针旋转")};
constexpr std::array kVocabularyBook = {Item(dictionary_cmd::kBookAdd, u"添加"),
                                        Item(dictionary_cmd::kBookDelete, u"删除"),
                                        Item(dictionary_cmd::kBookShow, u"显示")};
constexpr std::array kForcedMemory = {Item(drill_cmd::kLearn, u"学习"), Item(drill_cmd::kReview, u"复习"),
                                      Item(drill_cmd::kNotes, u"笔记")};
// Four learning choices, then, after a separator, the three choices of what the quick view shows.
constexpr std::array kQuickMemory = {
    Item(drill_cmd::kQuickAll, u"全部"),           Item(drill_cmd::kQuickLearn, u"学习"),
    Item(drill_cmd::kQuickReview, u"复习"),        Item(drill_cmd::kQuickNotes, u"笔记"),
    kSeparator,                                   Item(drill_cmd::kShowWord, u"显示单词"),
    Item(drill_cmd::kShowExplanation, u"显示解释"), Item(drill_cmd::kShowAll, u"显示全部")};

// The home bar's right key opens this menu; its left key sends cmd::kDictionary instead of going
// back.
constexpr std::array kHomeMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kDictionarySettings, u"Lexivo设置"),
    Item(cmd::kCommunity, u"社区"),          Item(cmd::kRecommend, u"推荐好友"),
    Item(cmd::kAbout, u"关于"),              Item(cmd::kHelp, u"帮助"),
    Item(cmd::kExit, u"退出")};

// Builds the reading menu around a display-style submenu. The common and turned menus therefore
// keep the same ten entries in the same order and differ only in that submenu. The deduced array
// type carries the count.
constexpr auto ReadingMenu(std::span<const MenuEntry> displayStyle) {
    return std::array{
        Item(cmd::kChooseCourseware, u"选课件"),    Item(cmd::kLookUp, u"查词/撤销"),
        Submenu(u"显示内容", kDisplayContent),      Item(text_cmd::kChapters, u"章节"),
        Item(text_cmd::kAddBookmark, u"添加书签"),  Item(text_cmd::kBookmarks, u"书签"),
        Item(text_cmd::kSearch, u"搜索"),           Submenu(u"显示方式", displayStyle),
        Item(text_cmd::kSettings, u"设置"),         Item(cmd::kHelp, u"帮助")};
}
// Both menus have static storage, so the spans the bar tables keep into them stay valid.
constexpr auto kReadingMenu = ReadingMenu(kDisplayStyle);
constexpr auto kTurningReadingMenu = ReadingMenu(kTurningDisplayStyle);

constexpr std::array kWordEntryMenu = {
    Item(dictionary_cmd::kPronounce, u"发声"),        Item(dictionary_cmd::kWordList, u"单词列表"),
    Item(dictionary_cmd::kSwitchDictionary, u"切换词库"), Item(dictionary_cmd::kNotFound, u"查不到?"),
    Item(dictionary_cmd::kQueryHistory, u"查询历史"), Submenu(u"生词本", kVocabularyBook),
    Item(cmd::kHelp, u"帮助")};

constexpr std::array kDrillMenu = {
    Item(cmd::kChooseCourseware, u"选课件"),      Item(cmd::kLookUp, u"查词/撤销"),
    kSeparator,                                  Submenu(u"强制记忆", kForcedMemory),
    Submenu(u"快速记忆", kQuickMemory),           Item(drill_cmd::kAddNote, u"添加笔记"),
    Item(drill_cmd::kClearRecords, u"清除记录"),  Item(drill_cmd::kDeleteNote, u"删除笔记"),
    Item(cmd::kHelp, u"帮助")};

constexpr std::array kListeningMenu = {
    Item(cmd::kChooseCourseware, u"选课件"),          Item(cmd::kLookUp, u"查词/撤销"),
    Item(listening_cmd::kFromStart, u"从头开始"),     Item(cmd::kVolume, u"调整音量"),
    Item(listening_cmd::kSettings, u"设置"),          Item(cmd::kHelp, u"帮助"),
    kSeparator,                                      Item(listening_cmd::kChapters, u"章节")};

constexpr std::array kExamMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kLookUp, u"查词/撤销"),
    Item(cmd::kVolume, u"调整音量"),         Item(cmd::kHelp, u"帮助"),
    kSeparator,                             Item(exam_cmd::kChoosePaper, u"选卷子")};

// The same scheme as ReadingMenu for the sentence screen: thirteen entries, with play/stop first
// and the chapter entry after a separator at the end.
constexpr auto SentenceMenu(std::span<const MenuEntry> displayStyle) {
    return std::array{
        Item(text_cmd::kPlayStop, u"播放/停止"),    Item(cmd::kChooseCourseware, u"选课件"),
        Item(cmd::kLookUp, u"查词/撤销"),           Submenu(u"显示内容", kDisplayContent),
        Item(text_cmd::kAddBookmark, u"添加书签"),  Item(text_cmd::kBookmarks, u"书签"),
        Item(text_cmd::kSearch, u"搜索"),           Submenu(u"显示方式", displayStyle),
        Item(cmd::kVolume, u"调整音量"),            Item(text_cmd::kSettings, u"设置"),
        Item(cmd::kHelp, u"帮助"),                  kSeparator,
        Item(text_cmd::kChapters, u"目录")};
}
constexpr auto kSentenceMenu = SentenceMenu(kDisplayStyle);
constexpr auto kTurningSentenceMenu = SentenceMenu(kTurningDisplayStyle);

// The download centre's own commands mixed with the shared main-screen and look-up ones.
constexpr std::array kDownloadCentreMenu = {
    Item(centre_cmd::kHomePage, u"首页"),           Item(cmd::kMainScreen, u"主界面"),
    Item(centre_cmd::kDownloadManager, u"下载管理"), Item(cmd::kLookUp, u"取词/撤销"),
    Item(centre_cmd::kPlayOrStop, u"播放/停止"),    Item(centre_cmd::kStartDownload, u"下载开始"),
    Item(centre_cmd::kStopDownload, u"下载停止"),   Item(centre_cmd::kLargeFont, u"大字体"),
    Item(centre_cmd::kClearCache, u"清除缓冲")};

// The selection pop-up menus share the pop-up commands. The same cmd::kPopupSelect carries a
// different label per list, and the screen behind the list decides what it does.
constexpr std::array kCoursewareListMenu = {
    Item(cmd::kPopupSelect, u"选择"), Item(cmd::kPopupDelete, u"删除"), Item(cmd::kPopupRefresh, u"刷新")};
constexpr std::array kBookmarkListMenu = {Item(cmd::kPopupSelect, u"跳转"), Item(cmd::kPopupDelete, u"删除")};
constexpr std::array kDictionarySettingListMenu = {
    Item(cmd::kPopupSave, u"保存"), Item(cmd::kPopupSelect, u"置顶"), Item(cmd::kPopupDelete, u"删除"),
    Item(cmd::kPopupRefresh, u"刷新")};
// Beyond jumping, the search list offers two text commands that choose the search range.
constexpr std::array kSearchListMenu = {Item(cmd::kPopupSelect, u"跳转"),
                                        Item(text_cmd::kChapterSearch, u"章节搜索"),
                                        Item(text_cmd::kCoursewareSearch, u"课件搜索")};

// The right key of each bar here that has a menu.
constexpr SoftKeyButton kMenuButton{u"菜单", cmd::kMenuButton};
// The left key of the screen bars. It sends the same command as the download centre's main-screen
// button and menu item.
constexpr SoftKeyButton kBack{u"返回", cmd::kMainScreen};
constexpr SoftKeyButton kPopupCancel{u"放弃", cmd::kPopupCancel};

// One row per menu_bar id: id, left button, right button, menu. Lookup is a linear scan that takes
// the first match, so ids must stay unique and the order does not matter. A row with an empty menu
// (kDialog, kOtherList) gives its right key a command of its own.
constexpr SoftKeyBarDescription kBars[] = {
    {menu_bar::kDialog, {u"确认", cmd::kOk}, {u"放弃", cmd::kCancel}, {}},
    {menu_bar::kHome, {u"Lexivo", cmd::kDictionary}, kMenuButton, kHomeMenu},
    {menu_bar::kReading, kBack, kMenuButton, kReadingMenu},
    {menu_bar::kWordEntry, kBack, kMenuButton, kWordEntryMenu},
    {menu_bar::kDrill, kBack, kMenuButton, kDrillMenu},
    {menu_bar::kListening, kBack, kMenuButton, kListeningMenu},
    {menu_bar::kExam, kBack, kMenuButton, kExamMenu},
    {menu_bar::kSentence, kBack, kMenuButton, kSentenceMenu},
    {menu_bar::kDownloadCentre, {u"主界面", cmd::kMainScreen}, kMenuButton, kDownloadCentreMenu},
    {menu_bar::kCoursewareList, kPopupCancel, kMenuButton, kCoursewareListMenu},
    {menu_bar::kBookmarkList, kPopupCancel, kMenuButton, kBookmarkListMenu},
    {menu_bar::kDictionarySettingList, kPopupCancel, kMenuButton, kDictionarySettingListMenu},
    {menu_bar::kSearchList, kPopupCancel, kMenuButton, kSearchListMenu},
    {menu_bar::kOtherList, kPopupCancel, {u"选择", cmd::kPopupSelect}, {}},
};

// The bars a profile that turns its display has in place of those above.
constexpr SoftKeyBarDescription kTurningBars[] = {
    {menu_bar::kReading, kBack, kMenuButton, kTurningReadingMenu},
    {menu_bar::kSentence, kBack, kMenuButton, kTurningSentenceMenu},
};

}  // namespace

// A linear scan of the fourteen common bars. An id without a row, such as 131, gives null. The
// pointer refers to static storage.
const SoftKeyBarDescription* FindMenuBar(std::uint16_t id) {
    for (const SoftKeyBarDescription& bar : kBars)
        if (bar.id == id) return &bar;
    return nullptr;
}

// With rotation, the two turned rows are tried before the common ones. Every other id falls
// through, so kDrill on a rotating profile still gets its common bar. Without rotation the turned
// rows are never seen.
const SoftKeyBarDescription* FindProfileMenuBar(const ScreenProfile& profile, std::uint16_t id) {
    if (profile.hasRotation)
        for (const SoftKeyBarDescription& bar : kTurningBars)
            if (bar.id == id) return &bar;
    return FindMenuBar(id);
}

namespace {

// Depth-first: an entry counts only when its id is non-zero and equals command, and every entry is
// searched below. A leaf's empty submenu ends the recursion at once. For kWordEntryMenu,
// dictionary_cmd::kBookDelete is found one level down, in the vocabulary-book submenu.
bool MenuCarries(std::span<const MenuEntry> menu, std::uint32_t command) {
    for (const MenuEntry& entry : menu) {
        if (entry.id == command && entry.id != 0) return true;
        if (MenuCarries(entry.submenu, command)) return true;
    }
    return false;
}

}  // namespace

// Looks only at the common table through FindMenuBar, whatever the profile. An id without a row
// carries nothing. Both buttons are compared first, then the whole menu tree.
bool MenuBarCarries(std::uint16_t id, std::uint32_t command) {
    const SoftKeyBarDescription* bar = FindMenuBar(id);
    if (!bar) return false;
    return bar->left.command == command || bar->right.command == command ||
           MenuCarries(bar->menu, command);
}

}  // namespace vane
