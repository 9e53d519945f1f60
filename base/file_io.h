// File reads and writes at the current position and the recursive file
// search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vane {

class File;
class FileSystem;

// Reads count bytes at the file's position, retrying short reads; returns the
// count read (0 on failure or a null file).
std::size_t ReadBytes(File* file, void* buffer, std::size_t count);
// Writes count bytes at the file's position; returns the count written.
std::size_t WriteBytes(File* file, const void* buffer, std::size_t count);
// Seeks to offset and reads or writes exactly count bytes; false otherwise.
bool ReadAt(File* file, std::uint64_t offset, void* buffer, std::size_t count);
bool WriteAt(File* file, std::uint64_t offset, const void* buffer, std::size_t count);

// Longest device path a search builds, terminator included.
constexpr std::size_t kMaxDevicePath = 260;

// Results of FindFilesRecursive.
constexpr int kSearchFound = 1;            // some callback returned 0
constexpr int kSearchNothingFound = 0;
constexpr int kSearchFolderUnreadable = -1;  // the folder itself cannot be listed

// Called with the device path of each matching file: 0 goes on, any other
// value ends the search of the current folder (its parent goes on).
using FoundFileCallback = std::function<int(std::u16string_view path)>;

// Searches folder (a device path, with or without a trailing "\") for files
// whose names match pattern: "*" followed by an ending, such as "*.qel",
// matches names that end with it, without regard to case; a pattern without
// the leading "*" matches the whole name. Names beginning with "." are
// skipped; with recurse set, sub-folders are searched too, but never through a
// symbolic link, and an unreadable sub-folder is skipped. Paths longer than
// kMaxDevicePath allows are skipped. Entries are visited in name order.
int FindFilesRecursive(FileSystem& files, std::u16string_view folder, std::u16string_view pattern,
                       bool recurse, const FoundFileCallback& callback);

}  // namespace vane
