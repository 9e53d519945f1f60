/*
 * Turns the File interface's possibly short reads and writes into whole transfers, and walks
 * folders through FileSystem for the file search. ReadBytes and WriteBytes loop until count bytes
 * have moved or a call moves none; ReadAt and WriteAt seek first and succeed only on the full
 * count. FindFilesRecursive lists one folder, builds each child path with JoinPath, filters it by
 * length, leading dot and pattern, and calls itself for sub-folders, handing the same callback
 * down.
 */
#include "base/file_io.h"

#include <optional>
#include <string>
#include <vector>

#include "base/text_convert.h"
#include "platform/files.h"

namespace vane {

std::size_t ReadBytes(File* file, void* buffer, std::size_t count) {
    if (!file) return 0;
    auto* out = static_cast<std::byte*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = file->Read(out + done, count - done);
        // A call that moves nothing ends the loop, so end of file or an error gives a short count
        // instead of looping forever.
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::size_t WriteBytes(File* file, const void* buffer, std::size_t count) {
    if (!file) return 0;
    const auto* in = static_cast<const std::byte*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t put = file->Write(in + done, count - done);
        if (put == 0) break;
        done += put;
    }
    return done;
}

bool ReadAt(File* file, std::uint64_t offset, void* buffer, std::size_t count) {
    return file && file->Seek(offset) && ReadBytes(file, buffer, count) == count;
}

bool WriteAt(File* file, std::uint64_t offset, const void* buffer, std::size_t count) {
    return file && file->Seek(offset) && WriteBytes(file, buffer, count) == count;
}

namespace {

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    // Only a leading '*' is a wildcard. For example, pattern "*.QEL" against "word.qel" compares
    // ".QEL" with the last four units, folding case, and matches.
    if (!pattern.starts_with(u'*')) return EqualIgnoringAsciiCase(name, pattern);
    const std::u16string_view ending = pattern.substr(1);
    return name.size() >= ending.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    // The separator is added only when missing, so "\a" and "\a\" both give "\a\x".
    if (!path.ends_with(u'\\')) path += u'\\';
    path += name;
    return path;
}

// Strict less-than leaves room for the terminator that kMaxDevicePath counts.
bool FitsDevicePath(std::u16string_view path) { return path.size() < kMaxDevicePath; }

}  // namespace

int FindFilesRecursive(FileSystem& files, std::u16string_view folder, std::u16string_view pattern,
                       bool recurse, const FoundFileCallback& callback) {
    if (!FitsDevicePath(folder)) return kSearchFolderUnreadable;
    const std::optional<std::vector<FolderEntry>> entries = files.ListFolder(folder);
    if (!entries) return kSearchFolderUnreadable;

    int result = kSearchNothingFound;
    for (const FolderEntry& entry : *entries) {
        // This also skips "." and "..", which would otherwise lead the search back into the same
        // folder or its parent.
        if (entry.name.starts_with(u'.')) continue;
        const std::u16string path = JoinPath(folder, entry.name);
        if (!FitsDevicePath(path)) continue;
        if (entry.isFolder) {
            // A link is never followed: a link to a parent folder would never end.
            if (!recurse || entry.isLink) continue;
            // An unreadable or fruitless sub-folder never lowers result; only a found file raises
            // it.
            if (FindFilesRecursive(files, path, pattern, recurse, callback) == kSearchFound)
                result = kSearchFound;
            continue;
        }
        if (!MatchesPattern(entry.name, pattern)) continue;
        // A nonzero answer ends only this folder's loop, without marking it found; the caller's
        // loop goes on with its next entry.
        if (callback(path) != 0) break;
        result = kSearchFound;
    }
    return result;
}

}  // namespace vane
