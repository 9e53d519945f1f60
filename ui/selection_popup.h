// The selection pop-up that lists courseware, chapters, bookmarks and more
// over any screen.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// Which list a pop-up shows; the values of the screen modes, plus the lists
// of their own.
using PopupKind = std::uint8_t;
constexpr PopupKind kDictionarySettingList = 3;

struct SelectionPopup {
    PopupKind kind = 0;
};

// Opens the pop-up of kind over the current screen; a HandlerResult.
int OpenSelectionPopup(AppContext& ctx, PopupKind kind);
void CloseSelectionPopup(AppContext& ctx);

}  // namespace vane
