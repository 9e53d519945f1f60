/*
 * Parses a RIFF/WAVE file through a FileWindow to find its fmt and data chunks. It then reads PCM
 * from the data chunk, keeping bytePosition_ in step with the file position so that millisecond
 * positions derive from byte counts. Open must succeed before Read or Seek, and leaves the file
 * standing at the first data byte. All positions are truncated to whole milliseconds at
 * bytesPerSecond_.
 */
#include "audio/wav_source.h"

#include <algorithm>
#include <cstring>

#include "audio/file_window.h"
#include "base/little_endian.h"

namespace vane {
namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint16_t kFormatPcm = 1;

}  // namespace

bool WavSource::ReadFormat(const std::uint8_t* fmt) {
    const std::uint16_t tag = ReadLe16(fmt);
    channels_ = ReadLe16(fmt + 2);
    sampleRate_ = ReadLe32(fmt + 4);
    bytesPerSecond_ = ReadLe32(fmt + 8);
    blockAlign_ = ReadLe16(fmt + 12);
    bitsPerSample_ = ReadLe16(fmt + 14);
    // Positions divide by the byte rate and seeks by the block size.
    return tag == kFormatPcm && channels_ != 0 && sampleRate_ != 0 && bytesPerSecond_ != 0 &&
           blockAlign_ != 0 && bitsPerSample_ != 0;
}

bool WavSource::Open() {
    FileWindow window(SourceFile(), DataEnd());
    const std::uint8_t* riff = window.At(0, kRiffHeaderBytes);
    if (riff == nullptr || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    std::uint64_t offset = kRiffHeaderBytes;
    // At returns null once the range passes DataEnd, so a file without a data chunk ends the loop
    // with false.
    while (const std::uint8_t* chunk = window.At(offset, kChunkHeaderBytes)) {
        const std::uint32_t size = ReadLe32(chunk + 4);
        const std::uint64_t body = offset + kChunkHeaderBytes;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Only the first 16 bytes are read; extra format bytes, such as the recorder's 2, are
            // skipped by the chunk size.
            const std::uint8_t* fmt = size >= kPcmFormatBytes ? window.At(body, kPcmFormatBytes) : nullptr;
            if (fmt == nullptr || !ReadFormat(fmt)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk before fmt is refused because positions need the byte rate.
            if (!haveFormat) return false;
            dataOffset_ = body;
            // A truncated file keeps only what it holds. For example, a claimed 10000 bytes with
            // 6000 left after body gives 6000.
            dataBytes_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, DataEnd() - body));
            bytePosition_ = 0;
            return SourceFile().Seek(dataOffset_);
        }
        // For example, a 17-byte chunk at offset 12 puts the next chunk at 12 + 8 + 17 + 1 = 38.
        offset = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

std::uint32_t WavSource::GetDuration(std::uint64_t byteCount) {
    return BytesToMilliseconds(byteCount == 0 ? dataBytes_ : byteCount, bytesPerSecond_);
}

std::size_t WavSource::Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) {
    startMs = endMs = BytesToMilliseconds(bytePosition_, bytesPerSecond_);
    // The limit is checked only at a block's start, so a block beginning before it is read whole.
    if (startMs >= EndLimit() || !HasFile()) return 0;
    // Whole samples only, so that a block never splits one.
    const std::size_t wanted = std::min<std::size_t>(block.size() - block.size() % blockAlign_,
                                                     dataBytes_ - bytePosition_);
    std::size_t got = 0;
    // File reads may return less than asked; a 0 means the file ended.
    while (got < wanted) {
        const std::size_t n = SourceFile().Read(block.data() + got, wanted - got);
        if (n == 0) break;
        got += n;
    }
    bytePosition_ += static_cast<std::uint32_t>(got);
    endMs = BytesToMilliseconds(bytePosition_, bytesPerSecond_);
    return got;
}

std::uint32_t WavSource::Seek(std::uint32_t ms) {
    if (!HasFile()) return 0;
    // For example, 1500 ms at 8000 bytes per second gives byte 12000, then rounds down to a whole
    // block.
    std::uint64_t byte = std::uint64_t{ms} * bytesPerSecond_ / 1000;
    byte -= byte % blockAlign_;
    // Past the end the source stays at the end: Read then delivers nothing.
    bytePosition_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(byte, dataBytes_));
    if (!SourceFile().Seek(dataOffset_ + bytePosition_)) bytePosition_ = dataBytes_;
    // Returns where the source actually stands, which can be earlier than ms.
    return BytesToMilliseconds(bytePosition_, bytesPerSecond_);
}

}  // namespace vane
