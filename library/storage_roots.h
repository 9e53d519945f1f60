// The storage roots: the folders searched for courseware, on each storage
// card first and then in main memory, and the courseware folder, where
// courseware from elsewhere is moved and packages are unpacked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vane {

class FileSystem;

// Levels of a root: 3 "My Documents\Verbanta", 2 a card's "Verbanta",
// 1 "My Documents", 0 a card's bare root.
using StorageRootCallback = std::function<int(std::u16string_view root, int level)>;

// Calls back for each root in order until a callback returns non-zero. For
// each card the first existing folder of C\My Documents\Verbanta,
// C\Verbanta, C\My Documents, else C itself; then main memory's
// M\Verbanta, else M, where M is "\My Documents", or "\Storage\My Documents"
// when that does not exist. Returns 1 when a card's callback stopped the
// enumeration, the main-memory callback's result, or 0 without a
// main-memory root.
int EnumerateStorageRoots(FileSystem& files, const StorageRootCallback& callback);

// The courseware folder: the first root of level 1 or more, with a trailing
// backslash; nullopt when there is none.
std::optional<std::u16string> GetFirstStorageRoot(FileSystem& files);

// False when some root, followed by a backslash, begins the path (letter
// case aside); true when the path lies outside every root.
bool IsOutsideStorageRoots(FileSystem& files, std::u16string_view path);

}  // namespace vane
