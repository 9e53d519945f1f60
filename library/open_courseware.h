// Making a courseware the current one, and opening courseware and packages
// named by a path from outside (the command line, a second start).
#pragma once

#include <cstdint>
#include <string_view>

#include "course/course_file.h"

namespace vane {

struct AppContext;
struct CourseRef;

// What opening a courseware came to. Missing and Invalid say that the
// reference will never open; Failed is a failure of the moment (memory, a
// storage card not mounted yet, a screen that could not start) after which
// the reference is kept.
enum class OpenCoursewareStatus : std::uint8_t {
    Opened,
    Missing,  // no file at the reference's path
    Invalid,  // the header is damaged, names another course type, or a dictionary
    Failed,
    Busy,     // a message box or dialog is open: nothing was tried
};

// The host's heap, from which the program's work objects come.
BlockAllocator HostBlocks(AppContext& ctx);

// Makes ref the current courseware in the screen mode of its course type and
// tells the screen. demandedType: the course type the courseware must have,
// 0 for any. ref's type byte receives the header's type once it was read.
// On any failure the current courseware and screen stay as they were, except
// that a failure after the old courseware was closed leaves it closed.
OpenCoursewareStatus OpenCourseware(AppContext& ctx, CourseRef& ref, int demandedType);

// Opens the courseware at path, of any type. Busy while a box is open;
// Failed for a path too long for a courseware reference.
OpenCoursewareStatus OpenCoursewarePath(AppContext& ctx, std::u16string_view path);

// The entry for paths from outside. The courseware open now, named again,
// stays open as it stands (a file put over it since is not it). A
// courseware under a storage root opens in place; one from elsewhere is
// offered to be moved into the courseware folder first (quiet: moved
// without asking); a package is unpacked and its main courseware opened.
// Anything that fails is reported with the file's name. Returns 1 when
// handled, 0 when it failed.
int OpenCoursewareFile(AppContext& ctx, std::u16string_view path, int quiet);

// The warning for a path that could not be opened: its file name, a line
// feed and "\n操作失败！", the name cut so that the text fits 99 characters.
// A path without a backslash shows nothing.
void ReportOpenFailure(AppContext& ctx, std::u16string_view path);

}  // namespace vane
