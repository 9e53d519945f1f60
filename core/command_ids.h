// The command ids of the menus, soft keys and lists, named once: the menu
// tables send them and the screens, lists and tests take them by these
// names. The shared ones (cmd) are handled by the shell or the pop-up list
// in every screen; the others belong to the screen whose menu offers them.
// A screen's toolbar buttons (digit keys 0 to 9) are numbered by the screen
// itself, next to its toolbar.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace vane {

// Command ids wide enough for the scroll-bar id.
using CommandId = std::uint32_t;

namespace cmd {
constexpr CommandId kOk = 1;
constexpr CommandId kCancel = 2;
// Ids up to this one are toolbar and dialog buttons: as window commands
// they reach nothing.
constexpr CommandId kLastButton = 10;
constexpr CommandId kPause = 11;
constexpr CommandId kExit = 32771;
constexpr CommandId kChooseCourseware = 32772;
constexpr CommandId kDictionarySettings = 32773;
constexpr CommandId kMainScreen = 32776;
constexpr CommandId kDictionary = 32788;
constexpr CommandId kVolume = 32796;
constexpr CommandId kAbout = 32804;
constexpr CommandId kHelp = 32805;
constexpr CommandId kLookUp = 32806;
constexpr CommandId kPopupCancel = 32830;
constexpr CommandId kPopupSelect = 32831;
constexpr CommandId kPopupDelete = 32832;
constexpr CommandId kPopupSave = 32834;
constexpr CommandId kPopupRefresh = 32844;
constexpr CommandId kCommunity = 32838;
constexpr CommandId kRecommend = 32840;
constexpr CommandId kMenuButton = kSoftKeyMenuCommand;
constexpr CommandId kScrollBar = 88888;
}  // namespace cmd

// Reading and sentences, and the text screen's search list.
namespace text_cmd {
constexpr CommandId kChapters = 32775;
constexpr CommandId kShowForeign = 32778;
constexpr CommandId kShowChinese = 32779;
constexpr CommandId kShowBoth = 32780;
constexpr CommandId kSearch = 32790;
constexpr CommandId kAddBookmark = 32791;
constexpr CommandId kBookmarks = 32792;
constexpr CommandId kSettings = 32793;
constexpr CommandId kPlayStop = 32801;
constexpr CommandId kDisplayNormal = 32813;
constexpr CommandId kDisplayFullScreen = 32816;
constexpr CommandId kDisplayAnticlockwise = 32817;
constexpr CommandId kDisplayClockwise = 32818;
constexpr CommandId kChapterSearch = 32842;
constexpr CommandId kCoursewareSearch = 32843;
}  // namespace text_cmd

namespace listening_cmd {
constexpr CommandId kChapters = 32794;
constexpr CommandId kSettings = 32797;
constexpr CommandId kFromStart = 32798;
}  // namespace listening_cmd

namespace exam_cmd {
constexpr CommandId kChoosePaper = 32795;
}  // namespace exam_cmd

namespace drill_cmd {
constexpr CommandId kLearn = 32781;
constexpr CommandId kReview = 32782;
constexpr CommandId kNotes = 32783;
constexpr CommandId kClearRecords = 32784;
constexpr CommandId kAddNote = 32785;
constexpr CommandId kDeleteNote = 32802;
constexpr CommandId kQuickAll = 32807;
constexpr CommandId kQuickLearn = 32808;
constexpr CommandId kQuickReview = 32809;
constexpr CommandId kQuickNotes = 32810;
constexpr CommandId kShowExplanation = 32812;
constexpr CommandId kShowWord = 32819;
constexpr CommandId kShowAll = 32820;
}  // namespace drill_cmd

// The word-entry box's menu.
namespace dictionary_cmd {
constexpr CommandId kWordList = 32777;
constexpr CommandId kPronounce = 32787;
constexpr CommandId kSwitchDictionary = 32846;
constexpr CommandId kQueryHistory = 32951;
constexpr CommandId kBookAdd = 32952;
constexpr CommandId kBookDelete = 32953;
constexpr CommandId kBookShow = 32954;
constexpr CommandId kNotFound = 40234;
}  // namespace dictionary_cmd

// The download centre; its left soft key sends kPreviousPage while the page
// has a previous-page link.
namespace centre_cmd {
constexpr CommandId kHomePage = 32824;
constexpr CommandId kPreviousPage = 32826;
constexpr CommandId kDownloadManager = 32827;
constexpr CommandId kPlayOrStop = 32847;
constexpr CommandId kStartDownload = 32848;
constexpr CommandId kStopDownload = 32849;
constexpr CommandId kClearCache = 32850;
constexpr CommandId kLargeFont = 42000;
}  // namespace centre_cmd

}  // namespace vane
