// The soft-key menu bars of the screens and lists, and the scroll bar that
// is shown and hidden with them.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace vane {

struct AppContext;
struct ScreenProfile;

namespace menu_bar {
constexpr std::uint16_t kDialog = 129;
constexpr std::uint16_t kHome = 130;
constexpr std::uint16_t kReading = 133;
constexpr std::uint16_t kWordEntry = 137;
constexpr std::uint16_t kDrill = 141;
constexpr std::uint16_t kListening = 154;
constexpr std::uint16_t kExam = 158;
constexpr std::uint16_t kSentence = 159;
constexpr std::uint16_t kDownloadCentre = 160;
constexpr std::uint16_t kCoursewareList = 179;
constexpr std::uint16_t kBookmarkList = 180;
constexpr std::uint16_t kDictionarySettingList = 181;
constexpr std::uint16_t kSearchList = 182;
constexpr std::uint16_t kOtherList = 183;  // its right soft key selects directly
}  // namespace menu_bar

// The bar of that number with its menu; null for a number without one.
const SoftKeyBarDescription* FindMenuBar(std::uint16_t id);
// Whether bar id sends command from a button or a menu item.
bool MenuBarCarries(std::uint16_t id, std::uint32_t command);
// The same in a profile: one that turns its display offers the turned
// displays in the text screens' display menus.
const SoftKeyBarDescription* FindProfileMenuBar(const ScreenProfile& profile, std::uint16_t id);
// The bar of a screen mode (the home bar for any mode without its own).
std::uint16_t ScreenMenuBarId(int mode);
// The bar of a selection pop-up kind (0 or more).
std::uint16_t ListMenuBarId(int kind);
// Makes bar id on the host; 0 when it could not be made.
SoftKeyBar CreateMenuBar(AppContext& ctx, std::uint16_t id);

// Shows (1) or hides (0) the current mode's bar; in the dictionary mode the
// word-entry box takes the bar's place. A shown bar replaces the previous
// one only once it exists: 1 on success, 0 when the bar could not be made
// (the previous bar stays). In the keypad edition a new bar is hidden at
// once while a display mode other than 0 is on.
int ShowScreenMenuBar(AppContext& ctx, int show);
// Puts the list bar of kind (0 or more) over the screen's bar; a negative
// kind removes it and brings back the word-entry box's bar, else the
// screen's (kept hidden, in the keypad edition, while a display mode other
// than 0 is on). 1 on success, 0 when the list bar could not be made.
int ShowListMenuBar(AppContext& ctx, int kind);
// On activation: shows the bar of whatever is on top (list, word entry, screen).
void ShowTopMenuBar(AppContext& ctx);
// Greys the buttons whose command the screen reports disabled on the
// word-entry box's bar (dictionaryBar 1), else on the list bar or, without
// one, the screen's bar. Nothing in the keypad edition.
void UpdateMenuBarButtons(AppContext& ctx, int dictionaryBar);
// Shows the scroll bar when show is set and the screen wants it; else hides it.
void ShowScrollBar(AppContext& ctx, bool show);

}  // namespace vane
