/*
 * Serves reads from a borrowed byte span through a position that Seek may set anywhere.
 */
#include "platform/span_file.h"

#include <algorithm>
#include <cstring>

namespace vane {

std::size_t SpanFile::Read(void* buffer, std::size_t count) {
    // A position at or past the end reads nothing.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

bool SpanFile::Seek(std::uint64_t offset) {
    position_ = offset;
    return true;
}

}  // namespace vane
