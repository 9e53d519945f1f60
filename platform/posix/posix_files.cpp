#include "platform/posix/posix_files.h"
#include "platform/utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/posix/unique_fd.h"

namespace vane::posix {

namespace {

class PosixFile : public File {
public:
    explicit PosixFile(UniqueFd fd) : fd_(std::move(fd)) {}

    std::size_t Read(void* buffer, std::size_t count) override {
        auto* bytes = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(fd_.Get(), bytes + done, count - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    std::size_t Write(const void* buffer, std::size_t count) override {
        const auto* bytes = static_cast<const char*>(buffer);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t put = ::write(fd_.Get(), bytes + done, count - done);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        return done;
    }

    bool Seek(std::uint64_t offset) override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
            return false;
        }
        return ::lseek(fd_.Get(), static_cast<off_t>(offset), SEEK_SET) >= 0;
    }

    std::optional<std::uint64_t> Size() override {
        struct stat info {};
        if (::fstat(fd_.Get(), &info) != 0) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(info.st_size);
    }

    bool Sync() override { return ::fsync(fd_.Get()) == 0; }

    bool Truncate(std::uint64_t size) override {
        if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
            return false;
        }
        return ::ftruncate(fd_.Get(), static_cast<off_t>(size)) == 0;
    }

private:
    UniqueFd fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens an existing file, or creates it when missing, never through a
// symbolic link left in its place.
int OpenOrCreate(const char* path, mode_t permissions) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = OpenRetrying(path, O_RDWR | O_NOFOLLOW);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        const int created = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, permissions);
        if (created >= 0 || errno != EEXIST) {
            return created;
        }
    }
    return -1;
}

// Takes a shared or exclusive lock without waiting; false when another
// holder keeps it. A file system without locks lets every taker through.
bool TakeLock(const UniqueFd& fd, int lock) {
    int result;
    do {
        result = ::flock(fd.Get(), lock | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}

// Only regular files are opened: a folder, a device or a pipe is refused.
// The descriptor was opened non-blocking so that a pipe cannot hang the open;
// ordinary blocking reads and writes are restored here.
bool FinishOpen(const UniqueFd& fd, OpenMode mode) {
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return false;
    }
    // Readers share a file; a writer has it to itself. A reader beside a
    // writer (an audio source over the courseware that holds its audio) takes
    // no lock.
    if (mode == OpenMode::ReadBesideWriter) {
        return true;
    }
    const bool reader = mode == OpenMode::ReadExisting || mode == OpenMode::ReadExistingNoLink;
    return TakeLock(fd, reader ? LOCK_SH : LOCK_EX);
}

// Renames without replacing an existing target; 0 or the errno of the failure.
int RenameNoReplace(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // No RENAME_NOREPLACE on this file system: a hard link fails on an
    // existing target just the same.
    if (::link(source.c_str(), target.c_str()) != 0) {
        return errno;
    }
    if (::unlink(source.c_str()) != 0) {
        const int error = errno;
        ::unlink(target.c_str());
        return error;
    }
    return 0;
}

bool CopyBytes(int from, int to) {
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return false;
            }
            done += put;
        }
    }
}

