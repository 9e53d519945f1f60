/*
 * Checks DescribeAudioFile against what the MP3 decoder itself reports, against a WAV file written
 * field by field, and against bytes that are neither kind.
 */
#include "audio/audio_file_info.h"

#include <gtest/gtest.h>

#include "tests/audio/audio_test_support.h"
#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

// Wraps bytes as a file handle, the form DescribeAudioFile takes.
FileHandle InMemory(fixtures::Bytes bytes) { return std::make_unique<fixtures::MemoryFile>(std::move(bytes)); }

TEST(AudioFileInfo, Mp3FileAsTheProgramDecodesIt) {
    const fixtures::Bytes bytes = fixtures::ReadAudioFixture("tones-44k-mono-vbr.mp3");
    const std::unique_ptr<Mp3Source> source = testing::OpenMp3Bytes(bytes);
    ASSERT_NE(source, nullptr);
    const std::optional<AudioFileInfo> info = DescribeAudioFile(InMemory(bytes));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, AudioFileKind::Mpeg);
    // A mono source is still reported as 16-bit stereo output at its own rate.
    EXPECT_EQ(info->outputChannels, 2);
    EXPECT_EQ(info->outputBitsPerSample, 16);
    EXPECT_EQ(info->outputSampleRate, 44100u);
    EXPECT_EQ(info->sampleRate, 44100u);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->frames, source->FrameCount());
    EXPECT_EQ(info->durationMs, source->DurationMs());
    // A block holds 256 stereo samples; every 100th block's start is listed.
    const std::size_t blocks = (source->FrameCount() * 1152 + 255) / 256;
    ASSERT_EQ(info->blockPositionsMs.size(), (blocks + 99) / 100);
    for (std::size_t i = 0; i < info->blockPositionsMs.size(); ++i)
        EXPECT_EQ(info->blockPositionsMs[i], SamplesToMilliseconds(i * 100 * 256, 44100)) << i;
}

TEST(AudioFileInfo, WavFileByItsFormat) {
    const std::optional<AudioFileInfo> info =
        DescribeAudioFile(InMemory(fixtures::MakeWav(1, 8000, 8, fixtures::Bytes(120000, 128), 18)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, AudioFileKind::Wave);
    EXPECT_EQ(info->outputChannels, 1);
    EXPECT_EQ(info->outputBitsPerSample, 8);
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->frames, 120000u);
    EXPECT_EQ(info->durationMs, 15000u);
    EXPECT_EQ(info->blockPositionsMs, (std::vector<std::uint32_t>{0, 12800}));
}

TEST(AudioFileInfo, FileOfNeitherKind) {
    // 3000 spaces, a bare "RIFF" tag and a null handle all give no description.
    EXPECT_FALSE(DescribeAudioFile(InMemory(fixtures::Bytes(3000, 0x20))));
    EXPECT_FALSE(DescribeAudioFile(InMemory(fixtures::Bytes{'R', 'I', 'F', 'F'})));
    EXPECT_FALSE(DescribeAudioFile(nullptr));
}

}  // namespace
}  // namespace vane
