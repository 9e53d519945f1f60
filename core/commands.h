// Menu commands, soft keys, digit keys and the program's own command ids.
#pragma once

#include <string>

#include "core/app_context.h"

namespace vane {

// Every command enters here: the pressed toolbar button is released first.
int HandleMenuCommand(AppContext& ctx, CommandId id);
// The commands every screen shares (pause, back, courseware list, volume,
// help, community pages; on the home screen the dictionary, its settings and
// About); every other command goes to the screen's command slot.
int HandleCommand(AppContext& ctx, CommandId id);

// The About box's text: the About entry up to its version label, then the
// version and the build's client id.
std::u16string AboutBoxText(const AppContext& ctx);

}  // namespace vane
