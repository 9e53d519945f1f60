#include "course/unpack_package.h"

namespace vane {

// Packages are not read yet: every package fails, and the caller reports it.
int UnpackPackageFile(AppContext&, std::u16string_view, CourseRef&) { return 0; }

}  // namespace vane
