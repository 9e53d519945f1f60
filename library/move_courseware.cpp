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

// The extension of the companion beside path: "mp3", else "amr"; nullopt
// when it has neither.
std::optional<std::u16string_view> CompanionExtension(FileSystem& files, std::u16string_view path) {
    for (const std::u16string_view extension : kCompanionExtensions) {
        const std::optional<std::u16string> companion = WithExtension(path, extension);
        if (!companion) return std::nullopt;
        if (files.Exists(*companion)) return extension;
    }
    return std::nullopt;
}

// Moves the companion of source beside target, unless a file of that name
// is there already.
void MoveCompanion(FileSystem& files, std::u16string_view source, std::u16string_view target) {
    const std::optional<std::u16string_view> extension = CompanionExtension(files, source);
    if (!extension) return;
    const std::optional<std::u16string> to = WithExtension(target, *extension);
    if (to && !files.Exists(*to)) files.MoveFile(*WithExtension(source, *extension), *to);
}

// Moves the courseware at source to target together with its companion, or
// leaves both where they are: a companion name taken in the folder moves
// nothing, and a companion that cannot follow brings the courseware back.
bool MoveWithCompanion(AppContext& ctx, std::u16string_view source, std::u16string_view target) {
    FileSystem& files = ctx.host->Files();
    const std::optional<std::u16string_view> extension = CompanionExtension(files, source);
    std::optional<std::u16string> companionTarget;
    if (extension) {
        companionTarget = WithExtension(target, *extension);
        if (!companionTarget || files.Exists(*companionTarget)) return false;
    }
    if (!files.MoveFile(source, target)) return false;
    InvalidateCourseIndex(ctx);
    if (!extension || files.MoveFile(*WithExtension(source, *extension), *companionTarget)) return true;
    // When even the way back fails, the courseware stays in the folder.
    return !files.MoveFile(target, source);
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
    if (!files.Exists(target.Path())) {
        if (!MoveWithCompanion(ctx, path, target.Path())) return std::nullopt;
        return target;
    }
    if (!SameCourseware(files, path, target.Path())) return std::nullopt;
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
