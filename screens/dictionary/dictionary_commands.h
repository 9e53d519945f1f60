// The dictionary screen's commands, menu states and the keys of its word
// list and vocabulary book.
#pragma once

#include <cstdint>

#include "core/app_context.h"

namespace vane {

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

int HandleDictionaryCommand(AppContext& ctx, CommandId command);
// Seven command states; all disabled without a dictionary state.
int DictionaryMenuItems(AppContext& ctx, MenuItemStates& states);
// The keys of the word list, the book and the entry view.
int DictionaryKey(AppContext& ctx, int key);

}  // namespace vane
