/*
 * Puts a fully received temporary download in place, then announces it. StoreDownloadedFile checks
 * the received count and the file's size on disk and picks the handling by file name: .mp3 first,
 * then courseware or package. It either moves the file into the first storage root under a free
 * name or unpacks it, and the StoredDownload it returns drives OfferDownloadedFile, which reports,
 * offers to open, or stays silent.
 */
#include "download/download_completion.h"

#include "core/app_context.h"
#include "core/message_box.h"
#include "course/course_header.h"
#include "course/course_paths.h"
#include "course/course_ref.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "library/course_index.h"
#include "library/open_courseware.h"
#include "library/storage_roots.h"
#include "library/unpack_package.h"

namespace vane {
namespace {

constexpr int kMaxNameNumber = 99;

std::u16string Widened(std::string_view text) { return {text.begin(), text.end()}; }

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    // The name must be longer than the ending, so ".mp3" alone never matches; only the name's tail
    // is lowered, so the ending is passed in lower case.
    if (name.size() <= ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != ending[i]) return false;
    }
    return true;
}

bool IsFullyReceived(FileSystem& files, std::u16string_view path, std::uint32_t bytesDone, std::uint32_t total) {
    // Both the transfer's count and the file's size on disk must equal total; a total of 0 is
    // never complete.
    if (total == 0 || bytesDone != total) return false;
    const FileHandle file = files.Open(path, OpenMode::ReadExisting);
    const std::optional<std::uint64_t> size = file ? file->Size() : std::nullopt;
    return size && *size == total;
}

// stem.ext, then stem-2.ext, stem-3.ext, ...: the first free name whose path
// a courseware reference holds.
std::u16string FreeTargetPath(FileSystem& files, std::u16string_view folder, std::u16string_view fileName) {
    const std::size_t dot = fileName.rfind(u'.');
    const std::u16string_view stem = fileName.substr(0, dot);
    const std::u16string_view extension = fileName.substr(dot);
    // Number 1 adds no suffix. Paths only grow as the number grows, so the first path too long for
    // a course reference ends the search; 99 taken names also give empty.
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        std::u16string path(folder);
        path += stem;
        if (number > 1) path += u"-" + Widened(std::to_string(number));
        path += extension;
        if (path.size() > MaxCourseRefPath(kCourseRefSlot)) return {};
        if (!files.Exists(path)) return path;
    }
    return {};
}

// Moves the file into the courseware folder under a free name; never
// replaces a file, also when one appears meanwhile. Empty when it stays.
std::u16string MoveIntoFolder(AppContext& ctx, std::u16string_view from, std::u16string_view fileName) {
    FileSystem& files = ctx.host->Files();
    const std::optional<std::u16string> folder = GetFirstStorageRoot(files);
    if (!folder) return {};
    for (int attempt = 0; attempt < kMaxNameNumber; ++attempt) {
        const std::u16string target = FreeTargetPath(files, *folder, fileName);
        if (target.empty()) return {};
        if (files.MoveFile(from, target)) return target;
        // A failed move to a name that is still free gives up; a target that appeared meanwhile is
        // retried under the next free name.
        if (!files.Exists(target)) return {};
    }
    return {};
}

StoredDownload MoveCourseware(AppContext& ctx, std::u16string_view temp, const std::u16string& name,
                              DownloadedKind kind) {
    StoredDownload stored;
    stored.fileName = name;
    stored.path = MoveIntoFolder(ctx, temp, name);
    // A failed move leaves kind Refused, so nothing is announced.
    if (stored.path.empty()) return stored;
    // A taken name made it name-2.ext, ...: the learner looks for that one.
    stored.fileName = *FileNameOf(stored.path);
    InvalidateCourseIndex(ctx);
    stored.kind = kind;
    // A kept package is stored but reported as an open failure, not as a success.
    stored.reportSuccess = kind != DownloadedKind::KeptPackage;
    return stored;
}

