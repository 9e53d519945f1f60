// What the program's own sources read from an audio file, for inspection and
// for comparing with other decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/audio_source.h"

namespace vane {

enum class AudioFileKind : std::uint8_t { Mpeg, Wave };

struct AudioFileInfo {
    AudioFileKind kind = AudioFileKind::Mpeg;
    // The PCM the source delivers.
    std::uint16_t outputChannels = 0;
    std::uint16_t outputBitsPerSample = 0;
    std::uint32_t outputSampleRate = 0;
    // The file as stored.
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint32_t durationMs = 0;
    // MPEG frames of an MP3 file; samples of every channel of a WAV file.
    std::uint64_t frames = 0;
    // Start of every 100th block (blocks 0, 100, 200, ...), read from the start to the end.
    std::vector<std::uint32_t> blockPositionsMs;
};

constexpr std::size_t kBlockPositionInterval = 100;

// Reads the whole file (or its first byteLimit bytes) through the source of
// its kind: a RIFF file as WAV, anything else as MP3. nullopt when that
// source cannot open it.
std::optional<AudioFileInfo> DescribeAudioFile(FileHandle file, std::uint64_t byteLimit = kWholeFile);

}  // namespace vane
