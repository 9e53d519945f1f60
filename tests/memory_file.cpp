/*
 * Serves reads from the held bytes at the current position, counting them and reporting any that
 * reach outside the region; with shortReads it cuts each read to a varying size.
 */
#include "tests/memory_file.h"

#include <algorithm>

namespace vane::testing {

std::size_t MemoryFile::Read(void* buffer, std::size_t count) {
    ++readCount;
    largestRead = std::max(largestRead, count);
    // The region is checked against the full request, before any shortening, and an empty read
    // never reports.
    if (count > 0 && (position_ < readBegin || position_ + count > readEnd))
        outsideRead_(position_, count);
    // readCount is already bumped here, so the first read allows 1 + 7 = 8 bytes and the second 1
    // + 14 % 13 = 2.
    if (shortReads) count = std::min<std::size_t>(count, 1 + (readCount * 7) % 13);
    const std::size_t n =
        position_ >= bytes_.size() ? 0 : std::min<std::size_t>(count, bytes_.size() - position_);
    if (n > 0) {
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), n,
                    static_cast<std::uint8_t*>(buffer));
    }
    position_ += n;
    return n;
}

bool MemoryFile::Seek(std::uint64_t offset) {
    position_ = offset;
    return true;
}

}  // namespace vane::testing
