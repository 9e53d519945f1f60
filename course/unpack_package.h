// Unpacking a package file into the courseware folder.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;
struct CourseRef;

// Unpacks the package at packagePath into the courseware folder. 1 on
// success, with the main courseware's path in mainCourse (length 0 when the
// package holds no courseware; the caller sets the kind); 0 on failure.
int UnpackPackageFile(AppContext& ctx, std::u16string_view packagePath, CourseRef& mainCourse);

}  // namespace vane
