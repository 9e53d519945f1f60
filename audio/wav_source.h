// RIFF/WAVE files of linear PCM, as the voice recorder writes them.
#pragma once

#include <cstdint>

#include "audio/audio_source.h"

namespace vane {

class WavSource final : public AudioSource {
public:
    std::uint32_t GetDuration(std::uint64_t byteCount) override;
    std::size_t Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) override;
    std::uint32_t Seek(std::uint32_t ms) override;

    std::uint16_t BlockAlign() const { return blockAlign_; }
    std::uint32_t DataBytes() const { return dataBytes_; }

protected:
    bool Open() override;

private:
    bool ReadFormat(const std::uint8_t* fmt);

    std::uint32_t bytesPerSecond_ = 0;
    std::uint16_t blockAlign_ = 0;
    std::uint64_t dataOffset_ = 0;   // file offset of the first data byte
    std::uint32_t dataBytes_ = 0;    // bytes of the data chunk that the file holds
    std::uint32_t bytePosition_ = 0; // the file stands at dataOffset_ + bytePosition_
};

}  // namespace vane
