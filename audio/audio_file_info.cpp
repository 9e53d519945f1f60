/*
 * Describes an audio file as the player's own sources read it. The first four bytes choose WAV for
 * a RIFF file, and MP3 for anything else. The source of that kind is opened, and the stored format
 * is recorded. Then every block is read through once to record the PCM format delivered and the
 * start time of every hundredth block.
 */
#include "audio/audio_file_info.h"

#include <array>
#include <cstring>

#include "audio/mp3_source.h"
#include "audio/wav_source.h"

namespace vane {
namespace {

bool StartsWithRiff(File& file) {
    std::array<char, 4> magic{};
    // The file is put back at offset 0 whether or not it matched, so the chosen source reads it
    // from its start.
    const bool riff = file.Read(magic.data(), magic.size()) == magic.size() && std::memcmp(magic.data(), "RIFF", 4) == 0;
    file.Seek(0);
    return riff;
}

// What the opened source delivers, and the positions of its blocks.
void DescribeOutput(AudioSource& source, AudioFileInfo& info) {
    info.outputChannels = source.Channels();
    info.outputBitsPerSample = source.BitsPerSample();
    info.outputSampleRate = source.SampleRate();
    std::array<std::byte, kAudioBlockBytes> block{};
    for (std::size_t index = 0;; ++index) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        // Read returns 0 at the end of the data, which ends the pass over the file.
        if (source.Read(block, start, end) == 0) break;
        // Blocks 0, 100, 200 and so on record their start times in milliseconds.
        if (index % kBlockPositionInterval == 0) info.blockPositionsMs.push_back(start);
    }
}

}  // namespace

std::optional<AudioFileInfo> DescribeAudioFile(FileHandle file, std::uint64_t byteLimit) {
    if (!file) return std::nullopt;
    AudioFileInfo info;
    if (StartsWithRiff(*file)) {
        WavSource wav;
        if (!wav.OpenFile(std::move(file), byteLimit)) return std::nullopt;
        info.kind = AudioFileKind::Wave;
        info.sampleRate = wav.SampleRate();
        info.channels = wav.Channels();
        // Frames are the data bytes divided by the block alignment, one frame holding a sample of
        // every channel.
        info.frames = wav.DataBytes() / wav.BlockAlign();
        info.durationMs = wav.GetDuration(0);
        DescribeOutput(wav, info);
        return info;
    }
    Mp3Source mp3;
    if (!mp3.OpenFile(std::move(file), byteLimit)) return std::nullopt;
    info.kind = AudioFileKind::Mpeg;
    info.sampleRate = mp3.SampleRate();
    info.channels = mp3.FileChannels();
    info.frames = mp3.FrameCount();
    info.durationMs = mp3.DurationMs();
    DescribeOutput(mp3, info);
    return info;
}

}  // namespace vane
