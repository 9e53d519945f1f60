// Moving a courseware from elsewhere into the courseware folder, with its
// companion audio file.
#pragma once

#include <optional>
#include <string_view>

#include "course/course_ref.h"

namespace vane {

struct AppContext;

// Moves the courseware at path into the courseware folder under its file
// name together with its companion ("mp3", else "amr"), or neither. When the
// name is taken by the same courseware (same course type and id) nothing is
// moved and that file is used (its companion joins it when it has none).
// Returns a kind-1 reference to the courseware in the folder; nullopt when
// nothing was moved and no copy is there: no folder, a target too long for
// a reference, the name taken by a different file, the companion's name
// taken in the folder, or a failed move (of the companion too: the
// courseware is moved back).
std::optional<CourseRef> MoveCoursewareToFolder(AppContext& ctx, std::u16string_view path);

// Moves the courseware into the folder and opens it there: 1 when it was
// moved (or already there) and opened. Otherwise the courseware is opened
// where it is and 0 is returned, so that the caller reports the failure.
int MoveAndOpenCourseware(AppContext& ctx, std::u16string_view path);

}  // namespace vane
