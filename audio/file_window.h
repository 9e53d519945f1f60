// A window of at most 4096 bytes over the first bytes of a file, refilled by
// reads of at most that size: the sources read their files through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/files.h"

namespace vane {

class FileWindow {
public:
    static constexpr std::size_t kSize = 4096;

    // Only the first dataEnd bytes of file are ever read.
    FileWindow(File& file, std::uint64_t dataEnd) : file_(file), dataEnd_(dataEnd) {}

    // count (at most kSize) bytes at offset; null when they lie beyond the
    // data end or cannot be read. Valid until the next call.
    const std::uint8_t* At(std::uint64_t offset, std::size_t count);

    std::uint64_t DataEnd() const { return dataEnd_; }

private:
    File& file_;
    std::uint64_t dataEnd_;
    std::array<std::uint8_t, kSize> bytes_{};
    std::uint64_t start_ = 0;     // file offset of bytes_[0]
    std::size_t length_ = 0;      // bytes held
    std::uint64_t filePosition_ = std::uint64_t(-1);  // unknown until the first read
};

}  // namespace vane
