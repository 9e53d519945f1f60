#include "course/course_index.h"

#include <array>

#include "core/app_context.h"
#include "core/file_io.h"

namespace vane {

// A record count of 0 marks the index as one to rebuild.
void InvalidateCourseIndex(AppContext& ctx) {
    if (!ctx.courseIndexFile) return;
    const std::array<std::uint8_t, 2> noRecords{};
    WriteAt(ctx.courseIndexFile.get(), 0, noRecords.data(), noRecords.size());
}

}  // namespace vane
