// The listening screen's recording with the program's own recorder on the
// headless capture device: record, stop, hear the sentence and then one's
// own voice, record again, and leave or close while recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "audio/voice_recorder.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "library/open_courseware.h"
#include "screens/listening/listening_playback.h"
#include "tests/screens/listening_rig.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
namespace command = listening_command;
using testing::ListeningRig;
using testing::PlayedRange;
using testing::SecondSentences;

// Bytes i*13+1, wrapping at 256, so the tail of what the wave out played can be matched against
// the voice byte for byte.
std::vector<std::uint8_t> RecordedVoice(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    return bytes;
}

class ListeningWithRecorderTest : public ::testing::Test {
protected:
    ListeningWithRecorderTest() : rig(SecondSentences(4)) {}

    RecorderState State() { return rig.state().recorder; }
    // The file the recorder writes in the device's data folder. Each test checks whether it
    // exists.
    fs::path RecordingPath() { return rig.device.DataFolder() / "qel_rec.wav"; }
    // Delivers the voice in recorder-buffer chunks, and the last chunk may be shorter. The screen
    // handles each chunk's posted events before the next chunk comes.
    void Speak(const std::vector<std::uint8_t>& voice) {
        for (std::size_t at = 0; at < voice.size(); at += kRecorderBufferBytes) {
            const std::size_t n = std::min(kRecorderBufferBytes, voice.size() - at);
            rig.device.host.waveIn->Deliver({voice.data() + at, n});
            rig.device.host.PumpPosted();
        }
    }

    ListeningRig rig;
};

TEST_F(ListeningWithRecorderTest, RecordsThenPlaysTheSentenceThenTheLearnersVoice) {
    rig.Command(command::kRecord);
    ASSERT_EQ(State(), RecorderState::Recording);
    EXPECT_TRUE(fs::exists(RecordingPath()));
    const std::vector<std::uint8_t> voice = RecordedVoice(10000);
    Speak(voice);
    EXPECT_EQ(rig.state().shownSeconds, 1u);  // one stored buffer: 1024 ms
    rig.ClearPlayed();

    // Play while recording stops the recording and first plays the sentence, closed at its own end
    // of 1000.
    rig.Command(command::kPlayStop);
    EXPECT_EQ(State(), RecorderState::PlayingSentence);
    EXPECT_EQ(rig.Played(), (std::vector<PlayedRange>{{0, 1000}}));
    headless::NullWaveOut& out = *rig.device.host.waveOut;
    rig.PlayOut();  // the sentence, then the recording, each to its end
    EXPECT_EQ(State(), RecorderState::Recorded);
    const std::vector<std::uint8_t> played = out.Played();
    ASSERT_GE(played.size(), voice.size());
    // The last voice.size() bytes written to the wave out must equal the voice, so the recording
    // plays back exactly as captured.
    EXPECT_EQ(std::vector<std::uint8_t>(played.end() - static_cast<std::ptrdiff_t>(voice.size()), played.end()),
              voice);
    // The wave out was last opened in the recording's format, not the course audio's.
    EXPECT_EQ(out.Formats().back(), RecordingFormat());

    rig.Command(command::kPlayStop);  // and again: the sentence first
    EXPECT_EQ(State(), RecorderState::PlayingSentence);
    rig.PlayOut();
    EXPECT_EQ(State(), RecorderState::Recorded);
    // A normal record and play cycle shows no message box.
    EXPECT_TRUE(rig.device.host.boxes.empty());
}

TEST_F(ListeningWithRecorderTest, RecordingAgainStartsAFreshFile) {
    rig.Command(command::kRecord);
    Speak(RecordedVoice(9000));
    rig.Command(command::kPlayStop);
    // Recording again makes a second recorder, id 2, and cuts the file back to its header.
    rig.Command(command::kRecordAgain);
    ASSERT_EQ(State(), RecorderState::Recording);
    ASSERT_TRUE(rig.ctx().recorder);
    EXPECT_EQ(rig.ctx().recorder->Id(), 2u);
    EXPECT_EQ(fs::file_size(RecordingPath()), kRecordingHeaderBytes);
    // Stopping a recording that holds only a header drops back to None, shows the no-data box and
    // deletes the file.
    rig.Command(command::kPlayStop);  // nothing said this time
    EXPECT_EQ(State(), RecorderState::None);
    EXPECT_EQ(rig.device.host.boxes.back().request.text, u"无录音数据，请重新录音！");
    EXPECT_FALSE(fs::exists(RecordingPath()));
}

// Covers three ways out of recording: another command, the courseware closing, and a switch to the
// home screen. Each must drop the recorder and its file.
TEST_F(ListeningWithRecorderTest, LeavingOrClosingWhileRecordingDeletesTheRecording) {
    rig.Command(command::kRecord);
    Speak(RecordedVoice(3000));
    rig.Command(command::kContent);  // any other command leaves recording
    EXPECT_EQ(State(), RecorderState::None);
    EXPECT_FALSE(rig.ctx().recorder);
    EXPECT_FALSE(fs::exists(RecordingPath()));
    // After leaving recording, playback of the course goes on.
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);

    rig.Command(command::kRecord);
    Speak(RecordedVoice(3000));
    rig.ctx().handlers.coursewareChanged(rig.ctx(), 0);  // the courseware closes
    EXPECT_EQ(State(), RecorderState::None);
    EXPECT_FALSE(rig.ctx().recorder);
    EXPECT_FALSE(fs::exists(RecordingPath()));

    // The courseware closed in the step above, so it is reopened before the third way out.
    ASSERT_EQ(OpenCoursewarePath(rig.ctx(), rig.path), OpenCoursewareStatus::Opened);

    rig.Command(command::kRecord);
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    EXPECT_FALSE(rig.ctx().recorder);
    EXPECT_FALSE(fs::exists(RecordingPath()));
}

TEST(ListeningWithoutCaptureDeviceTest, SaysRecordingCannotStartAndPlaysOn) {
    ListeningRig rig(SecondSentences(4));
    // With no capture device, starting a recording must fail.
    rig.device.host.waveInOptions.noDevice = true;
    rig.Command(command::kRecord);
    EXPECT_EQ(rig.state().recorder, RecorderState::None);
    ASSERT_EQ(rig.device.host.boxes.size(), 1u);
    EXPECT_EQ(rig.device.host.boxes[0].request.text, u"启动录音失败！");
    // The failed start leaves no file behind.
    EXPECT_FALSE(fs::exists(rig.device.DataFolder() / "qel_rec.wav"));
    rig.Command(command::kPlayStop);
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    rig.Buffers(15);  // 1.5 s: the screen follows into the second sentence
    EXPECT_EQ(rig.Sentence(), 1u);
}

}  // namespace
}  // namespace vane
