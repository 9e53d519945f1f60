#include "library/move_courseware.h"

#include "core/app_context.h"
#include "course/course_header.h"
#include "course/course_paths.h"
#include "library/course_index.h"
#include "library/open_courseware.h"
#include "library/storage_roots.h"

namespace vane {
namespace {

constexpr std::u16string_view kCompanionExtensions[] = {u"mp3", u"amr"};

// Two paths hold the same courseware when both are valid with the same
// course type and id.
bool SameCourseware(FileSystem& files, std::u16string_view a, std::u16string_view b) {
    std::uint8_t anyA = 0;
    std::uint8_t anyB = 0;
    CourseHeader headerA;
    CourseHeader headerB;
    return CheckCourseFile(files, a, false, anyA, headerA) == kHeaderValid &&
           CheckCourseFile(files, b, false, anyB, headerB) == kHeaderValid &&
           headerA.courseType == headerB.courseType && headerA.courseId == headerB.courseId;
}

// Moves the "mp3" companion of source, else its "amr" one, beside target,
// unless a file of that name is there already.
void MoveCompanion(FileSystem& files, std::u16string_view source, std::u16string_view target) {
    for (const std::u16string_view extension : kCompanionExtensions) {
        const std::optional<std::u16string> from = WithExtension(source, extension);
        if (!from) return;
        if (!files.Exists(*from)) continue;
        const std::optional<std::u16string> to = WithExtension(target, extension);
        if (to && !files.Exists(*to)) files.MoveFile(*from, *to);
        return;
    }
}

}  // namespace

std::optional<CourseRef> MoveCoursewareToFolder(AppContext& ctx, std::u16string_view path) {
    FileSystem& files = ctx.host->Files();
    const std::optional<std::u16string_view> name = FileNameOf(path);
    if (!name) return std::nullopt;
    const std::optional<std::u16string> folder = GetFirstStorageRoot(files);
    if (!folder) return std::nullopt;
    CourseRef target;
    if (!MakeCourseRef(*folder + std::u16string(*name), kCourseRefSlot, target)) return std::nullopt;
    if (files.Exists(target.Path())) {
        if (!SameCourseware(files, path, target.Path())) return std::nullopt;
    } else {
        if (!files.MoveFile(path, target.Path())) return std::nullopt;
        InvalidateCourseIndex(ctx);
    }
    MoveCompanion(files, path, target.Path());
    return target;
}

int MoveAndOpenCourseware(AppContext& ctx, std::u16string_view path) {
    std::optional<CourseRef> target = MoveCoursewareToFolder(ctx, path);
    if (!target) {
        OpenCoursewarePath(ctx, path);
        return 0;
    }
    return OpenCourseware(ctx, *target, 0) == OpenCoursewareStatus::Opened ? 1 : 0;
}

}  // namespace vane
