// Unpacking a package file into the courseware folder.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;
struct CourseRef;

// Unpacks the package at packagePath into the courseware folder. The package
// is only read. Nothing is written unless every entry passes its checks and
// every target path fits a course reference; files that exist (in any letter
// case) are kept. 1 when every entry was written or kept, with the main
// courseware's path in mainCourse (length 0 when the package holds no
// courseware; the caller sets the kind); 0 on failure, when files written
// before the failing entry stay. Whenever files were written, or on success,
// the course index is invalidated.
int UnpackPackageFile(AppContext& ctx, std::u16string_view packagePath, CourseRef& mainCourse);

}  // namespace vane
