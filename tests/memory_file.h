// A file held in memory that watches what is read from it: every read's
// size, and reads that reach outside a region, which it reports. With
// shortReads each read hands out only a few bytes (1 to 13, varying), as a
// slow file may. Tests and fuzz targets share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace vane::testing {

class MemoryFile : public File {
public:
    // Told of a read of count bytes at position that reaches outside the region.
    using OutsideRead = std::function<void(std::uint64_t position, std::size_t count)>;

    MemoryFile(std::vector<std::uint8_t> bytes, OutsideRead outsideRead)
        : bytes_(std::move(bytes)), outsideRead_(std::move(outsideRead)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> Size() override { return reportedSize.value_or(bytes_.size()); }
    bool Sync() override { return true; }

    std::uint64_t readBegin = 0;
    std::uint64_t readEnd = std::numeric_limits<std::uint64_t>::max();
    std::optional<std::uint64_t> reportedSize;  // a size to claim instead of the real one
    bool shortReads = false;
    std::size_t largestRead = 0;
    std::size_t readCount = 0;

private:
    std::vector<std::uint8_t> bytes_;
    OutsideRead outsideRead_;
    std::uint64_t position_ = 0;
};

}  // namespace vane::testing
