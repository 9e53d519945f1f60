// The soft-key bars and their menus, identical in every build except that
// the text screens' display menus of a profile that turns its display also
// offer the two turned displays.
#include <array>

#include "core/app_context.h"
#include "core/menu_bar.h"

namespace vane {
namespace {

constexpr MenuEntry Item(std::uint32_t id, std::u16string_view label) { return {id, label, {}}; }
constexpr MenuEntry Submenu(std::u16string_view label, std::span<const MenuEntry> items) {
    return {0, label, items};
}
constexpr MenuEntry kSeparator{};

constexpr std::array kDisplayContent = {
    Item(32778, u"外文"), Item(32779, u"中文"), Item(32780, u"对照")};
constexpr std::array kDisplayStyle = {Item(32813, u"正常"), Item(32816, u"全屏")};
constexpr std::array kTurningDisplayStyle = {Item(32813, u"正常"), Item(32816, u"全屏"),
                                             Item(32818, u"顺时针旋转"),
                                             Item(32817, u"逆时针旋转")};
constexpr std::array kVocabularyBook = {
    Item(32952, u"添加"), Item(32953, u"删除"), Item(32954, u"显示")};
constexpr std::array kForcedMemory = {
    Item(32781, u"学习"), Item(32782, u"复习"), Item(32783, u"笔记")};
constexpr std::array kQuickMemory = {
    Item(32807, u"全部"),     Item(32808, u"学习"),     Item(32809, u"复习"),
    Item(32810, u"笔记"),     kSeparator,              Item(32819, u"显示单词"),
    Item(32812, u"显示解释"), Item(32820, u"显示全部")};

constexpr std::array kHomeMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kDictionarySettings, u"Lexivo设置"),
    Item(cmd::kCommunity, u"社区"),          Item(cmd::kRecommend, u"推荐好友"),
    Item(cmd::kAbout, u"关于"),              Item(cmd::kHelp, u"帮助"),
    Item(cmd::kExit, u"退出")};

constexpr auto ReadingMenu(std::span<const MenuEntry> displayStyle) {
    return std::array{
        Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kLookUp, u"查词/撤销"),
        Submenu(u"显示内容", kDisplayContent),   Item(32775, u"章节"),
        Item(32791, u"添加书签"),                Item(32792, u"书签"),
        Item(32790, u"搜索"),                    Submenu(u"显示方式", displayStyle),
        Item(32793, u"设置"),                    Item(cmd::kHelp, u"帮助")};
}
constexpr auto kReadingMenu = ReadingMenu(kDisplayStyle);
constexpr auto kTurningReadingMenu = ReadingMenu(kTurningDisplayStyle);

constexpr std::array kWordEntryMenu = {
    Item(32787, u"发声"),     Item(32777, u"单词列表"),        Item(32846, u"切换词库"),
    Item(40234, u"查不到?"), Item(32951, u"查询历史"),        Submenu(u"生词本", kVocabularyBook),
    Item(cmd::kHelp, u"帮助")};

constexpr std::array kDrillMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kLookUp, u"查词/撤销"),
    kSeparator,                             Submenu(u"强制记忆", kForcedMemory),
    Submenu(u"快速记忆", kQuickMemory),      Item(32785, u"添加笔记"),
    Item(32784, u"清除记录"),                Item(32802, u"删除笔记"),
    Item(cmd::kHelp, u"帮助")};

constexpr std::array kListeningMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kLookUp, u"查词/撤销"),
    Item(32798, u"从头开始"),                Item(cmd::kVolume, u"调整音量"),
    Item(32797, u"设置"),                    Item(cmd::kHelp, u"帮助"),
    kSeparator,                             Item(32794, u"章节")};

constexpr std::array kExamMenu = {
    Item(cmd::kChooseCourseware, u"选课件"), Item(cmd::kLookUp, u"查词/撤销"),
    Item(cmd::kVolume, u"调整音量"),         Item(cmd::kHelp, u"帮助"),
    kSeparator,                             Item(32795, u"选卷子")};

constexpr auto SentenceMenu(std::span<const MenuEntry> displayStyle) {
    return std::array{
        Item(32801, u"播放/停止"),               Item(cmd::kChooseCourseware, u"选课件"),
        Item(cmd::kLookUp, u"查词/撤销"),        Submenu(u"显示内容", kDisplayContent),
        Item(32791, u"添加书签"),                Item(32792, u"书签"),
        Item(32790, u"搜索"),                    Submenu(u"显示方式", displayStyle),
        Item(cmd::kVolume, u"调整音量"),         Item(32793, u"设置"),
        Item(cmd::kHelp, u"帮助"),               kSeparator,
        Item(32775, u"目录")};
}
constexpr auto kSentenceMenu = SentenceMenu(kDisplayStyle);
constexpr auto kTurningSentenceMenu = SentenceMenu(kTurningDisplayStyle);

constexpr std::array kDownloadCentreMenu = {
    Item(32824, u"首页"),     Item(cmd::kMainScreen, u"主界面"), Item(32827, u"下载管理"),
    Item(cmd::kLookUp, u"取词/撤销"), Item(32847, u"播放/停止"), Item(32848, u"下载开始"),
    Item(32849, u"下载停止"), Item(42000, u"大字体"),             Item(32850, u"清除缓冲")};

constexpr std::array kCoursewareListMenu = {
    Item(cmd::kPopupSelect, u"选择"), Item(cmd::kPopupDelete, u"删除"), Item(cmd::kPopupRefresh, u"刷新")};
constexpr std::array kBookmarkListMenu = {Item(cmd::kPopupSelect, u"跳转"), Item(cmd::kPopupDelete, u"删除")};
constexpr std::array kDictionarySettingListMenu = {
    Item(cmd::kPopupSave, u"保存"), Item(cmd::kPopupSelect, u"置顶"), Item(cmd::kPopupDelete, u"删除"),
    Item(cmd::kPopupRefresh, u"刷新")};
constexpr std::array kSearchListMenu = {
    Item(cmd::kPopupSelect, u"跳转"), Item(32842, u"章节搜索"), Item(32843, u"课件搜索")};

constexpr SoftKeyButton kMenuButton{u"菜单", cmd::kMenuButton};
constexpr SoftKeyButton kBack{u"返回", cmd::kMainScreen};
constexpr SoftKeyButton kPopupCancel{u"放弃", cmd::kPopupCancel};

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

static_assert(cmd::kMenuButton == kSoftKeyMenuCommand);

}  // namespace

const SoftKeyBarDescription* FindMenuBar(std::uint16_t id) {
    for (const SoftKeyBarDescription& bar : kBars)
        if (bar.id == id) return &bar;
    return nullptr;
}

const SoftKeyBarDescription* FindProfileMenuBar(const ScreenProfile& profile, std::uint16_t id) {
    if (profile.hasRotation)
        for (const SoftKeyBarDescription& bar : kTurningBars)
            if (bar.id == id) return &bar;
    return FindMenuBar(id);
}

namespace {

bool MenuCarries(std::span<const MenuEntry> menu, std::uint32_t command) {
    for (const MenuEntry& entry : menu) {
        if (entry.id == command && entry.id != 0) return true;
        if (MenuCarries(entry.submenu, command)) return true;
    }
    return false;
}

}  // namespace

bool MenuBarCarries(std::uint16_t id, std::uint32_t command) {
    const SoftKeyBarDescription* bar = FindMenuBar(id);
    if (!bar) return false;
    return bar->left.command == command || bar->right.command == command ||
           MenuCarries(bar->menu, command);
}

}  // namespace vane
