/*
 * Checks that WavSource opens WAVE bytes held in memory, walks their chunks, converts between byte
 * positions and milliseconds, and refuses malformed headers. Each test builds a file with the
 * fixture helpers and opens it through OpenWav. It then reads one block, or everything through
 * ReadAll. Comparing a block's first byte with the ramp value at the expected offset tells where
 * reading began.
 */
#include "audio/wav_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/audio/audio_test_support.h"
#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

using fixtures::Bytes;
using fixtures::FmtBody;
using fixtures::MakeRiff;
using fixtures::MakeWav;
using testing::ReadAll;

std::unique_ptr<WavSource> OpenWav(const Bytes& bytes) {
    auto source = std::make_unique<WavSource>();
    // Returns null when OpenFile refuses the bytes, which is what the refusal cases compare
    // against.
    if (!source->OpenFile(std::make_unique<fixtures::MemoryFile>(bytes))) return nullptr;
    return source;
}

// Bytes 0, 1, 2, ... so that a test can tell where a read began.
Bytes Ramp(std::size_t n) {
    Bytes data(n);
    // Byte i holds i × 7 modulo 256. Since 7 is odd, the values repeat only every 256 bytes, so a
    // value pins down its offset within any 256 bytes.
    for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    return data;
}

TEST(WavSource, RecordersOwnLayoutOpensWithItsDataAndTimes) {
    // 8-bit mono at 8000 Hz with the 18-byte fmt chunk, as the recorder writes it.
    const std::unique_ptr<WavSource> source = OpenWav(MakeWav(1, 8000, 8, Ramp(10000), 18));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Channels(), 1);
    EXPECT_EQ(source->BitsPerSample(), 8);
    EXPECT_EQ(source->SampleRate(), 8000u);
    EXPECT_EQ(source->GetDuration(0), 1250u);
    EXPECT_EQ(source->GetDuration(4000), 500u);

    // In 8-bit mono at 8000 Hz, 1000 ms is ramp byte 8000.
    EXPECT_EQ(source->Seek(1000), 1000u);
    std::array<std::byte, kAudioBlockBytes> block{};
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    ASSERT_EQ(source->Read(block, start, end), kAudioBlockBytes);
    EXPECT_EQ(start, 1000u);
    EXPECT_EQ(end, 1128u);
    // The first byte is ramp byte 8000, so reading began exactly at the seek.
    EXPECT_EQ(std::to_integer<std::uint8_t>(block[0]), static_cast<std::uint8_t>(8000 * 7));

    source->Seek(0);
    const testing::Decoding all = ReadAll(*source);
    EXPECT_EQ(all.blocks.back().endMs, 1250u);
    // The final block holds what is left of the 10000 bytes after whole blocks, and it ends at
    // 1250 ms.
    EXPECT_EQ(all.blocks.back().bytes, 10000u % kAudioBlockBytes);
}

TEST(WavSource, ChunksAreWalkedNotScannedForTheirNames) {
    // A list chunk whose text holds "data", and an odd-sized chunk before the sound.
    const Bytes text = {'I', 'N', 'A', 'M', 'd', 'a', 't', 'a', 1, 0, 0, 0, 'x'};
    const Bytes sound = Ramp(64);
    const std::unique_ptr<WavSource> source = OpenWav(MakeRiff({{"LIST", text},
                                                                {"fmt ", FmtBody(1, 1, 8000, 8000, 1, 8)},
                                                                {"odd ", Bytes(3, 9)},
                                                                {"data", sound}}));
    ASSERT_NE(source, nullptr);
    const testing::Decoding all = ReadAll(*source);
    ASSERT_EQ(all.blocks.size(), 1u);
    EXPECT_EQ(all.blocks[0].bytes, sound.size());
    // The first sample is built from the data chunk's first two bytes, so reading began at that
    // chunk and not inside the LIST text.
    EXPECT_EQ(all.samples[0], static_cast<std::int16_t>(sound[0] | sound[1] << 8));
}

TEST(WavSource, SeeksLandOnWholeSamples) {
    // Two seconds of 16-bit stereo: 4-byte samples at 44100 Hz; 1 ms is 176.4 bytes.
    const std::unique_ptr<WavSource> source = OpenWav(MakeWav(2, 44100, 16, Ramp(2 * 176400)));
    ASSERT_NE(source, nullptr);
    // Taking 333 ms as an example: 333 × 176400 / 1000 = 58741.2, cut to 58741, then down to
    // 58740. That is a multiple of 4, so it is the first byte of a whole sample.
    for (std::uint32_t ms : {1u, 3u, 333u, 999u}) {
        SCOPED_TRACE(ms);
        const std::uint32_t set = source->Seek(ms);
        // Because the offset is rounded down, the time reported never exceeds the time asked for.
        EXPECT_LE(set, ms);
        std::array<std::byte, kAudioBlockBytes> block{};
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        ASSERT_EQ(source->Read(block, start, end), kAudioBlockBytes);
        EXPECT_EQ(start, set);
        const std::uint64_t byte = std::uint64_t{ms} * 176400 / 1000 / 4 * 4;
        EXPECT_EQ(std::to_integer<std::uint8_t>(block[0]), static_cast<std::uint8_t>(byte * 7));
    }
}

