#include "library/unpack_package.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/file_io.h"
#include "core/app_context.h"
#include "course/course_ref.h"
#include "course/package_file.h"
#include "library/course_index.h"
#include "library/storage_roots.h"

namespace vane {
namespace {

constexpr std::size_t kCopyPiece = 1024;
// Leftovers of an earlier run keep their names; a few others are tried.
constexpr int kTemporaryNames = 16;

enum class EntryOutcome { Written, Kept, Failed };

// Every target path must fit a course reference, so that whatever is
// unpacked can be listed and opened.
bool AllPathsFit(const Package& package, std::u16string_view folder) {
    return std::all_of(package.entries.begin(), package.entries.end(), [&](const PackageEntry& e) {
        return folder.size() + e.name.size() <= MaxCourseRefPath(kCourseRefSlot);
    });
}

// A new file beside the target, named with a leading '.' so that no search
// lists it: created exclusively, never through a link.
FileHandle CreateTemporary(FileSystem& files, std::u16string_view folder, std::u16string_view name,
                           std::u16string& path) {
    for (int attempt = 1; attempt <= kTemporaryNames; ++attempt) {
        const std::string number = std::to_string(attempt);
        path = std::u16string(folder) + u'.' + std::u16string(name) + u'.' +
               std::u16string(number.begin(), number.end()) + u".part";
        if (FileHandle file = files.Open(path, OpenMode::CreateNew)) return file;
    }
    return nullptr;
}

bool CopyFileBytes(File& package, const PackageEntry& entry, File& target) {
    if (!package.Seek(entry.offset)) return false;
    std::array<std::uint8_t, kCopyPiece> piece{};
    for (std::uint32_t left = entry.size; left > 0;) {
        const std::size_t count = std::min<std::size_t>(left, piece.size());
        if (ReadBytes(&package, piece.data(), count) != count ||
            WriteBytes(&target, piece.data(), count) != count)
            return false;
        left -= static_cast<std::uint32_t>(count);
    }
    return target.Sync();
}

// An existing file of the name, in any letter case, is kept. Otherwise the
// data goes to a temporary file, synced, then renamed without replacing; a
// failure removes only that temporary file.
EntryOutcome ExtractPackageEntry(FileSystem& files, File& package, const PackageEntry& entry,
                                 std::u16string_view folder) {
    const std::u16string name = PackageNameText(entry.name);
    const std::u16string target = std::u16string(folder) + name;
    if (files.Exists(target)) return EntryOutcome::Kept;
    std::u16string temporary;
    FileHandle out = CreateTemporary(files, folder, name, temporary);
    if (!out) return EntryOutcome::Failed;
    const bool copied = CopyFileBytes(package, entry, *out);
    out.reset();
    if (copied && files.Rename(temporary, target)) return EntryOutcome::Written;
    files.DeleteFile(temporary);
    // A file that appeared under the name meanwhile is kept like any other.
    return copied && files.Exists(target) ? EntryOutcome::Kept : EntryOutcome::Failed;
}

struct ExtractResult {
    bool complete = true;  // every entry written or kept
    bool wroteAny = false;
};

// The entries in order, up to the first that fails.
ExtractResult ExtractPackage(FileSystem& files, File& file, const Package& package,
                             std::u16string_view folder) {
    ExtractResult result;
    for (const PackageEntry& entry : package.entries) {
        const EntryOutcome outcome = ExtractPackageEntry(files, file, entry, folder);
        if (outcome == EntryOutcome::Failed) {
            result.complete = false;
            break;
        }
        result.wroteAny = result.wroteAny || outcome == EntryOutcome::Written;
    }
    return result;
}

}  // namespace

int UnpackPackageFile(AppContext& ctx, std::u16string_view packagePath, CourseRef& mainCourse) {
    FileSystem& files = ctx.host->Files();
    const FileHandle file = files.Open(packagePath, OpenMode::ReadExisting);
    if (!file) return 0;
    // Every entry is checked before anything is written.
    const Package package = ReadPackage(*file);
    if (!package.Accepted()) return 0;
    const ScopedWaitCursor wait(*ctx.host);
    const std::optional<std::u16string> folder = GetFirstStorageRoot(files);
    if (!folder || !AllPathsFit(package, *folder)) return 0;

    const ExtractResult result = ExtractPackage(files, *file, package, *folder);
    // Files written before a failure stay, so the library must find them too.
    if (result.complete || result.wroteAny) InvalidateCourseIndex(ctx);
    if (!result.complete) return 0;

    mainCourse.length = 0;
    mainCourse.path[0] = 0;
    if (const std::optional<std::size_t> main = MainCoursewareEntry(package))
        MakeCourseRef(*folder + PackageNameText(package.entries[*main].name), kCourseRefSlot, mainCourse);
    return 1;
}

}  // namespace vane
