// The whole-program target's file system: what the program writes, where,
// and storage that fills up part-way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/posix/posix_files.h"

namespace vane::fuzz::whole_program {

// Byte ranges [first, second) the program wrote into one file.
using WrittenRanges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Passes everything to the file system below, and keeps, per host path,
// the ranges written through handles opened on it; moves and renames carry
// the ranges along. Once the storage budget is spent writes come back short,
// as on a full card.
class WatchedFiles final : public FileSystem {
public:
    WatchedFiles(FileSystem& files, const posix::DevicePathMap& map, std::optional<std::uint64_t> budget)
        : files_(files), map_(map), budget_(budget) {}

    FileHandle Open(std::u16string_view path, OpenMode mode) override;
    bool Exists(std::u16string_view path) override { return files_.Exists(path); }
    bool IsFolder(std::u16string_view path) override { return files_.IsFolder(path); }
    bool IsLink(std::u16string_view path) override { return files_.IsLink(path); }
    bool CreateFolder(std::u16string_view path) override { return files_.CreateFolder(path); }
    FolderHandle OpenFolder(std::u16string_view path) override { return files_.OpenFolder(path); }
    bool DeleteFile(std::u16string_view path) override { return files_.DeleteFile(path); }
    bool Rename(std::u16string_view from, std::u16string_view to) override;
    bool MoveFile(std::u16string_view from, std::u16string_view to) override;
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) override {
        return files_.ListFolder(path);
    }
    std::vector<std::u16string> StorageCards() override { return files_.StorageCards(); }
    bool ClearReadOnly(std::u16string_view path) override { return files_.ClearReadOnly(path); }

    // Where a file that started at host path is now (after the program's moves).
    std::filesystem::path Current(const std::filesystem::path& start) const;
    const WrittenRanges* Written(const std::filesystem::path& host) const;
    // Takes n bytes of the budget; how many were granted.
    std::size_t Spend(std::size_t n);
    void Record(const std::filesystem::path& host, std::uint64_t first, std::uint64_t last);

private:
    void Carry(std::u16string_view from, std::u16string_view to);

    FileSystem& files_;
    const posix::DevicePathMap& map_;
    std::optional<std::uint64_t> budget_;
    std::map<std::filesystem::path, WrittenRanges> written_;
    std::map<std::filesystem::path, std::filesystem::path> moved_;  // start -> now
};

}  // namespace vane::fuzz::whole_program
