// Audio fixtures: the committed MP3 files (see fixtures/make-fixtures.sh),
// WAV files and MPEG frame runs written field by field, ID3v2 tags and a
// container with a courseware embedded behind its audio.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vane::fixtures {

using Bytes = std::vector<std::uint8_t>;

// The tones of every MP3 fixture: 500 ms each, in this order, then again.
constexpr std::array<int, 4> kToneHz = {300, 500, 700, 900};
constexpr std::uint32_t kToneMs = 500;

// A committed MP3 fixture by file name; empty when it cannot be read.
Bytes ReadAudioFixture(std::string_view name);

struct WavChunk {
    std::string id;  // four characters
    Bytes body;
};

// A RIFF/WAVE file of the chunks in order (each padded to an even size).
Bytes MakeRiff(const std::vector<WavChunk>& chunks);
// A fmt chunk body: tag, channels, rate, bytes per second, block align and
// bits; fmtBytes 18 appends the (zero) extra-size field, as the recorder does.
Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t bytesPerSecond,
              std::uint16_t blockAlign, std::uint16_t bits, std::size_t fmtBytes = 16);
// PCM of a plain format, with a data chunk holding data.
Bytes MakeWav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data,
              std::size_t fmtBytes = 16);

// frames copies of one MPEG frame: the header, then frameBytes - 4 zero
// bytes, which every layer decodes as silence.
Bytes MakeSilentFrames(const std::array<std::uint8_t, 4>& header, std::size_t frameBytes, std::size_t frames);

// An ID3v2.3 tag holding payload (size in the syncsafe form).
Bytes MakeId3v2Tag(const Bytes& payload);

// audio, the embedded-courseware tag, the courseware bytes and the base offset.
Bytes MakeEmbeddedContainer(const Bytes& audio, const Bytes& courseware);

Bytes Concatenate(const std::vector<Bytes>& parts);

}  // namespace vane::fixtures
