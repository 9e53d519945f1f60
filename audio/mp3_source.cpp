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
    nextOffset_ = stream_.marks.front().offset;
    position_ = 0;
    return true;
}

bool Mp3Source::RestartDecoder() { return mpg123_open_feed(decoder_.get()) == MPG123_OK; }

bool Mp3Source::DecodeFrame(const Mp3Frame& frame) {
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

bool Mp3Source::DecodeNextFrame() {
    if (nextFrame_ >= stream_.frameCount) return false;
    const std::optional<Mp3Frame> frame = NextMp3Frame(*window_, stream_.first, nextOffset_);
    if (!frame || !DecodeFrame(*frame)) return false;
    ++nextFrame_;
    nextOffset_ = frame->offset + frame->length;
    return true;
}

std::optional<Mp3Source::PrerollRun> Mp3Source::PrerollFor(std::uint64_t target) {
    // Start from the target's group, and from earlier groups while the
    // overlap or the bit reservoir reaches back before the run's first frame.
    for (std::size_t mark = stream_.MarkBefore(target);; --mark) {
        const Mp3FrameMark& from = stream_.marks[mark];
        const bool atFirstFrame = from.index == 0;
        PrerollRun run;
        std::uint64_t offset = from.offset;
        for (std::uint64_t index = from.index; index <= target; ++index) {
            const std::optional<Mp3Frame> frame = NextMp3Frame(*window_, stream_.first, offset);
            if (!frame) return std::nullopt;
            run.frames.push_back(*frame);
            offset = frame->offset + frame->length;
        }
        const std::size_t last = run.frames.size() - 1;
        if (last < kOverlapFrames && !atFirstFrame) continue;
        run.start = last > kOverlapFrames ? last - kOverlapFrames : 0;
        bool reachesBefore = false;
        for (std::size_t frame = run.start; frame <= last && !reachesBefore; ++frame) {
            // Walk back over the frames whose main data this frame's data begins in.
            std::size_t begin = frame;
            std::uint32_t borrowed = 0;
            while (begin > 0 && borrowed < run.frames[frame].mainDataBegin) {
                --begin;
                borrowed += run.frames[begin].mainDataBytes;
            }
            reachesBefore = borrowed < run.frames[frame].mainDataBegin && !atFirstFrame;
            run.start = std::min(run.start, begin);
        }
        if (!reachesBefore) return run;
    }
}

std::uint64_t Mp3Source::StopSample() const {
    const std::uint64_t total = stream_.TotalSamples();
    if (EndLimit() == kNoEndLimit) return total;
    return std::min(total, MillisecondsToSamples(EndLimit(), sampleRate_));
}

std::uint32_t Mp3Source::DurationMs() const { return SamplesToMilliseconds(stream_.TotalSamples(), sampleRate_); }

std::uint32_t Mp3Source::GetDuration(std::uint64_t byteCount) {
    if (byteCount == 0) return DurationMs();
    // The frames that lie wholly inside the first byteCount bytes: those
    // before the last mark at or before it, and those after the mark that end
    // by then.
    const auto after = std::partition_point(stream_.marks.begin(), stream_.marks.end(),
                                            [&](const Mp3FrameMark& m) { return m.offset <= byteCount; });
    if (after == stream_.marks.begin()) return 0;
    std::uint64_t frames = (after - 1)->index;
    std::uint64_t offset = (after - 1)->offset;
    while (frames < stream_.frameCount) {
        const std::optional<Mp3Frame> frame = NextMp3Frame(*window_, stream_.first, offset);
        if (!frame || frame->offset + frame->length > byteCount) break;
        ++frames;
        offset = frame->offset + frame->length;
    }
    return SamplesToMilliseconds(frames * stream_.first.samples, sampleRate_);
}

std::size_t Mp3Source::Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) {
    startMs = endMs = SamplesToMilliseconds(position_, sampleRate_);
    if (!decoder_ || !HasFile()) return 0;
    const std::uint64_t stop = StopSample();
    std::size_t filled = 0;
    while (filled + kBytesPerSample <= block.size() && position_ < stop) {
        if (pcmIndex_ == pcmSamples_ && !DecodeNextFrame()) break;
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
    nextFrame_ = stream_.frameCount;
    if (position_ < total) {
        const std::uint64_t target = position_ / stream_.first.samples;
        const std::optional<PrerollRun> run = PrerollFor(target);
        if (run) {
            RestartDecoder();
            for (std::size_t frame = run->start; frame + 1 < run->frames.size(); ++frame) DecodeFrame(run->frames[frame]);
            const Mp3Frame& frame = run->frames.back();
            nextFrame_ = target;
            nextOffset_ = frame.offset;
            if (DecodeFrame(frame)) {
                nextFrame_ = target + 1;
                nextOffset_ = frame.offset + frame.length;
                pcmIndex_ = static_cast<std::size_t>(position_ - target * stream_.first.samples);
            }
        }
    }
    return SamplesToMilliseconds(position_, sampleRate_);
}

}  // namespace vane
