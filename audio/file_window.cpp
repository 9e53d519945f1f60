/*
 * Serves byte ranges of a file from one 4096-byte buffer, reading only what the buffer lacks and
 * never past the data end. A request that starts inside the held bytes keeps that tail, moved to
 * the front. filePosition_ follows the file cursor, so sequential refills skip the seek.
 */
#include "audio/file_window.h"

#include <algorithm>
#include <cstring>

namespace vane {

const std::uint8_t* FileWindow::At(std::uint64_t offset, std::size_t count) {
    // Ordered so that dataEnd_ - offset is only computed once offset is known not to exceed
    // dataEnd_.
    if (count > kSize || offset > dataEnd_ || count > dataEnd_ - offset) return nullptr;
    if (offset >= start_ && offset + count <= start_ + length_) return &bytes_[offset - start_];

    // Keep the bytes from offset on that are held already; read the rest.
    if (offset >= start_ && offset < start_ + length_) {
        const auto keep = static_cast<std::size_t>(start_ + length_ - offset);
        std::memmove(bytes_.data(), bytes_.data() + (offset - start_), keep);
        length_ = keep;
    } else {
        length_ = 0;
    }
    start_ = offset;
    const std::uint64_t readFrom = start_ + length_;
    if (filePosition_ != readFrom && !file_.Seek(readFrom)) {
        // A failed seek leaves the cursor unknown, so the next refill seeks again.
        filePosition_ = std::uint64_t(-1);
        return nullptr;
    }
    filePosition_ = readFrom;
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kSize - length_, dataEnd_ - readFrom));
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t n = file_.Read(bytes_.data() + length_ + got, wanted - got);
        if (n == 0) break;
        got += n;
    }
    length_ += got;
    filePosition_ += got;
    // Bytes of a short read stay held; only a request needing more than arrived gets null.
    return length_ >= count ? bytes_.data() : nullptr;
}

}  // namespace vane
