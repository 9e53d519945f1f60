// The dictionary screen's commands, menu states and the keys of its word
// list and vocabulary book.
#pragma once

#include <cstdint>

#include "core/app_context.h"

namespace vane {

int HandleDictionaryCommand(AppContext& ctx, CommandId command);
// Seven command states; all disabled without a dictionary state.
int DictionaryMenuItems(AppContext& ctx, MenuItemStates& states);
// The keys of the word list, the book and the entry view.
int DictionaryKey(AppContext& ctx, int key);

}  // namespace vane
