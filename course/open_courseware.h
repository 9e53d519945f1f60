// Opening courseware and packages named by a path.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;

// Opens the courseware or package at a device path in the mode of its course
// type. Returns non-zero when it was opened.
int OpenCoursewareFile(AppContext& ctx, std::u16string_view path, int moveIn, int quiet);

}  // namespace vane