StoredDownload UnpackPackage(AppContext& ctx, std::u16string_view temp, const std::u16string& name) {
    CourseRef mainCourse;
    // A result of 0 counts as a failed unpack.
    if (UnpackPackageFile(ctx, temp, mainCourse) == 0) {
        // What could not be unpacked is kept where the learner finds it.
        return MoveCourseware(ctx, temp, name, DownloadedKind::KeptPackage);
    }
    // Once the package is unpacked, the temporary file is deleted, and its main courseware's path
    // is the one offered.
    ctx.host->Files().DeleteFile(temp);
    StoredDownload stored;
    stored.kind = DownloadedKind::Package;
    stored.reportSuccess = true;
    stored.fileName = name;
    stored.path = std::u16string(mainCourse.Path());
    return stored;
}

void OpenDownloadedCourseware(AppContext& ctx, std::u16string_view path) {
    CourseRef ref;
    if (!MakeCourseRef(path, kCourseRefSlot, ref)) return;
    OpenCourseware(ctx, ref, 0);
    // Having left the download centre is taken as the courseware having opened; still being in it
    // means the open failed.
    if (ctx.screenMode != kDownloadCentre) {
        ctx.downloadCentreBlock[0] = 1;
    } else {
        ShowMessage(ctx, u"课件打开失败，请在主界面\"选课件\"中试试!", kMessageInfo);
    }
}

}  // namespace

StoredDownload StoreDownloadedFile(AppContext& ctx, const TaskRecord& record, std::uint32_t bytesDone,
                                   std::uint32_t total) {
    FileSystem& files = ctx.host->Files();
    const std::u16string temp = ctx.downloadWork->folder + kTempFileName;
    const std::u16string name = Widened(record.fileName);
    // An incomplete file stays where it is, and the default StoredDownload is Refused.
    if (!IsFullyReceived(files, temp, bytesDone, total)) return {};
    const std::string_view fileName = record.fileName;
    // The .mp3 test comes before the kind by name, so audio never reaches the courseware checks.
    if (EndsWithIgnoringCase(fileName, ".mp3")) return MoveCourseware(ctx, temp, name, DownloadedKind::Companion);
    switch (CourseFileKind(name)) {
    case kCoursewarePath: {
        std::uint8_t anyType = 0;
        CourseHeader header;
        // A courseware with an invalid header is refused and is not moved.
        if (CheckCourseFile(files, temp, false, anyType, header) != kHeaderValid) return {};
        return MoveCourseware(ctx, temp, name, DownloadedKind::Courseware);
    }
    case kPackagePath: return UnpackPackage(ctx, temp, name);
    default: return {};
    }
}

void OfferDownloadedFile(AppContext& ctx, const StoredDownload& stored) {
    // A package counts as courseware only when it named a main courseware.
    const bool courseware = stored.kind == DownloadedKind::Courseware ||
                            (stored.kind == DownloadedKind::Package && !stored.path.empty());
    if (stored.kind == DownloadedKind::KeptPackage) {
        ReportOpenFailure(ctx, stored.path);
        return;
    }
    if (!courseware) {
        // A refused download is not announced.
        if (stored.kind != DownloadedKind::Refused) ShowMessage(ctx, stored.fileName + u"\n下载成功!请检查!", kMessageInfo);
        return;
    }
    std::uint8_t anyType = 0;
    CourseHeader header;
    // The stored courseware is checked again at its new path, which also reads its title.
    const bool valid = CheckCourseFile(ctx.host->Files(), stored.path, false, anyType, header) == kHeaderValid;
    if (!valid) {
        ShowMessage(ctx, stored.fileName + u"\n下载成功!请检查!", kMessageInfo);
        return;
    }
    const std::u16string title(header.Title());
    // Dictionaries and voice libraries are announced by title, without the offer to open.
    if (header.courseType == kDictionaryCourse || header.courseType == kVoiceLibrary) {
        ShowMessage(ctx, title + u"\n下载成功!请检查!", kMessageInfo);
        return;
    }
    // A nonzero answer to the question opens it.
    if (ShowMessage(ctx, title + u"\n下载成功!是否立即打开?", kMessageQuestion) != 0)
        OpenDownloadedCourseware(ctx, stored.path);
}

}  // namespace vane