// The move across file systems: a new target (never one that exists), its
// bytes flushed, and only then the source deleted. Any failure removes the
// copy and keeps the source.
bool CopyThenDelete(const std::filesystem::path& source, const std::filesystem::path& target) {
    UniqueFd in(OpenRetrying(source.c_str(), O_RDONLY | O_NOFOLLOW));
    struct stat info {};
    if (!in.Valid() || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    UniqueFd out(OpenRetrying(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                              info.st_mode & 0666));
    if (!out.Valid()) {
        return false;
    }
    // O_NONBLOCK, set by the opening, does not change reads and writes of
    // regular files.
    bool copied = CopyBytes(in.Get(), out.Get()) && ::fsync(out.Get()) == 0;
    copied = out.Close() && copied;
    if (!copied || ::unlink(source.c_str()) != 0) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

// The entries of the folder name in folder (a descriptor or AT_FDCWD), in
// name order; each is looked at without following it.
std::optional<std::vector<FolderEntry>> ListEntries(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") {
            continue;
        }
        // A name the device cannot spell (not UTF-8, or holding its separator)
        // is left out rather than misnamed.
        auto name16 = Utf8ToUtf16(entryName);
        struct stat info {};
        if (!name16 || name16->find(u'\\') != std::u16string::npos ||
            ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        FolderEntry item;
        item.name = std::move(*name16);
        item.isFolder = S_ISDIR(info.st_mode);
        item.isLink = S_ISLNK(info.st_mode);
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

class PosixFolder : public Folder {
public:
    explicit PosixFolder(UniqueFd fd) : fd_(std::move(fd)) {}

    std::optional<std::vector<FolderEntry>> List() override { return ListEntries(fd_.Get(), "."); }

    bool DeleteEntry(std::u16string_view name) override {
        const auto host = IsValidDeviceName(name) ? Utf16ToUtf8(name) : std::nullopt;
        return host && ::unlinkat(fd_.Get(), host->c_str(), 0) == 0;
    }

private:
    UniqueFd fd_;
};

}  // namespace

PosixFileSystem::PosixFileSystem(DevicePathMap map) : map_(std::move(map)) {}

// The program writes into what it opens for writing (a courseware's state):
// a link, which may lead anywhere, is never written through, neither in
// place of the file nor as a folder on the way below the device root or a
// card. A file named from outside (\Host) is reached as the user named it.
int PosixFileSystem::OpenForWriting(std::u16string_view path, const std::filesystem::path& host) {
    if (DevicePathMap::IsHostPath(path)) return OpenRetrying(host.c_str(), O_RDWR | O_NOFOLLOW);
    std::string name;
    const UniqueFd folder = map_.OpenParentNoFollow(path, name);
    if (!folder.Valid()) return -1;
    int fd;
    do {
        fd = ::openat(folder.Get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileHandle PosixFileSystem::Open(std::u16string_view path, OpenMode mode) {
    const auto host = map_.ToHost(path);
    if (!host) {
        return nullptr;
    }
    int fd = -1;
    switch (mode) {
    case OpenMode::ReadExisting:
    case OpenMode::ReadBesideWriter:
        fd = OpenRetrying(host->c_str(), O_RDONLY);
        break;
    case OpenMode::ReadExistingNoLink:
        fd = OpenRetrying(host->c_str(), O_RDONLY | O_NOFOLLOW);
        break;
    case OpenMode::ReadWriteExisting:
        fd = OpenForWriting(path, *host);
        break;
    case OpenMode::ReadWriteCreate:
        fd = OpenOrCreate(host->c_str(), 0644);
        break;
    case OpenMode::ReadWriteCreatePrivate:
        fd = OpenOrCreate(host->c_str(), 0600);
        break;
    case OpenMode::CreateNew:
        fd = OpenRetrying(host->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        break;
    }
    UniqueFd owned(fd);
    if (!owned.Valid() || !FinishOpen(owned, mode)) {
        return nullptr;
    }
    return std::make_unique<PosixFile>(std::move(owned));
}

bool PosixFileSystem::Exists(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    struct stat info {};
    return host && ::lstat(host->c_str(), &info) == 0;
}

bool PosixFileSystem::IsLink(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    struct stat info {};
    return host && ::lstat(host->c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool PosixFileSystem::IsFolder(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    struct stat info {};
    return host && ::stat(host->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::CreateFolder(std::u16string_view path) {
    std::string name;
    const UniqueFd parent = map_.OpenParentNoFollow(path, name);
    return parent.Valid() && ::mkdirat(parent.Get(), name.c_str(), 0755) == 0;
}

FolderHandle PosixFileSystem::OpenFolder(std::u16string_view path) {
    UniqueFd folder = map_.OpenFolderNoFollow(path);
    if (!folder.Valid()) {
        return nullptr;
    }
    return std::make_unique<PosixFolder>(std::move(folder));
}

bool PosixFileSystem::DeleteFile(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    if (!host) {
        return false;
    }
    // The writer's lock first, held across the unlink: a file that is open
    // (for writing, or by a reader) is in use. A link is not opened through
    // and goes as a link.
    const UniqueFd held(OpenRetrying(host->c_str(), O_RDONLY | O_NOFOLLOW));
    if (held.Valid() && !TakeLock(held, LOCK_EX)) {
        return false;
    }
    return ::unlink(host->c_str()) == 0;
}

bool PosixFileSystem::ClearReadOnly(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    if (!host) {
        return false;
    }
    const UniqueFd file(OpenRetrying(host->c_str(), O_RDONLY | O_NOFOLLOW));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & S_IWUSR) != 0) {
        return true;
    }
    return ::fchmod(file.Get(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool PosixFileSystem::Rename(std::u16string_view from, std::u16string_view to) {
    const auto source = map_.ToHost(from);
    const auto target = map_.ToHost(to);
    return source && target && RenameNoReplace(*source, *target) == 0;
}

bool PosixFileSystem::MoveFile(std::u16string_view from, std::u16string_view to) {
    const auto source = map_.ToHost(from);
    const auto target = map_.ToHost(to);
    if (!source || !target) {
        return false;
    }
    const int error = RenameNoReplace(*source, *target);
    if (error == EXDEV) {
        return CopyThenDelete(*source, *target);
    }
    return error == 0;
}

std::optional<std::vector<FolderEntry>> PosixFileSystem::ListFolder(std::u16string_view path) {
    const auto host = map_.ToHost(path);
    if (!host) {
        return std::nullopt;
    }
    return ListEntries(AT_FDCWD, host->c_str());
}

std::vector<std::u16string> PosixFileSystem::StorageCards() { return map_.CardFolders(); }

}  // namespace vane::posix
