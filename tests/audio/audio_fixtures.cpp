/*
 * Builds audio test inputs byte by byte: RIFF/WAVE files from chunks, PCM fmt bodies, runs of
 * silent MPEG frames, ID3v2.3 tags and a container with a courseware placed behind its audio. It
 * also reads the committed MP3 fixtures from disk. Every integer is written little-endian through
 * Put16 and Put32, except the ID3 size, which uses its own syncsafe form.
 */
#include "tests/audio/audio_fixtures.h"

#include <fstream>
#include <iterator>

namespace vane::fixtures {
namespace {

// Writes only the low 16 bits, low byte first.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Writes the low half first, so 0x12345678 gives 78 56 34 12.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

// A file that cannot be opened yields an empty vector, since the input iterator meets the end at
// once.
Bytes ReadAudioFixture(std::string_view name) {
    std::ifstream in(std::string(VANE_AUDIO_FIXTURES) + "/" + std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The body is built first so the RIFF size, which counts from "WAVE" on, is known before it is
// written. An odd chunk gets a zero pad byte that its own size leaves out: a 3-byte body takes 4 +
// 4 + 3 + 1 = 12 bytes.
Bytes MakeRiff(const std::vector<WavChunk>& chunks) {
    Bytes body;
    PutText(body, "WAVE");
    for (const WavChunk& chunk : chunks) {
        PutText(body, chunk.id);
        Put32(body, static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1) body.push_back(0);
    }
    Bytes out;
    PutText(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t bytesPerSecond,
              std::uint16_t blockAlign, std::uint16_t bits, std::size_t fmtBytes) {
    Bytes out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, bytesPerSecond);
    Put16(out, blockAlign);
    Put16(out, bits);
    // The resize pads the 16 written bytes with zeros up to fmtBytes, for example the zero
    // extra-size field when fmtBytes is 18.
    out.resize(fmtBytes, 0);
    return out;
}

Bytes MakeWav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data,
              std::size_t fmtBytes) {
    // Tag 1 with block align channels * bits / 8: 2 channels of 16 bits give 4, and 4 * rate bytes
    // per second.
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    return MakeRiff({{"fmt ", FmtBody(1, channels, rate, rate * align, align, bits, fmtBytes)}, {"data", data}});
}

// Each frame is the 4 header bytes followed by zeros up to frameBytes, so frameBytes must be at
// least 4.
Bytes MakeSilentFrames(const std::array<std::uint8_t, 4>& header, std::size_t frameBytes, std::size_t frames) {
    Bytes out;
    for (std::size_t i = 0; i < frames; ++i) {
        out.insert(out.end(), header.begin(), header.end());
        out.resize(out.size() + frameBytes - header.size(), 0);
    }
    return out;
}

Bytes MakeId3v2Tag(const Bytes& payload) {
    Bytes out;
    PutText(out, "ID3");
    out.push_back(3);  // version 2.3
    out.push_back(0);
    out.push_back(0);  // no flags
    const auto size = static_cast<std::uint32_t>(payload.size());
    // The size goes out 7 bits per byte, highest first, with the top bit clear: 200 gives 0, 0, 1,
    // 72. Sizes must fit in 28 bits.
    for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<std::uint8_t>((size >> shift) & 0x7F));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes MakeEmbeddedContainer(const Bytes& audio, const Bytes& courseware) {
    Bytes out = audio;
    PutText(out, "MOR_QEL_KJ");
    out.push_back(0);
    // The base is the offset just past the 10-character tag and its zero byte, that is
    // audio.size() + 11. It is stored as the file's last 4 bytes.
    const auto base = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), courseware.begin(), courseware.end());
    Put32(out, base);
    return out;
}

// Joins the parts in order into one byte vector.
Bytes Concatenate(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace vane::fixtures
