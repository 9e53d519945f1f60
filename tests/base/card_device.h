// A device of temporary folders for the tests of file searches and work
// folders.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/posix_files.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"

namespace vane::testing {

inline void MakeFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    WriteHostFile(file, {'x'});
}

// Deletes what the device file system deletes, except files named "locked".
class LockingFileSystem : public posix::PosixFileSystem {
public:
    using PosixFileSystem::PosixFileSystem;
    bool DeleteFile(std::u16string_view path) override {
        return !path.ends_with(u"locked") && PosixFileSystem::DeleteFile(path);
    }
    FolderHandle OpenFolder(std::u16string_view path) override {
        FolderHandle folder = PosixFileSystem::OpenFolder(path);
        return folder ? std::make_unique<LockingFolder>(std::move(folder)) : nullptr;
    }

private:
    class LockingFolder : public Folder {
    public:
        explicit LockingFolder(FolderHandle inner) : inner_(std::move(inner)) {}
        std::optional<std::vector<FolderEntry>> List() override { return inner_->List(); }
        bool DeleteEntry(std::u16string_view name) override {
            return name != u"locked" && inner_->DeleteEntry(name);
        }

    private:
        FolderHandle inner_;
    };
};

// A device root with "My Documents" and one storage card, in temporary folders.
struct CardDevice {
    CardDevice() { std::filesystem::create_directory(myDocuments); }

    TempFolder root;
    TempFolder card;
    std::filesystem::path myDocuments = root.Path() / "My Documents";
    LockingFileSystem files{posix::DevicePathMap({root.Path(), {card.Path()}})};
};

}  // namespace vane::testing
