#include "course/course_file.h"

#include "core/app_context.h"

namespace vane {

bool AllocCourseFile(AppContext& ctx, std::uint32_t size) {
    auto block = ctx.host->AllocateBlock(size);
    if (!block) return false;
    auto courseFile = std::make_unique<CourseFile>();
    courseFile->allocationSize = size;
    courseFile->block = std::move(block);
    ctx.courseFile = std::move(courseFile);
    return true;
}

void FreeCourseFile(AppContext& ctx) { ctx.courseFile.reset(); }

void CloseCourseFile(CourseFile& courseFile) { courseFile.file.reset(); }

bool CourseFileIsOpen(const AppContext& ctx) { return ctx.courseFile && ctx.courseFile->file; }

}  // namespace vane
