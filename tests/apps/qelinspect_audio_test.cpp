// qelinspect --audio: the reading of the program's own sources, checked
// against libmpg123 decoding the same file on its own.
#include <gtest/gtest.h>

#include <string>

#include "audio/sample_time.h"
#include "tests/apps/run_qelinspect.h"
#include "tests/audio/audio_test_support.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"

namespace vane {
namespace {

using testing::CommandRun;
using testing::Inspect;
using testing::Quoted;


// Quoted so that the path can be pasted into the command string handed to Inspect.
std::string FixturePath(const char* name) { return Quoted(std::filesystem::path(VANE_AUDIO_FIXTURES) / name); }

// What qelinspect must report for one fixture: its sample rate, channel count and the samples in
// each MPEG frame, used to derive the expected frame count.
struct AudioCase {
    const char* name;
    const char* file;
    std::uint32_t sampleRate;
    int channels;
    std::uint32_t samplesPerFrame;
};

class QelinspectAudioJsonTest : public ::testing::TestWithParam<AudioCase> {};

TEST_P(QelinspectAudioJsonTest, AgreesWithAnotherDecodersReadingOfTheFile) {
    const AudioCase& c = GetParam();
    // The reference decoder's output sets every expected number, so the test holds for whatever
    // the fixture contains.
    const std::vector<std::int16_t> reference =
        testing::ReferenceDecoding(fixtures::ReadAudioFixture(c.file), c.sampleRate);
    ASSERT_FALSE(reference.empty());
    // The reference holds interleaved stereo values even for the mono fixture, matching the
    // "decodes to 16-bit stereo" line checked below, so two values make one sample frame.
    const std::uint64_t samples = reference.size() / 2;
    // Blocks of 1024 bytes: 256 stereo samples each; every 100th is listed.
    std::string positions;
    for (std::uint64_t sample = 0; sample < samples; sample += 100 * 256)
        positions += (positions.empty() ? "" : ",") + std::to_string(SamplesToMilliseconds(sample, c.sampleRate));

    const CommandRun run = Inspect("--json --audio " + FixturePath(c.file));

    EXPECT_EQ(run.status, 0);
    // The whole output must match, including the trailing newline. The frame count is an integer
    // division, e.g. the 8 kHz fixture's sample frames divided by 576.
    EXPECT_EQ(run.out, "{\"sample_rate\":" + std::to_string(c.sampleRate) +
                           ",\"channels\":" + std::to_string(c.channels) +
                           ",\"duration_ms\":" + std::to_string(SamplesToMilliseconds(samples, c.sampleRate)) +
                           ",\"frames\":" + std::to_string(samples / c.samplesPerFrame) +
                           ",\"block_positions_ms\":[" + positions + "]}\n");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, QelinspectAudioJsonTest,
                         ::testing::Values(AudioCase{"Mpeg1Stereo44k", "tones-44k-stereo-128k.mp3", 44100, 2, 1152},
                                           AudioCase{"Mpeg25Mono8k", "tones-8k-mono-8k.mp3", 8000, 1, 576}),
                         [](const auto& info) { return std::string(info.param.name); });

// MP3 is reported as decoding to 16-bit stereo while the file itself has one channel. The WAV's
// 8000 one-byte samples at 8000 Hz are reported as they are stored: 8000 sample frames and 1000
// ms.
TEST(QelinspectAudio, TextNamesTheDecodedFormatBesideTheFilesOwn) {
    testing::TempFolder temp;
    // One second of 8-bit mono at 8 kHz: WAV plays as stored.
    testing::WriteHostFile(temp.Path() / "voice.wav", fixtures::MakeWav(1, 8000, 8, fixtures::Bytes(8000, 128)));
    const std::string wav = Quoted(temp.Path() / "voice.wav");

    const CommandRun mp3Run = Inspect("--audio " + FixturePath("tones-8k-mono-8k.mp3"));
    EXPECT_EQ(mp3Run.status, 0);
    EXPECT_NE(mp3Run.out.find(": MPEG audio\n  decodes to   16-bit stereo PCM at 8000 Hz\n"
                              "  sample rate  8000 Hz\n  channels     1\n"),
              std::string::npos)
        << mp3Run.out;

    const CommandRun wavText = Inspect("--audio " + wav);
    EXPECT_EQ(wavText.status, 0);
    // The text begins with the path unquoted, exactly as the filesystem path prints it.
    EXPECT_EQ(wavText.out, (temp.Path() / "voice.wav").string() +
                               ": WAV audio\n  decodes to   8-bit mono PCM at 8000 Hz\n"
                               "  sample rate  8000 Hz\n  channels     1\n  duration     1000 ms\n"
                               "  frames       8000 sample frames\n");
}

// A file that isn't audio and a file that doesn't exist both exit 1 with nothing on standard
// output. Every form of misuse exits 2.
TEST(QelinspectAudio, ExitsOneForWhatItCannotReadAndTwoOnMisuse) {
    testing::TempFolder temp;
    testing::WriteHostFile(temp.Path() / "notes.txt", fixtures::Bytes(5000, 'x'));
    const std::string text = Quoted(temp.Path() / "notes.txt");
    const std::string mp3 = FixturePath("tones-8k-mono-8k.mp3");

    for (const std::string& arguments : {"--audio " + text, "--json --audio " + Quoted(temp.Path() / "gone.mp3")}) {
        const CommandRun run = Inspect(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
    // --audio takes exactly one file.
    for (const std::string& arguments : {std::string("--audio"), "--audio --package " + mp3, "--audio " + mp3 + " " + mp3,
                                         "--audio " + mp3 + " --audio " + mp3})
        EXPECT_EQ(Inspect(arguments).status, 2) << arguments;
}

}  // namespace
}  // namespace vane
