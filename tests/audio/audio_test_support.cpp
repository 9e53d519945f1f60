/*
 * Helpers that turn an audio source or raw MP3 bytes into interleaved 16-bit samples and measure
 * them. ReadAll pulls a source block by block and keeps the samples and each block's time span.
 * ReferenceDecoding gets the same kind of samples straight from libmpg123 to compare against.
 * ToneHz and Rms reduce one channel of interleaved stereo to a frequency or a level.
 */
#include "tests/audio/audio_test_support.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <array>
#include <cmath>
#include <cstring>

#include "tests/ui/image_fixtures.h"

namespace vane::testing {

// One buffer is reused for every read, and its first b.bytes bytes are appended as b.bytes / 2
// samples. A zero-byte read ends the loop, so a source already at its end gives an empty Decoding.
Decoding ReadAll(AudioSource& source, std::size_t maxBlocks) {
    Decoding out;
    std::array<std::byte, kAudioBlockBytes> block{};
    for (std::size_t i = 0; i < maxBlocks; ++i) {
        Block b;
        b.bytes = source.Read(block, b.startMs, b.endMs);
        if (b.bytes == 0) break;
        out.blocks.push_back(b);
        const std::size_t first = out.samples.size();
        out.samples.resize(first + b.bytes / 2);
        std::memcpy(out.samples.data() + first, block.data(), b.bytes);
    }
    return out;
}

std::unique_ptr<Mp3Source> OpenMp3Bytes(const fixtures::Bytes& bytes) {
    auto source = std::make_unique<Mp3Source>();
    if (!source->OpenFile(std::make_unique<fixtures::MemoryFile>(bytes))) return nullptr;
    return source;
}

std::vector<std::int16_t> ReferenceDecoding(const fixtures::Bytes& bytes, long sampleRate) {
    std::vector<std::int16_t> out;
    int error = 0;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr) return out;
    mpg123_param(decoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Clearing every output format and then allowing only this one makes libmpg123 deliver signed
    // 16-bit stereo at sampleRate.
    mpg123_format_none(decoder);
    mpg123_format(decoder, sampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(decoder);
    // The whole file is fed at once. The loop ends on any result but OK or a format change, such
    // as needing more input after the last frame.
    mpg123_feed(decoder, bytes.data(), bytes.size());
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        const int result = mpg123_decode_frame(decoder, &frame, &audio, &audioBytes);
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK) break;
        const std::size_t first = out.size();
        out.resize(first + audioBytes / 2);
        std::memcpy(out.data() + first, audio, audioBytes);
    }
    mpg123_delete(decoder);
    return out;
}

double ToneHz(std::span<const std::int16_t> stereo, int channel, std::uint32_t sampleRate) {
    int crossings = 0;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 1; i < frames; ++i) {
        const bool before = stereo[(i - 1) * 2 + channel] >= 0;
        const bool now = stereo[i * 2 + channel] >= 0;
        if (before != now) ++crossings;
    }
    // Two sign changes make one cycle. For example, 35 crossings over 1764 frames at 44100 Hz give
    // 17.5 × 44100 / 1764 = 437.5 Hz.
    return crossings / 2.0 * sampleRate / static_cast<double>(frames);
}

double Rms(std::span<const std::int16_t> stereo, int channel) {
    double sum = 0;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double s = stereo[i * 2 + channel];
        sum += s * s;
    }
    return frames == 0 ? 0 : std::sqrt(sum / static_cast<double>(frames));
}

}  // namespace vane::testing
