/*
 * OpenFile takes the file and sets the readable end to the smaller of its size and the byte limit.
 * It then leaves it to the subclass's Open to read the format.
 */
#include "audio/audio_source.h"

#include <algorithm>

namespace vane {

bool AudioSource::OpenFile(FileHandle file, std::uint64_t byteLimit) {
    file_ = std::move(file);
    endLimit_ = kNoEndLimit;
    if (!file_) return false;
    const std::optional<std::uint64_t> size = file_->Size();
    dataEnd_ = std::min(size.value_or(0), byteLimit);
    // A file of unknown size is refused, and the file is let go.
    if (size && Open()) return true;
    file_.reset();
    return false;
}

}  // namespace vane
