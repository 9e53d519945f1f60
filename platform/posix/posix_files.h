// FileSystem over POSIX calls through the device-path map.
#pragma once

#include "platform/files.h"
#include "platform/posix/device_paths.h"

namespace vane::posix {

// Most calls first translate the device path through map_ and fail when it has no host path.
class PosixFileSystem : public FileSystem {
public:
    explicit PosixFileSystem(DevicePathMap map);

    // Refuses anything but regular files; readers share a lock, writers hold it alone, and
    // ReadBesideWriter takes none.
    FileHandle Open(std::u16string_view path, OpenMode mode) override;
    bool Exists(std::u16string_view path) override;
    bool IsLink(std::u16string_view path) override;
    bool IsFolder(std::u16string_view path) override;
    bool CreateFolder(std::u16string_view path) override;
    FolderHandle OpenFolder(std::u16string_view path) override;
    bool DeleteFile(std::u16string_view path) override;
    bool Rename(std::u16string_view from, std::u16string_view to) override;
    // Unlike Rename, this copies, flushes and deletes the source when the rename crosses file
    // systems.
    bool MoveFile(std::u16string_view from, std::u16string_view to) override;
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) override;
    std::vector<std::u16string> StorageCards() override;
    bool ClearReadOnly(std::u16string_view path) override;

    const DevicePathMap& Map() const { return map_; }

private:
    // Refuses links along the way, except for \Host paths.
    int OpenForWriting(std::u16string_view path, const std::filesystem::path& host);

    DevicePathMap map_;
};

}  // namespace vane::posix