TEST(WavSource, SeekPastTheEndStaysAtTheEnd) {
    const std::unique_ptr<WavSource> source = OpenWav(MakeWav(1, 8000, 8, Ramp(8000)));
    ASSERT_NE(source, nullptr);
    // 8000 bytes last 1000 ms. A seek to 5000 is held at that end and leaves nothing to read.
    EXPECT_EQ(source->Seek(5000), 1000u);
    EXPECT_TRUE(ReadAll(*source).blocks.empty());
    // A seek back still works after being held at the end.
    EXPECT_EQ(source->Seek(500), 500u);
    EXPECT_EQ(ReadAll(*source).blocks.front().startMs, 500u);
}

TEST(WavSource, EmptyDataHasNoDurationAndNothingToRead) {
    const std::unique_ptr<WavSource> source = OpenWav(MakeWav(1, 8000, 8, {}));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetDuration(0), 0u);
    EXPECT_TRUE(ReadAll(*source).blocks.empty());
}

TEST(WavSource, DataSizeBeyondTheFileCountsOnlyWhatIsThere) {
    Bytes file = MakeWav(1, 8000, 8, Ramp(4000));
    // In little-endian order these are the two lowest bytes of the size field in front of the 4000
    // data bytes. They turn the declared 4000 (0x0FA0) into 65535.
    file[file.size() - 4000 - 4] = 0xFF;  // the data size's high bytes
    file[file.size() - 4000 - 3] = 0xFF;
    const std::unique_ptr<WavSource> source = OpenWav(file);
    ASSERT_NE(source, nullptr);
    // Only 4000 bytes exist, which last 500 ms at 8000 bytes a second.
    EXPECT_EQ(source->GetDuration(0), 500u);
}

struct BadWav {
    const char* name;
    Bytes bytes;
};

// Lets gtest show a case by its name rather than by its bytes.
void PrintTo(const BadWav& c, std::ostream* out) { *out << c.name; }

std::vector<BadWav> BadWavs() {
    const Bytes data = Ramp(100);
    Bytes notWave = MakeWav(1, 8000, 8, data);
    // Byte 8 starts the form type after "RIFF" and its size, so "WAVE" no longer matches.
    notWave[8] = 'A';
    // Each case breaks one rule: the file is too short for a header, or the form type is wrong, or
    // the format tag is 3 (float) rather than 1. Other cases have a zero channel count, rate,
    // bytes per second or block alignment, a 12-byte fmt chunk (shorter than PCM's 16), data
    // before fmt, or no data chunk at all.
    return {
        {"TooShort", Bytes{'R', 'I', 'F', 'F', 0, 0}},
        {"NotWave", notWave},
        {"FloatFormat", MakeRiff({{"fmt ", FmtBody(3, 1, 8000, 32000, 4, 32)}, {"data", data}})},
        {"NoChannels", MakeRiff({{"fmt ", FmtBody(1, 0, 8000, 8000, 1, 8)}, {"data", data}})},
        {"NoRate", MakeRiff({{"fmt ", FmtBody(1, 1, 0, 8000, 1, 8)}, {"data", data}})},
        {"NoBytesPerSecond", MakeRiff({{"fmt ", FmtBody(1, 1, 8000, 0, 1, 8)}, {"data", data}})},
        {"NoBlockAlign", MakeRiff({{"fmt ", FmtBody(1, 1, 8000, 8000, 0, 8)}, {"data", data}})},
        {"FormatChunkTooShort", MakeRiff({{"fmt ", Bytes(12, 1)}, {"data", data}})},
        {"DataBeforeFormat", MakeRiff({{"data", data}, {"fmt ", FmtBody(1, 1, 8000, 8000, 1, 8)}})},
        {"NoData", MakeRiff({{"fmt ", FmtBody(1, 1, 8000, 8000, 1, 8)}})},
    };
}

class WavRefusalTest : public ::testing::TestWithParam<BadWav> {};

// Every case must fail to open.
TEST_P(WavRefusalTest, DoesNotOpen) { EXPECT_EQ(OpenWav(GetParam().bytes), nullptr); }

INSTANTIATE_TEST_SUITE_P(Headers, WavRefusalTest, ::testing::ValuesIn(BadWavs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
