#include "course/open_courseware.h"

#include "core/app_context.h"

namespace vane {

// Courseware opening arrives with the courseware engine. Until then nothing
// opens: a reference to a file that is not there is missing, any other
// reference fails for the moment and is kept.
OpenCoursewareStatus OpenCourseware(AppContext& ctx, CourseRef& ref, int) {
    if (!ctx.host->Files().Exists(ref.Path())) return OpenCoursewareStatus::Missing;
    return OpenCoursewareStatus::Failed;
}

int OpenCoursewareFile(AppContext&, std::u16string_view, int, int) { return 0; }

}  // namespace vane
