#include "course/open_courseware.h"

namespace vane {

// Courseware opening arrives with the courseware engine; until then nothing opens.
int OpenCoursewareFile(AppContext&, std::u16string_view, int, int) { return 0; }

}  // namespace vane
