// MPEG audio files (layers I to III) decoded by libmpg123 into 16-bit
// interleaved stereo at the file's own rate; a mono file plays on both
// channels. Positions come from the frame table, counted in samples.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/audio_source.h"
#include "audio/file_window.h"
#include "audio/mp3_frames.h"

struct mpg123_handle_struct;

namespace vane {

class Mp3Source final : public AudioSource {
public:
    std::uint32_t GetDuration(std::uint64_t byteCount) override;
    std::size_t Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) override;
    std::uint32_t Seek(std::uint32_t ms) override;

    // The file as it is stored; valid after a successful OpenFile.
    std::uint16_t FileChannels() const { return stream_.first.mono ? 1 : 2; }
    std::uint64_t FrameCount() const { return stream_.frameCount; }
    // The memory the frame table holds.
    std::size_t FrameTableBytes() const { return stream_.TableBytes(); }
    std::uint32_t DurationMs() const;

protected:
    bool Open() override;

private:
    struct DecoderDeleter {
        void operator()(mpg123_handle_struct* decoder) const;
    };
    static constexpr std::size_t kMaxFrameSamples = 1152;

    // The frames from a mark through a seek's target frame, the last of them,
    // and the first of them to decode so that the target decodes as it does
    // in a decoding from the start.
    struct PrerollRun {
        std::vector<Mp3Frame> frames;
        std::size_t start = 0;
    };

    bool RestartDecoder();
    // Decodes frame into pcm_; a frame the decoder rejects plays as silence.
    // False when the frame cannot be read.
    bool DecodeFrame(const Mp3Frame& frame);
    // Decodes frame nextFrame_ and moves on; false past the last frame.
    bool DecodeNextFrame();
    // nullopt when the frames cannot be read.
    std::optional<PrerollRun> PrerollFor(std::uint64_t target);
    std::uint64_t StopSample() const;

    std::unique_ptr<mpg123_handle_struct, DecoderDeleter> decoder_;
    std::optional<FileWindow> window_;
    Mp3Stream stream_;
    std::array<std::int16_t, kMaxFrameSamples * 2> pcm_{};  // the last decoded frame, stereo
    std::size_t pcmSamples_ = 0;  // samples per channel in pcm_
    std::size_t pcmIndex_ = 0;    // the next of them to deliver
    std::uint64_t nextFrame_ = 0;   // the frame to decode when pcm_ runs out
    std::uint64_t nextOffset_ = 0;  // where the search for it starts
    std::uint64_t position_ = 0;  // the next sample to deliver
};

}  // namespace vane
