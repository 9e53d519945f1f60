// Reading a whole source, a reference decoding by libmpg123 alone, and tone
// measuring: what the source tests compare against.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/audio_source.h"
#include "audio/mp3_source.h"
#include "tests/audio/audio_fixtures.h"

namespace vane::testing {

struct Block {
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    std::size_t bytes = 0;
};

struct Decoding {
    std::vector<std::int16_t> samples;  // interleaved as delivered
    std::vector<Block> blocks;
};

// Reads blocks until the source delivers nothing (at most maxBlocks).
Decoding ReadAll(AudioSource& source, std::size_t maxBlocks = 1000000);

// An MP3 source over bytes held in memory; null when it does not open.
std::unique_ptr<Mp3Source> OpenMp3Bytes(const fixtures::Bytes& bytes);

// The whole file decoded by libmpg123 on its own (its own parser, no gapless
// trimming) into 16-bit stereo at the file's rate.
std::vector<std::int16_t> ReferenceDecoding(const fixtures::Bytes& bytes, long sampleRate);

// The frequency of one channel of interleaved stereo, from its zero crossings.
double ToneHz(std::span<const std::int16_t> stereo, int channel, std::uint32_t sampleRate);
// Root mean square of one channel of interleaved stereo.
double Rms(std::span<const std::int16_t> stereo, int channel);

}  // namespace vane::testing
