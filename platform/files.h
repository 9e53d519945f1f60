// Files as the program sees them: device paths (UTF-16, backslashes, rooted
// at "\") opened through a FileSystem that maps them onto the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

enum class OpenMode {
    ReadExisting,       // read-only, the file must exist; shared with other readers
    ReadBesideWriter,   // read-only, the file must exist; opens beside a writer and keeps none out
    ReadWriteExisting,  // read/write, the file must exist; single writer; never
                        // through a symbolic link
    ReadExistingNoLink, // as ReadExisting, but refused when the name is a symbolic link
    ReadWriteCreate,    // read/write, created empty when missing; single writer; never
                        // through a symbolic link (the program's own data files)
    CreateNew,          // read/write, fails when the name exists already
    ReadWriteCreatePrivate,  // as ReadWriteCreate; a file made is its owner's alone
};

// An open file with an explicit position. Short counts are real: callers
// compare what they asked for with what they got.
class File {
public:
    virtual ~File() = default;
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    virtual bool Seek(std::uint64_t offset) = 0;
    virtual std::optional<std::uint64_t> Size() = 0;
    virtual bool Sync() = 0;
    // Cuts or extends the file to size bytes; files that cannot change
    // their size refuse.
    virtual bool Truncate(std::uint64_t) { return false; }
};

using FileHandle = std::unique_ptr<File>;

struct FolderEntry {
    std::u16string name;
    bool isFolder = false;
    bool isLink = false;  // a symbolic link; never followed into when searching
};

// A folder held open for work in it: its entries are listed and deleted
// relative to the folder itself, so a link put in place of it or of a folder
// above it later cannot redirect them.
class Folder {
public:
    virtual ~Folder() = default;
    // The entries as FileSystem::ListFolder gives them; nullopt when unreadable.
    virtual std::optional<std::vector<FolderEntry>> List() = 0;
    // Removes an entry that is not a folder (a link as a link).
    virtual bool DeleteEntry(std::u16string_view name) = 0;
};

using FolderHandle = std::unique_ptr<Folder>;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileHandle Open(std::u16string_view path, OpenMode mode) = 0;
    virtual bool Exists(std::u16string_view path) = 0;
    virtual bool IsFolder(std::u16string_view path) = 0;
    // True when the name itself is a symbolic link, dangling or not.
    virtual bool IsLink(std::u16string_view path) = 0;
    // Creates a folder in an existing one; fails when the name exists. Never
    // passes through a symbolic link below the mapped root.
    virtual bool CreateFolder(std::u16string_view path) = 0;
    // Opens a folder without passing through a symbolic link at any step
    // below the mapped root (the device root or a card's folder); null when a
    // folder on the way, or the folder itself, is a link, missing or a file.
    virtual FolderHandle OpenFolder(std::u16string_view path) = 0;
    // Removes a file or a link itself, never what a link points to. A file
    // the program holds open is in use and stays: the delete first takes the
    // lock that opening for writing takes.
    virtual bool DeleteFile(std::u16string_view path) = 0;
    // Renames within one file system; fails rather than replace an existing target.
    virtual bool Rename(std::u16string_view from, std::u16string_view to) = 0;
    // Moves a file, also onto another file system (by copy, flush, then
    // delete). Never replaces an existing target and never loses the file:
    // when any step fails, a partial copy is removed and the source stays.
    virtual bool MoveFile(std::u16string_view from, std::u16string_view to) = 0;
    // Entries of a folder in name order (by UTF-16 code units), without "."
    // and ".."; nullopt when it cannot be read.
    virtual std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) = 0;
    // The device folders of the storage cards in their order ("\Storage Card",
    // "\Storage Card2", ...).
    virtual std::vector<std::u16string> StorageCards() = 0;
    // Clears the read-only attribute (gives the owner the write bit) of a
    // regular file, never through a symbolic link; true when the file is
    // writable by its owner afterwards.
    virtual bool ClearReadOnly(std::u16string_view path) = 0;
};

}  // namespace vane
