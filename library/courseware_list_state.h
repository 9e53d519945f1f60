// Where a courseware list of the selection pop-up stands: the top level or
// an opened series (with the top-level position to come back to), and the
// dictionary setting list's working copy of the dictionary choice.
#pragma once

#include <cstdint>
#include <optional>

#include "core/config_file.h"

namespace vane {

struct CoursewareListState {
    bool topLevel = true;  // false while an opened series is shown
    std::uint32_t savedFirstVisible = 0;
    std::uint16_t savedCursorRow = 0;
    // The dictionary setting list: the choice as stored, until it is saved
    // or the list closes.
    std::optional<DictionarySelection> dictionaryChoice;
};

}  // namespace vane
