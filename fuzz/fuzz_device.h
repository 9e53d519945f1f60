// What the fuzz targets run on: a device root in a temporary folder that
// fuzzed paths cannot leave.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tests/temp_folder.h"

namespace vane::fuzz {

// Stops the run with a message: a property of the reader does not hold.
[[noreturn]] void Fail(const char* what);

// The bytes of a host file; empty when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

// True when path (absolute, without "." or "..") lies inside root or is root.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root);

// The device's file system with every path that maps outside the device root
// refused (\Host and whatever else would), so that fuzzed paths never touch
// the machine's own files.
class ConfinedFiles final : public FileSystem {
public:
    explicit ConfinedFiles(posix::PosixFileSystem& files) : files_(files) {}

    FileHandle Open(std::u16string_view path, OpenMode mode) override;
    bool Exists(std::u16string_view path) override;
    bool IsFolder(std::u16string_view path) override;
    bool IsLink(std::u16string_view path) override;
    bool CreateFolder(std::u16string_view path) override;
    FolderHandle OpenFolder(std::u16string_view path) override;
    bool DeleteFile(std::u16string_view path) override;
    bool Rename(std::u16string_view from, std::u16string_view to) override;
    bool MoveFile(std::u16string_view from, std::u16string_view to) override;
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) override;
    std::vector<std::u16string> StorageCards() override { return files_.StorageCards(); }
    bool ClearReadOnly(std::u16string_view path) override;

private:
    bool Allowed(std::u16string_view path) const;

    posix::PosixFileSystem& files_;
};

// A device root with its "My Documents" folder in a temporary folder, the
// headless host over it and an application context bound to both.
struct FuzzDevice {
    explicit FuzzDevice(ProfileId profile = ProfileId::Vga);

    std::filesystem::path DataFolder() const { return temp.Path() / "My Documents"; }

    testing::TempFolder temp;
    posix::PosixFileSystem posixFiles;
    ConfinedFiles files;
    headless::HeadlessHost host;
    AppContext ctx;
};

}  // namespace vane::fuzz
