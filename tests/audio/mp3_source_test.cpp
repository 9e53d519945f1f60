/*
 * Tests Mp3Source against real fixture files and built frames. The fixture suite opens each file,
 * reads it whole, and compares the samples with libmpg123's own decoding. It also checks block
 * spans, seeks to exact samples, and tones found by seeking. Further cases cover drift over many
 * copies, end limits, leading and trailing tags, damaged or random data, every layer, a frame
 * table over tiny frames, prefix durations, and frames cut at the end of the data.
 */
#include "audio/mp3_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "tests/audio/audio_test_support.h"

namespace vane {
namespace {

using fixtures::Bytes;
using fixtures::kToneHz;
using fixtures::kToneMs;
using testing::Decoding;
using testing::OpenMp3Bytes;
using testing::ReadAll;

// Each fixture holds 2000 ms of tones, so its duration must lie between this and this plus
// kEncoderSlackMs.
constexpr std::uint32_t kFixtureMs = 2000;
// Encoder delay and padding add at most this much to a fixture's duration.
constexpr std::uint32_t kEncoderSlackMs = 300;
// Decoding from a seek point may differ from a decoding from the start in
// the last bit of a sample.
constexpr int kSampleTolerance = 4;
// The end limit gives a 40 ms window after each seek, which is enough cycles for ToneHz within 12
// %.
constexpr std::uint32_t kToneWindowMs = 40;

struct Mp3Fixture {
    const char* name;
    const char* file;
    std::uint32_t sampleRate;
    std::uint16_t fileChannels;
    // Samples per frame are 1152 for MPEG-1 layer III and 576 for MPEG-2 and 2.5. This is used to
    // check the sample count against FrameCount.
    std::uint16_t samplesPerFrame;
};

void PrintTo(const Mp3Fixture& c, std::ostream* out) { *out << c.name; }

const Mp3Fixture kFixtures[] = {
    {"Mpeg1Stereo44kConstantRate", "tones-44k-stereo-128k.mp3", 44100, 2, 1152},
    {"Mpeg1Mono44kVariableRateWithXingFrame", "tones-44k-mono-vbr.mp3", 44100, 1, 1152},
    {"Mpeg1Stereo48kWithInfoFrame", "tones-48k-stereo-64k.mp3", 48000, 2, 1152},
    {"Mpeg2Mono22k", "tones-22k-mono-32k.mp3", 22050, 1, 576},
    {"Mpeg25Mono8k", "tones-8k-mono-8k.mp3", 8000, 1, 576},
};

// got may be shorter than expected and is compared with its prefix, so a two-block read after a
// seek is checked against the rest of a full decoding.
bool SamplesMatch(std::span<const std::int16_t> got, std::span<const std::int16_t> expected) {
    if (got.size() > expected.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (std::abs(got[i] - expected[i]) > kSampleTolerance) return false;
    return true;
}

std::span<const std::int16_t> At(const std::vector<std::int16_t>& stereo, std::uint64_t sample) {
    // Sample n of interleaved stereo starts at index 2n. The clamp turns a position at or past the
    // end into an empty span.
    return std::span(stereo).subspan(std::min<std::size_t>(sample * 2, stereo.size()));
}

class Mp3FixtureTest : public ::testing::TestWithParam<Mp3Fixture> {
protected:
    // An ASSERT failing in SetUp stops the test before the body touches a null source.
    void SetUp() override {
        bytes = fixtures::ReadAudioFixture(GetParam().file);
        ASSERT_FALSE(bytes.empty());
        source = OpenMp3Bytes(bytes);
        ASSERT_NE(source, nullptr);
    }

    Bytes bytes;
    std::unique_ptr<Mp3Source> source;
};

TEST_P(Mp3FixtureTest, DeliversTheWholeFileAsSixteenBitStereoAtItsRate) {
    const Mp3Fixture& f = GetParam();
    EXPECT_EQ(source->Channels(), 2);
    EXPECT_EQ(source->BitsPerSample(), 16);
    EXPECT_EQ(source->SampleRate(), f.sampleRate);
    EXPECT_EQ(source->FileChannels(), f.fileChannels);
    EXPECT_GE(source->DurationMs(), kFixtureMs);
    EXPECT_LE(source->DurationMs(), kFixtureMs + kEncoderSlackMs);

    const Decoding all = ReadAll(*source);
    ASSERT_FALSE(all.blocks.empty());
    EXPECT_EQ(all.blocks.front().startMs, 0u);
    // Blocks must follow one another without gaps, and every block but the last must be full.
    for (std::size_t i = 1; i < all.blocks.size(); ++i) {
        ASSERT_EQ(all.blocks[i].startMs, all.blocks[i - 1].endMs) << "block " << i;
        ASSERT_EQ(all.blocks[i - 1].bytes, kAudioBlockBytes) << "block " << i - 1;
    }
    EXPECT_EQ(all.blocks.back().endMs, source->DurationMs());
    // Every frame is counted in the sample total, so no encoder delay or padding is trimmed. This
    // matches the untrimmed reference decoding.
    EXPECT_EQ(all.samples.size() / 2, source->FrameCount() * f.samplesPerFrame);
    EXPECT_EQ(source->GetDuration(0), source->DurationMs());

    // The same sound as libmpg123 finds in the file by its own parsing.
    const std::vector<std::int16_t> reference = testing::ReferenceDecoding(bytes, f.sampleRate);
    EXPECT_EQ(all.samples.size(), reference.size());
    EXPECT_TRUE(SamplesMatch(all.samples, reference));

    // Mono files are delivered with both channels equal. For stereo fixtures, the first channel's
    // RMS must be 3 to 5 times the second's.
    if (f.fileChannels == 1) {
        for (std::size_t i = 0; i < all.samples.size(); i += 2)
            ASSERT_EQ(all.samples[i], all.samples[i + 1]) << "sample " << i / 2;
    } else {
        const double ratio = testing::Rms(all.samples, 0) / testing::Rms(all.samples, 1);
        EXPECT_GT(ratio, 3.0);
        EXPECT_LT(ratio, 5.0);
    }
}

TEST_P(Mp3FixtureTest, SeekLandsOnTheSamplesOfADecodingFromTheStart) {
    const std::uint32_t rate = GetParam().sampleRate;
    const std::vector<std::int16_t> whole = ReadAll(*source).samples;
    const std::uint32_t duration = source->DurationMs();
    // The targets are out of order and include 1 ms, duration - 1 and 0, so each seek starts from
    // wherever the last one left off.
    for (std::uint32_t target : {1234u, 1u, 26u, 999u, 1000u, 333u, 1999u, duration - 1, 0u}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(source->Seek(target), target);
        const Decoding next = ReadAll(*source, 2);
        ASSERT_FALSE(next.blocks.empty());
        EXPECT_EQ(next.blocks.front().startMs, target);
        // The position in the whole decoding is MillisecondsToSamples(target, rate). For example,
        // 1234 ms at 44100 Hz is about 54419 samples in.
        EXPECT_TRUE(SamplesMatch(next.samples, At(whole, MillisecondsToSamples(target, rate))));
    }
}

TEST_P(Mp3FixtureTest, SeekFindsEachTone) {
    const std::uint32_t rate = GetParam().sampleRate;
    for (std::size_t segment = 0; segment < kToneHz.size(); ++segment) {
        SCOPED_TRACE(segment);
        // The target is 200 ms into each tone segment, away from its edges, and the window ends 40
        // ms later by the end limit.
        const std::uint32_t target = static_cast<std::uint32_t>(segment) * kToneMs + 200;
        source->SetEndLimit(target + kToneWindowMs);
        source->Seek(target);
        const Decoding window = ReadAll(*source);
        EXPECT_NEAR(testing::ToneHz(window.samples, 0, rate), kToneHz[segment], kToneHz[segment] * 0.12);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3FixtureTest, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mp3Source, PositionsDoNotDriftOverAMinute) {
    const Bytes part = fixtures::ReadAudioFixture("tones-44k-stereo-128k.mp3");
    const std::unique_ptr<Mp3Source> single = OpenMp3Bytes(part);
    ASSERT_NE(single, nullptr);
    constexpr std::size_t kCopies = 30;
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(fixtures::Concatenate(std::vector<Bytes>(kCopies, part)));
    ASSERT_NE(source, nullptr);
    // Each copy's samples come from its frame count at 1152 per frame. The total duration must be
    // converted from all samples at once, not summed per frame.
    const std::uint64_t copySamples = single->FrameCount() * 1152;
    EXPECT_EQ(source->FrameCount(), kCopies * single->FrameCount());
    EXPECT_EQ(source->DurationMs(), SamplesToMilliseconds(kCopies * copySamples, 44100));

    // 1350 ms into the last copy plays its third tone; a clock of 26 ms per
    // frame would have landed 0.47 % (about 280 ms) later, in the fourth.
    const std::uint32_t target = SamplesToMilliseconds((kCopies - 1) * copySamples, 44100) + 1350;
    source->SetEndLimit(target + kToneWindowMs);
    EXPECT_EQ(source->Seek(target), target);
    EXPECT_NEAR(testing::ToneHz(ReadAll(*source).samples, 0, 44100), kToneHz[2], kToneHz[2] * 0.12);
}

TEST(Mp3Source, EndLimitStopsAtItsExactSample) {
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(fixtures::ReadAudioFixture("tones-22k-mono-32k.mp3"));
    ASSERT_NE(source, nullptr);
    source->Seek(100);
    source->SetEndLimit(777);
    const Decoding range = ReadAll(*source);
    // The window from 100 to 777 ms must hold exactly the samples between those two positions,
    // with the last block cut short at the limit.
    EXPECT_EQ(range.samples.size() / 2, MillisecondsToSamples(777, 22050) - MillisecondsToSamples(100, 22050));
    EXPECT_LT(range.blocks.back().bytes, kAudioBlockBytes);
    EXPECT_EQ(range.blocks.back().endMs, 777u);

    std::array<std::byte, kAudioBlockBytes> block{};
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    // Once at the limit, a read returns nothing and reports 777 ms as both its start and its end.
    EXPECT_EQ(source->Read(block, start, end), 0u);
    EXPECT_EQ(start, 777u);
    EXPECT_EQ(end, 777u);
}

TEST(Mp3Source, SeekPastTheEndStaysAtTheEnd) {
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(fixtures::ReadAudioFixture("tones-8k-mono-8k.mp3"));
    ASSERT_NE(source, nullptr);
    // A seek past the end returns the duration, and nothing more can be read.
    EXPECT_EQ(source->Seek(source->DurationMs() + 5000), source->DurationMs());
    EXPECT_TRUE(ReadAll(*source).blocks.empty());
}

// A tag in front whose picture holds frame headers of another stream.
TEST(Mp3Source, LeadingId3TagIsSkippedEvenWithFalseFrameHeadersInside) {
    const Bytes plain = fixtures::ReadAudioFixture("tones-44k-stereo-128k.mp3");
    Bytes picture(3000, 0x55);
    // Headers are written at offsets 100, 800, 1500, 2200 and 2900 of the picture, which is five
    // false frame headers.
    for (std::size_t at = 100; at + 4 < picture.size(); at += 700) {
        const std::uint8_t header[] = {0xFF, 0xFB, 0x54, 0x44};  // MPEG-1 layer III, 48 kHz
        std::copy(std::begin(header), std::end(header), picture.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::unique_ptr<Mp3Source> tagged =
        OpenMp3Bytes(fixtures::Concatenate({fixtures::MakeId3v2Tag(picture), plain}));
    const std::unique_ptr<Mp3Source> untagged = OpenMp3Bytes(plain);
    ASSERT_NE(tagged, nullptr);
    ASSERT_NE(untagged, nullptr);
    EXPECT_EQ(tagged->SampleRate(), 44100u);
    EXPECT_EQ(tagged->FrameCount(), untagged->FrameCount());
    tagged->Seek(1234);
    untagged->Seek(1234);
    // After the same seek, the tagged and untagged files must give identical samples.
    EXPECT_EQ(ReadAll(*tagged).samples, ReadAll(*untagged).samples);
}

// Damaged or unusual files: each opens with the frames it really holds and
// plays the same sound, or does not open.
struct DamageCase {
    const char* name;
    Bytes (*make)(const Bytes& plain);
    // frameChange is the difference from the plain file's frame count, for example -1 when the
    // last frame is cut.
    int frameChange;  // frames more or fewer than the plain file
    bool opens = true;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The offset of a frame of a file that starts with its first frame.
std::ptrdiff_t FrameOffset(const Bytes& plain, int frame) {
    std::size_t offset = 0;
    for (int i = 0; i < frame; ++i) offset += ParseMp3Header(plain.data() + offset)->length;
    return static_cast<std::ptrdiff_t>(offset);
}

const DamageCase kDamage[] = {
    {"Empty", [](const Bytes&) { return Bytes{}; }, 0, false},
    {"NoAudio", [](const Bytes&) { return Bytes(5000, 0xFF); }, 0, false},
    {"GarbageBetweenFrames",
     [](const Bytes& plain) {
         const std::ptrdiff_t cut = FrameOffset(plain, 20);
         // The 1500 inserted bytes are all 0xFF except one at 700. They go in after frame 20, and
         // the frame count must not change.
         Bytes garbage(1500, 0xFF);
         garbage[700] = 0x12;
         return fixtures::Concatenate({Bytes(plain.begin(), plain.begin() + cut), garbage,
                                       Bytes(plain.begin() + cut, plain.end())});
     },
     0},
    {"TruncatedLastFrame", [](const Bytes& plain) { return Bytes(plain.begin(), plain.end() - 10); }, -1},
    {"TrailingId3v1Tag",
     [](const Bytes& plain) {
         Bytes tag(128, 0x20);
         // The 128-byte trailer starts with "TAG" and must not count as a frame.
         std::copy_n("TAG", 3, tag.begin());
         return fixtures::Concatenate({plain, tag});
     },
     0},
    {"EndsExactlyOnAReadBoundary",
     [](const Bytes& plain) {
         // A tag in front sized so that the file is a whole number of 4096-byte reads.
         const std::size_t padding = 4096 - (plain.size() + 10) % 4096 + 4096;
         return fixtures::Concatenate({fixtures::MakeId3v2Tag(Bytes(padding, 0)), plain});
     },
     0},
};

class Mp3DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Mp3DamageTest, OpensWithTheFramesItHolds) {
    const Bytes plain = fixtures::ReadAudioFixture("tones-44k-stereo-128k.mp3");
    const std::unique_ptr<Mp3Source> reference = OpenMp3Bytes(plain);
    ASSERT_NE(reference, nullptr);
    const Bytes damaged = GetParam().make(plain);
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(damaged);
    if (!GetParam().opens) {
        EXPECT_EQ(source, nullptr);
        return;
    }
    ASSERT_NE(source, nullptr);
    // The frame count of an opened file is compared with the plain file's count plus the case's
    // change.
    EXPECT_EQ(static_cast<int>(source->FrameCount()),
              static_cast<int>(reference->FrameCount()) + GetParam().frameChange);
    const std::vector<std::int16_t> expected = ReadAll(*reference).samples;
    const std::vector<std::int16_t> got = ReadAll(*source).samples;
    EXPECT_EQ(got.size(), static_cast<std::size_t>(source->FrameCount()) * 1152 * 2);
    // The damaged file's samples must equal a prefix of the plain file's samples, 1152 × 2 values
    // per frame.
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3DamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mp3Source, RandomBytesNeverCrashTheReader) {
    // Seed 7 makes every round the same. About one byte in four is 0xFF, so false frame starts are
    // common.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        Bytes bytes(8192);
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0xFF : random());
        const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(bytes);
        if (source == nullptr) continue;
        const Decoding all = ReadAll(*source);
        // Random data that opens must still deliver at least one block and end exactly at its
        // reported duration.
        ASSERT_FALSE(all.blocks.empty());
        EXPECT_EQ(all.blocks.back().endMs, source->DurationMs());
    }
}

// Frames of every layer: silent frames of the header's size decode to silence.
struct LayerCase {
    const char* name;
    std::array<std::uint8_t, 4> header;
    std::size_t frameBytes;
    std::uint32_t sampleRate;
    std::uint32_t durationMs;  // of 50 frames
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

// The durations follow from 50 frames. For example, 50 × 384 / 44100 s is 435 ms, and 50 × 576 /
// 12000 s is 2400 ms.
const LayerCase kLayers[] = {
    {"LayerIMpeg1At44k", {0xFF, 0xFF, 0x40, 0x00}, 136, 44100, 435},    // 384 samples a frame
    {"LayerIIMpeg1At48kMono", {0xFF, 0xFD, 0xA4, 0xC0}, 576, 48000, 1200},
    {"LayerIIMpeg2At24k", {0xFF, 0xF5, 0x84, 0x00}, 384, 24000, 2400},
    {"LayerIIIMpeg25At12kMono", {0xFF, 0xE3, 0x24, 0xC0}, 96, 12000, 2400},  // 576 samples a frame
};

class Mp3LayerTest : public ::testing::TestWithParam<LayerCase> {};

// Frames of the header's size filled with silence must open, report the rate and duration, and
// decode to zeros throughout.
TEST_P(Mp3LayerTest, DecodesSilenceForTheFramesTime) {
    const LayerCase& c = GetParam();
    constexpr std::size_t kFrames = 50;
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(fixtures::MakeSilentFrames(c.header, c.frameBytes, kFrames));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->FrameCount(), kFrames);
    EXPECT_EQ(source->SampleRate(), c.sampleRate);
    EXPECT_EQ(source->DurationMs(), c.durationMs);
    const Decoding all = ReadAll(*source);
    EXPECT_EQ(all.blocks.back().endMs, c.durationMs);
    EXPECT_TRUE(std::all_of(all.samples.begin(), all.samples.end(), [](std::int16_t s) { return s == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Layers, Mp3LayerTest, ::testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.name); });

// MPEG-2 layer III, 8 kbit/s at 24 kHz, mono: the smallest frames there are.
constexpr std::array<std::uint8_t, 4> kTinyFrameHeader = {0xFF, 0xF3, 0x14, 0xC0};
constexpr std::size_t kTinyFrameBytes = 24;
// Each frame lasts 576 / 24000 s, which is 24 ms.
constexpr std::uint32_t kTinyFrameSamples = 576;

TEST(Mp3Source, FrameTableOfTheSmallestFramesTakesAtMostOnePercentOfTheFile) {
    // 65536 frames of 24 bytes make 1572864 bytes, so the table may take at most 15728 bytes.
    constexpr std::size_t kFrames = 1 << 16;
    const Bytes bytes = fixtures::MakeSilentFrames(kTinyFrameHeader, kTinyFrameBytes, kFrames);
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(bytes);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->FrameCount(), kFrames);
    EXPECT_GT(source->FrameTableBytes(), 0u);
    EXPECT_LE(source->FrameTableBytes(), bytes.size() / 100);
    // Positions near the end are still exact.
    const std::uint32_t target = source->DurationMs() - 7;
    EXPECT_EQ(source->Seek(target), target);
    const Decoding rest = ReadAll(*source);
    ASSERT_FALSE(rest.blocks.empty());
    EXPECT_EQ(rest.blocks.front().startMs, target);
    // The samples left after the seek are the total 65536 × 576 less those before the target.
    EXPECT_EQ(rest.samples.size() / 2, kFrames * kTinyFrameSamples - MillisecondsToSamples(target, 24000));
}

// The duration of a prefix counts the frames wholly inside it, on both sides
// of the table's marks.
TEST(Mp3Source, DurationOfTheFirstBytesCountsTheWholeFramesInThem) {
    constexpr std::size_t kFrames = 600;
    const std::unique_ptr<Mp3Source> source =
        OpenMp3Bytes(fixtures::MakeSilentFrames(kTinyFrameHeader, kTinyFrameBytes, kFrames));
    ASSERT_NE(source, nullptr);
    for (std::uint64_t frames = 1; frames <= kFrames; ++frames) {
        SCOPED_TRACE(frames);
        const std::uint64_t end = frames * kTinyFrameBytes;
        ASSERT_EQ(source->GetDuration(end), SamplesToMilliseconds(frames * kTinyFrameSamples, 24000));
        ASSERT_EQ(source->GetDuration(end - 1), SamplesToMilliseconds((frames - 1) * kTinyFrameSamples, 24000));
    }
}

// A file of one frame opens; a frame that ends exactly at the end of the
// data counts, one that ends a byte beyond it does not.
struct FrameEndCase {
    const char* name;
    std::size_t frames;
    std::size_t cut;  // bytes cut from the end
    std::uint64_t counted;
};

void PrintTo(const FrameEndCase& c, std::ostream* out) { *out << c.name; }

// Each case lists frames written, bytes cut from the end, and frames expected. A count of 0 means
// the file must not open.
const FrameEndCase kFrameEnds[] = {
    {"OneFrame", 1, 0, 1},
    {"OneFrameCut", 1, 1, 0},
    {"LastFrameEndsAtTheEnd", 5, 0, 5},
    {"LastFrameOneByteShort", 5, 1, 4},
};

class Mp3FrameEndTest : public ::testing::TestWithParam<FrameEndCase> {};

TEST_P(Mp3FrameEndTest, CountsTheFramesThatEndInsideTheData) {
    const FrameEndCase& c = GetParam();
    Bytes bytes = fixtures::MakeSilentFrames(kTinyFrameHeader, kTinyFrameBytes, c.frames);
    bytes.resize(bytes.size() - c.cut);
    const std::unique_ptr<Mp3Source> source = OpenMp3Bytes(bytes);
    if (c.counted == 0) {
        EXPECT_EQ(source, nullptr);
        return;
    }
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->FrameCount(), c.counted);
    // Only whole frames are decoded, 576 samples each.
    EXPECT_EQ(ReadAll(*source).samples.size() / 2, c.counted * kTinyFrameSamples);
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3FrameEndTest, ::testing::ValuesIn(kFrameEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
