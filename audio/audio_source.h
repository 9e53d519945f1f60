// A source of PCM for the wave player: blocks of at most 1024 bytes with the
// times, in milliseconds of the source, at which they start and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "audio/sample_time.h"
#include "platform/files.h"

namespace vane {

constexpr std::size_t kAudioBlockBytes = 1024;
using AudioBlock = std::span<std::byte, kAudioBlockBytes>;

// Reads the whole file.
constexpr std::uint64_t kWholeFile = std::numeric_limits<std::uint64_t>::max();

class AudioSource {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    virtual ~AudioSource() = default;

    // Takes the file and reads its format; false, with the file let go, when it
    // is not a file of this kind. Only its first byteLimit bytes are read.
    // Clears the end limit.
    bool OpenFile(FileHandle file, std::uint64_t byteLimit = kWholeFile);

    // Milliseconds of the first byteCount bytes of the file (MP3) or of the
    // data (WAV); 0 stands for all of it.
    virtual std::uint32_t GetDuration(std::uint64_t byteCount) = 0;
    // Fills block with PCM from the current position and reports its start and
    // end; 0 at the end of the data or at the end limit.
    virtual std::size_t Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) = 0;
    // Moves to a position; returns the position actually set.
    virtual std::uint32_t Seek(std::uint32_t ms) = 0;

    // Read delivers nothing from this position on; kNoEndLimit for none.
    std::uint32_t EndLimit() const { return endLimit_; }
    void SetEndLimit(std::uint32_t ms) { endLimit_ = ms; }

    // The PCM that Read delivers; valid after a successful OpenFile.
    std::uint16_t Channels() const { return channels_; }
    std::uint16_t BitsPerSample() const { return bitsPerSample_; }
    std::uint32_t SampleRate() const { return sampleRate_; }

protected:
    // Reads the format of the file just taken; false when it is not of this kind.
    virtual bool Open() = 0;
    File& SourceFile() { return *file_; }
    bool HasFile() const { return file_ != nullptr; }
    // Bytes of the file the source may read: its size, or the byte limit.
    std::uint64_t DataEnd() const { return dataEnd_; }

    std::uint16_t channels_ = 0;
    std::uint16_t bitsPerSample_ = 0;
    std::uint32_t sampleRate_ = 0;

private:
    std::uint32_t endLimit_ = kNoEndLimit;
    FileHandle file_;
    std::uint64_t dataEnd_ = 0;
};

}  // namespace vane
