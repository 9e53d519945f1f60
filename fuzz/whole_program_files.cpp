/*
 * Wraps each handle it opens so that writes are charged against an optional byte budget and their
 * byte ranges are recorded under the file's host path. Open maps the device path to a host path
 * and hands back a WatchedFile, whose Write calls Spend and then Record at its own tracked
 * position. Rename and MoveFile carry the recorded ranges and the start-to-current path map along
 * to the new name.
 */
#include "fuzz/whole_program_files.h"

#include <algorithm>

namespace vane::fuzz::whole_program {

namespace {

// A handle that reports each write's range to its file system.
class WatchedFile final : public File {
public:
    WatchedFile(FileHandle file, WatchedFiles& owner, std::filesystem::path host)
        : file_(std::move(file)), owner_(owner), host_(std::move(host)) {}

    std::size_t Read(void* buffer, std::size_t count) override {
        // The position follows reads too, so that Record gets the offset where the next write
        // lands.
        const std::size_t n = file_->Read(buffer, count);
        position_ += n;
        return n;
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // Spend can grant fewer bytes than asked, down to zero once the budget is used up, so
        // writes come back short.
        const std::size_t n = file_->Write(buffer, owner_.Spend(count));
        if (n > 0) owner_.Record(host_, position_, position_ + n);
        position_ += n;
        return n;
    }
    bool Seek(std::uint64_t offset) override {
        // The position changes only when the seek below succeeds.
        if (!file_->Seek(offset)) return false;
        position_ = offset;
        return true;
    }
    std::optional<std::uint64_t> Size() override { return file_->Size(); }
    bool Sync() override { return file_->Sync(); }
    bool Truncate(std::uint64_t size) override { return file_->Truncate(size); }

private:
    FileHandle file_;
    WatchedFiles& owner_;
    std::filesystem::path host_;
    std::uint64_t position_ = 0;
};

}  // namespace

FileHandle WatchedFiles::Open(std::u16string_view path, OpenMode mode) {
    FileHandle file = files_.Open(path, mode);
    const auto host = map_.ToHost(path);
    // Failed opens and paths outside the map come back unwrapped, so their writes are neither
    // charged nor recorded.
    if (!file || !host) return file;
    return std::make_unique<WatchedFile>(std::move(file), *this, *host);
}

bool WatchedFiles::Rename(std::u16string_view from, std::u16string_view to) {
    if (!files_.Rename(from, to)) return false;
    Carry(from, to);
    return true;
}

bool WatchedFiles::MoveFile(std::u16string_view from, std::u16string_view to) {
    if (!files_.MoveFile(from, to)) return false;
    Carry(from, to);
    return true;
}

void WatchedFiles::Carry(std::u16string_view from, std::u16string_view to) {
    const auto source = map_.ToHost(from);
    const auto target = map_.ToHost(to);
    if (!source || !target) return;
    if (auto found = written_.find(*source); found != written_.end()) {
        // Any ranges already kept under the target are replaced.
        written_[*target] = std::move(found->second);
        written_.erase(found);
    }
    bool known = false;
    // Repointing an existing start keeps chains whole: after moves a→b→c, the start a maps to c.
    for (auto& [start, now] : moved_) {
        if (now == *source) {
            now = *target;
            known = true;
        }
    }
    if (!known) moved_[*source] = *target;
}

std::filesystem::path WatchedFiles::Current(const std::filesystem::path& start) const {
    const auto found = moved_.find(start);
    return found == moved_.end() ? start : found->second;
}

const WrittenRanges* WatchedFiles::Written(const std::filesystem::path& host) const {
    const auto found = written_.find(host);
    return found == written_.end() ? nullptr : &found->second;
}

std::size_t WatchedFiles::Spend(std::size_t n) {
    if (!budget_) return n;
    // With a budget of 100, asking for 300 grants 100 and leaves 0, and every later call grants 0.
    const auto granted = static_cast<std::size_t>(std::min<std::uint64_t>(n, *budget_));
    *budget_ -= granted;
    return granted;
}

void WatchedFiles::Record(const std::filesystem::path& host, std::uint64_t first, std::uint64_t last) {
    // Ranges are appended in write order and are never merged, so they may overlap.
    written_[host].emplace_back(first, last);
}

}  // namespace vane::fuzz::whole_program
