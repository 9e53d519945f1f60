#include "course/course_index.h"

namespace vane {

// The library index arrives with the storage scan; there is nothing to mark yet.
void InvalidateCourseIndex(AppContext&) {}

}  // namespace vane
