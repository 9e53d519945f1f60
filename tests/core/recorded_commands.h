// A command handler that records each command it is given, for tests that
// check which commands a menu, a key or a tap sends.
#pragma once

#include <vector>

#include "core/app_context.h"

namespace vane::testing {

// Where RecordCommand puts the commands; the test points it at its own list.
inline std::vector<CommandId>* commandsSeen = nullptr;

inline int RecordCommand(AppContext&, CommandId id) {
    commandsSeen->push_back(id);
    return kHandled;
}

}  // namespace vane::testing
