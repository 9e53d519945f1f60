#include "audio/mp3_source.h"

#include <algorithm>
#include <cstring>

#include <mpg123.h>

namespace vane {
namespace {

// Frames before a seek target decoded so that the target frame's overlap and
// synthesis history are as in a decoding from the start.
constexpr std::size_t kOverlapFrames = 2;
constexpr std::size_t kBytesPerSample = 4;  // 16-bit stereo
// A frame answers with one new-format notice at most before its sound.
constexpr int kDecodeAttempts = 3;

bool ConfigureDecoder(mpg123_handle* decoder, long sampleRate) {
    // Without gapless decoding sample 0 is the first sample of the first
    // frame, as the courseware's times assume; whole frames are fed, so no
    // read-ahead is needed; the frame table has already left the encoder's
    // information frame out.
    return mpg123_param(decoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0) == MPG123_OK &&
           mpg123_param(decoder, MPG123_ADD_FLAGS,
                        MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_NO_READAHEAD | MPG123_IGNORE_INFOFRAME,
                        0) == MPG123_OK &&
           mpg123_format_none(decoder) == MPG123_OK &&
           mpg123_format(decoder, sampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

}  // namespace

void Mp3Source::DecoderDeleter::operator()(mpg123_handle_struct* decoder) const { mpg123_delete(decoder); }

bool Mp3Source::Open() {
    decoder_.reset();
    window_.emplace(SourceFile(), DataEnd());
    std::optional<Mp3Stream> stream = ScanMp3Frames(*window_);
    if (stream) {
        stream_ = std::move(*stream);
        int error = MPG123_OK;
        decoder_.reset(mpg123_new(nullptr, &error));
        if (decoder_ && (!ConfigureDecoder(decoder_.get(), stream_.first.sampleRate) || !RestartDecoder()))
            decoder_.reset();
    }
    if (!decoder_) {
        window_.reset();
        stream_ = Mp3Stream{};
        return false;
    }
    channels_ = 2;
    bitsPerSample_ = 16;
    sampleRate_ = stream_.first.sampleRate;
    pcmSamples_ = pcmIndex_ = 0;
    nextFrame_ = 0;
    position_ = 0;
    return true;
}

bool Mp3Source::RestartDecoder() { return mpg123_open_feed(decoder_.get()) == MPG123_OK; }

bool Mp3Source::DecodeFrame(std::size_t index) {
    if (index >= stream_.frames.size()) return false;
    const Mp3Frame& frame = stream_.frames[index];
    const std::uint8_t* bytes = window_->At(frame.offset, frame.length);
    if (bytes == nullptr) return false;
    pcmSamples_ = stream_.first.samples;
    pcmIndex_ = 0;
    std::size_t decoded = 0;
    if (mpg123_feed(decoder_.get(), bytes, frame.length) == MPG123_OK) {
        for (int attempt = 0; attempt < kDecodeAttempts; ++attempt) {
            off_t frameNumber = 0;
            unsigned char* audio = nullptr;
            std::size_t audioBytes = 0;
            const int result = mpg123_decode_frame(decoder_.get(), &frameNumber, &audio, &audioBytes);
            if (result == MPG123_NEW_FORMAT) continue;
            if (result == MPG123_OK) {
                decoded = std::min(audioBytes, pcmSamples_ * kBytesPerSample);
                std::memcpy(pcm_.data(), audio, decoded);
            } else if (result != MPG123_NEED_MORE) {
                RestartDecoder();
            }
            break;
        }
    }
    // Whatever the decoder did not give plays as silence, so that the sound
    // stays at the times the frame table gives it.
    std::memset(reinterpret_cast<std::byte*>(pcm_.data()) + decoded, 0, pcmSamples_ * kBytesPerSample - decoded);
    return true;
}

std::size_t Mp3Source::PrerollStart(std::size_t index) const {
    const std::size_t first = index > kOverlapFrames ? index - kOverlapFrames : 0;
    std::size_t start = first;
    for (std::size_t frame = first; frame <= index; ++frame) {
        // Walk back over the frames whose main data this frame's data begins in.
        std::size_t from = frame;
        std::uint32_t borrowed = 0;
        while (from > 0 && borrowed < stream_.frames[frame].mainDataBegin) {
            --from;
            borrowed += stream_.frames[from].mainDataBytes;
        }
        start = std::min(start, from);
    }
    return start;
}

std::uint64_t Mp3Source::StopSample() const {
    const std::uint64_t total = stream_.TotalSamples();
    if (EndLimit() == kNoEndLimit) return total;
    return std::min(total, MillisecondsToSamples(EndLimit(), sampleRate_));
}

std::uint32_t Mp3Source::DurationMs() const { return SamplesToMilliseconds(stream_.TotalSamples(), sampleRate_); }

std::uint32_t Mp3Source::GetDuration(std::uint64_t byteCount) {
    if (byteCount == 0) return DurationMs();
    // The frames that lie wholly inside the first byteCount bytes.
    const auto end = std::partition_point(stream_.frames.begin(), stream_.frames.end(), [&](const Mp3Frame& f) {
        return f.offset + f.length <= byteCount;
    });
    const auto frames = static_cast<std::uint64_t>(end - stream_.frames.begin());
    return SamplesToMilliseconds(frames * stream_.first.samples, sampleRate_);
}

std::size_t Mp3Source::Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) {
    startMs = endMs = SamplesToMilliseconds(position_, sampleRate_);
    if (!decoder_ || !HasFile()) return 0;
    const std::uint64_t stop = StopSample();
    std::size_t filled = 0;
    while (filled + kBytesPerSample <= block.size() && position_ < stop) {
        if (pcmIndex_ == pcmSamples_) {
            if (!DecodeFrame(nextFrame_)) break;
            ++nextFrame_;
        }
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(
            {pcmSamples_ - pcmIndex_, (block.size() - filled) / kBytesPerSample, stop - position_}));
        std::memcpy(block.data() + filled, pcm_.data() + pcmIndex_ * 2, n * kBytesPerSample);
        filled += n * kBytesPerSample;
        pcmIndex_ += n;
        position_ += n;
    }
    endMs = SamplesToMilliseconds(position_, sampleRate_);
    return filled;
}

std::uint32_t Mp3Source::Seek(std::uint32_t ms) {
    if (!decoder_ || !HasFile()) return 0;
    const std::uint64_t total = stream_.TotalSamples();
    position_ = std::min(MillisecondsToSamples(ms, sampleRate_), total);
    pcmSamples_ = pcmIndex_ = 0;
    nextFrame_ = stream_.frames.size();
    if (position_ < total) {
        const std::size_t target = static_cast<std::size_t>(position_ / stream_.first.samples);
        RestartDecoder();
        for (std::size_t frame = PrerollStart(target); frame < target; ++frame) DecodeFrame(frame);
        nextFrame_ = target;
        if (DecodeFrame(target)) {
            nextFrame_ = target + 1;
            pcmIndex_ = static_cast<std::size_t>(position_ - std::uint64_t{target} * stream_.first.samples);
        }
    }
    return SamplesToMilliseconds(position_, sampleRate_);
}

}  // namespace vane
