// Menu commands, soft keys, digit keys and the program's own command ids.
#pragma once

#include "core/app_context.h"

namespace vane {

// Every command enters here: the pressed toolbar button is released first.
int HandleMenuCommand(AppContext& ctx, CommandId id);
int HandleCommand(AppContext& ctx, CommandId id);

}  // namespace vane
