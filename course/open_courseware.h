// Opening courseware and packages named by a path.
#pragma once

#include <cstdint>
#include <string_view>

namespace vane {

struct AppContext;
struct CourseRef;

// What opening a courseware came to. Missing and Invalid say that the
// reference will never open; Failed is a failure of the moment (memory, a
// storage card not mounted yet) after which the reference is kept.
enum class OpenCoursewareStatus : std::uint8_t {
    Opened,
    Missing,  // no file at the reference's path
    Invalid,  // the header is damaged or names another course type
    Failed,
};

// Makes ref the current courseware, switching to the mode of its course type.
// demandedType: the course type the courseware must have, 0 for any.
OpenCoursewareStatus OpenCourseware(AppContext& ctx, CourseRef& ref, int demandedType);

// Opens the courseware or package at a device path in the mode of its course
// type. Returns non-zero when it was opened.
int OpenCoursewareFile(AppContext& ctx, std::u16string_view path, int moveIn, int quiet);

}  // namespace vane
