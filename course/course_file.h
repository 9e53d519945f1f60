// The CourseFile work object: one block reused from courseware to courseware,
// with the open courseware's file handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/files.h"

namespace vane {

struct AppContext;

struct CourseFile {
    std::uint32_t allocationSize = 0;
    std::unique_ptr<std::byte[]> block;  // allocationSize bytes of work area
    FileHandle file;                     // the open courseware, null when none
};

// Allocates the work object with size bytes; false when memory is short.
bool AllocCourseFile(AppContext& ctx, std::uint32_t size);
void FreeCourseFile(AppContext& ctx);
void CloseCourseFile(CourseFile& courseFile);
bool CourseFileIsOpen(const AppContext& ctx);

}  // namespace vane
