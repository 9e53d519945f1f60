// An in-memory file that watches what is read from it, and the pictures made
// with the libraries' own encoders: the fixtures of the picture and pack tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/files.h"
#include "tests/ui/picture_encoders.h"

namespace vane::fixtures {

// A file held in memory. A read that reaches outside [readBegin, readEnd)
// fails the running test; every read's size is recorded.
class MemoryFile final : public File {
public:
    explicit MemoryFile(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> Size() override { return reportedSize.value_or(bytes_.size()); }
    bool Sync() override { return true; }

    std::uint64_t readBegin = 0;
    std::uint64_t readEnd = std::numeric_limits<std::uint64_t>::max();
    std::optional<std::uint64_t> reportedSize;  // a size to claim instead of the real one
    std::size_t largestRead = 0;
    std::size_t readCount = 0;

private:
    Bytes bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace vane::fixtures
