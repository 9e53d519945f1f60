#include "library/open_courseware.h"

#include "base/text_convert.h"
#include "core/app_context.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_paths.h"
#include "library/companion_audio.h"
#include "library/move_courseware.h"
#include "library/storage_roots.h"
#include "library/unpack_package.h"

namespace vane {
namespace {

// Switches modes with the current courseware hidden from the switch, so that
// it is neither recorded as the left mode's last courseware nor cleared. A
// switch that ends on the home screen leaves no current courseware.
void SwitchKeepingCurrentCourse(AppContext& ctx, int mode) {
    const std::uint8_t kind = ctx.currentCourse.kind;
    ctx.currentCourse.kind = 0;
    SwitchMode(ctx, mode, 0, 1);
    if (ctx.currentCourse.length != 0) ctx.currentCourse.kind = kind;
}

bool OpensAsScreen(std::uint8_t courseType) {
    return courseType != kDictionaryCourse && courseType != kVoiceLibrary;
}

// A courseware named from outside: opened in place under a storage root;
// from elsewhere moved in first when the user agrees (or quietly).
bool OpenOutsideCourseware(AppContext& ctx, std::u16string_view path, int quiet) {
    FileSystem& files = ctx.host->Files();
    if (!IsOutsideStorageRoots(files, path) ||
        (!quiet && ShowMessage(ctx, MessageText(ctx.settings, msg::kMoveIntoFolder),
                               kMessageQuestion) == 0)) {
        const OpenCoursewareStatus status = OpenCoursewarePath(ctx, path);
        return status == OpenCoursewareStatus::Opened || status == OpenCoursewareStatus::Busy;
    }
    return MoveAndOpenCourseware(ctx, path) == 1;
}

bool SameCourseHeader(const CourseHeader& a, const CourseHeader& b) {
    return a.courseType == b.courseType && a.revision == b.revision && a.encoding == b.encoding &&
           a.courseId == b.courseId && a.workSize == b.workSize && a.Title() == b.Title() &&
           a.fontId == b.fontId;
}

// The courseware open now, named again from outside (a second double-click
// on it). Its file is held for writing, so it is read beside the writer; a
// file put over it since (another header or size) is not the courseware
// that is open.
bool IsOpenCourseware(AppContext& ctx, std::u16string_view path) {
    const CourseFile* course = ctx.courseFile.get();
    const CourseRef& current = ctx.currentCourse;
    if (!IsCourseFileOpen(course) || current.kind != static_cast<std::uint8_t>(CourseRefKind::File) ||
        !EqualIgnoringAsciiCase(current.Path(), path)) {
        return false;
    }
    const FileHandle file = ctx.host->Files().Open(path, OpenMode::ReadBesideWriter);
    if (!file) return false;
    std::uint8_t anyType = 0;
    CourseHeader header;
    std::uint64_t base = 0;
    return ValidateCourseHeader(*file, false, anyType, header, base) == kHeaderValid &&
           SameCourseHeader(header, course->header) && file->Size() == course->file->Size();
}

bool OpenPackage(AppContext& ctx, std::u16string_view path) {
    CourseRef mainCourse;
    if (UnpackPackageFile(ctx, path, mainCourse) == 0) return false;
    if (mainCourse.length == 0) return true;
    const OpenCoursewareStatus status = OpenCoursewarePath(ctx, mainCourse.Path());
    return status == OpenCoursewareStatus::Opened || status == OpenCoursewareStatus::Busy;
}

}  // namespace

BlockAllocator HostBlocks(AppContext& ctx) {
    Host* host = ctx.host;
    return [host](std::size_t bytes) { return host->AllocateBlock(bytes); };
}

OpenCoursewareStatus OpenCourseware(AppContext& ctx, CourseRef& ref, int demandedType) {
    // The screen under a pop-up dictionary is told its courseware closes.
    UncoverScreen(ctx);
    ref.courseType = 0;
    // A copy: ref may be the current courseware, which the mode switch changes.
    const CourseRef target = ref;
    const bool embedded = target.kind == static_cast<std::uint8_t>(CourseRefKind::Embedded);
    FileSystem& files = ctx.host->Files();
    FileHandle file = files.Open(target.Path(), OpenMode::ReadWriteExisting);
    if (!file) {
        return files.Exists(target.Path()) ? OpenCoursewareStatus::Failed
                                           : OpenCoursewareStatus::Missing;
    }
    auto type = static_cast<std::uint8_t>(demandedType);
    CourseHeader header;
    std::uint64_t base = 0;
    const CourseHeaderError check = ValidateCourseHeader(*file, embedded, type, header, base);
    if (check != kHeaderUnreadable) ref.courseType = header.courseType;
    if (check != kHeaderValid || !OpensAsScreen(header.courseType))
        return OpenCoursewareStatus::Invalid;

    if (IsCourseFileOpen(ctx.courseFile.get())) ctx.handlers.coursewareChanged(ctx, 0);
    const int previousMode = ctx.screenMode;
    SwitchKeepingCurrentCourse(ctx, header.courseType);
    // A screen that refused to enter left the home screen behind.
    if (ctx.screenMode != header.courseType) return OpenCoursewareStatus::Failed;
    if (LoadCourseFile(std::move(file), embedded, ctx.courseFile, HostBlocks(ctx)) !=
        kCourseLoaded) {
        SwitchKeepingCurrentCourse(ctx, previousMode);
        return OpenCoursewareStatus::Failed;
    }
    CopyCourseRef(target, ctx.currentCourse);
    ctx.coursewareId = header.courseId;
    OpenCompanionAudio(ctx, target);
    SelectFontFace(ctx, ctx.courseFile->FontId());
    ctx.handlers.coursewareChanged(ctx, 1);
    ctx.repaintFlags = repaint::kAll;
    return OpenCoursewareStatus::Opened;
}

OpenCoursewareStatus OpenCoursewarePath(AppContext& ctx, std::u16string_view path) {
    if (ctx.modalBoxOpen) return OpenCoursewareStatus::Busy;
    CourseRef ref;
    if (!MakeCourseRef(path, kCourseRefSlot, ref)) return OpenCoursewareStatus::Failed;
    return OpenCourseware(ctx, ref, 0);
}

int OpenCoursewareFile(AppContext& ctx, std::u16string_view path, int quiet) {
    // It stays open as it stands: nothing is reopened or lost.
    if (IsOpenCourseware(ctx, path)) return 1;
    bool handled = false;
    if (ctx.host->Files().Exists(path)) {
        switch (CourseFileKind(path)) {
        case kCoursewarePath: handled = OpenOutsideCourseware(ctx, path, quiet); break;
        case kPackagePath: handled = OpenPackage(ctx, path); break;
        default: break;
        }
    }
    if (handled) return 1;
    ReportOpenFailure(ctx, path);
    return 0;
}

void ReportOpenFailure(AppContext& ctx, std::u16string_view path) {
    if (!FileNameOf(path)) return;
    ShowMessage(ctx, OutsidePathFailure(ctx.settings, path), kMessageWarning);
}

}  // namespace vane
