// The listening screen's commands beyond the sentence flow: recording, the
// chapter list, A-B, notes, an empty course, audio that ends early, the
// stored settings and the position kept across closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/playback.h"
#include "audio/recorder.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "library/open_courseware.h"
#include "profiles/listening_geometry.h"
#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "tests/screens/listening_rig.h"
#include "tests/tools/demo_tree.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

using testing::ListeningRig;
using testing::ListeningRigOptions;
using testing::PlayedRange;
using testing::SecondSentences;
namespace command = listening_command;

// End of a played range that runs on to the audio's end, as the last sentence's does below.
constexpr std::uint32_t kToTheEnd = 0xFFFFFFFF;

// Collects the text of every message box the host was asked to show, in the order they were shown.
std::vector<std::u16string> BoxTexts(ListeningRig& rig) {
    std::vector<std::u16string> texts;
    for (const auto& box : rig.device.host.boxes) texts.push_back(box.request.text);
    return texts;
}

// A recorder that records nothing but keeps what it was asked.
struct FakeRecorder {
    // canRecord is what the create call returns, and hasData is what the open call returns.
    bool canRecord = true;
    bool hasData = true;
    // Each call to the fake records its name here, in the order it was made.
    std::vector<std::string> calls;
};
// The ops are plain functions with nothing passed to them, so they reach the test's FakeRecorder
// through this pointer. The fixture sets it for its lifetime.
FakeRecorder* recorder = nullptr;

bool FakeCreate(AppContext&) {
    recorder->calls.push_back("create");
    return recorder->canRecord;
}
void FakeStop(AppContext&) { recorder->calls.push_back("stop"); }
bool FakeOpen(AppContext&) {
    recorder->calls.push_back("open");
    return recorder->hasData;
}
void FakePlay(AppContext&, bool start) { recorder->calls.push_back(start ? "play" : "stop play"); }
void FakeDestroy(AppContext&) { recorder->calls.push_back("destroy"); }

// Installed through ctx.voiceRecorder, so every recorder call the screen makes lands in the log
// above.
constexpr VoiceRecorderOps kFakeOps{FakeCreate, FakeStop, FakeOpen, FakePlay, FakeDestroy};

class ListeningRecordingTest : public ::testing::Test {
protected:
    // fake is declared before rig, so it is built first and destroyed after rig; the pointer is
    // set before any recorder call can occur.
    ListeningRecordingTest() : rig(SecondSentences(4)) {
        recorder = &fake;
        rig.ctx().voiceRecorder = &kFakeOps;
    }
    ~ListeningRecordingTest() override {
        // The window is torn down while the pointer still holds the fake, so calls made during
        // teardown are still logged.
        TearDownMainWindow(rig.ctx());
        recorder = nullptr;
    }

    RecorderState State() { return rig.state().recorder; }
    void RecordingEnds() {
        // Sends the end of the recording's playback, tagged with the player's current generation
        // so that it matches the running play.
        DispatchAudioEvent(rig.ctx(), AudioEvent::End, 0, rig.ctx().globalPlayer->Generation());
    }

    FakeRecorder fake;
    ListeningRig rig;
};

TEST_F(ListeningRecordingTest, RecordsThenPlaysTheSentenceThenTheRecordingThenWaits) {
    rig.Command(command::kRecord);
    EXPECT_EQ(State(), RecorderState::Recording);
    // While recording, Look Up is disabled.
    EXPECT_EQ(rig.ctx().lookUpState, command_state::kDisabled);
    rig.ClearPlayed();

    rig.Command(command::kPlayStop);  // stop recording: the comparison starts with the sentence
    EXPECT_EQ(State(), RecorderState::PlayingSentence);
    // Sentence 0 spans 0 to 1000 ms, and only that range plays before the recording.
    EXPECT_EQ(rig.Played(), (std::vector<PlayedRange>{{0, 1000}}));
    rig.PlayOut();  // the sentence ends, the recording follows
    EXPECT_EQ(State(), RecorderState::PlayingRecording);
    RecordingEnds();
    EXPECT_EQ(State(), RecorderState::Recorded);
    // The full sequence: create on Record, stop and open on Play/Stop, play for the recording, and
    // "stop play" at its end.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"create", "stop", "open", "play", "stop play"}));
    EXPECT_EQ(rig.Sentence(), 0u);  // the sentence's end in recording mode does not move on
}

TEST_F(ListeningRecordingTest, TheRecordingBarTakesTheToolbarsPlace) {
    const ListeningGeometry& g = ListeningGeometryOf(ProfileId::Vga);
    const int x = g.recordingFrame.left;
    const int y = g.recordingFrame.top + 10;
    // Before recording, the point 10 pixels below the recording frame's top-left corner is not the
    // frame's colour.
    EXPECT_NE(rig.PixelAfterPaint(x, y), 0x5B8EB8u);
    rig.Command(command::kRecord);
    EXPECT_EQ(rig.PixelAfterPaint(x, y), 0x5B8EB8u);  // its frame
}

TEST_F(ListeningRecordingTest, RecordAgainAndLeavingReplayTheSentenceExceptForPause) {
    rig.Command(command::kRecord);
    rig.Command(command::kPlayStop);
    rig.Command(command::kRecordAgain);  // record again
    EXPECT_EQ(State(), RecorderState::Recording);
    // The command reports kHandled even though it changes nothing.
    EXPECT_EQ(rig.Command(command::kRecordAgain), kHandled);  // ignored while recording
    EXPECT_EQ(State(), RecorderState::Recording);
    rig.ClearPlayed();

    rig.Command(cmd::kPause);
    EXPECT_EQ(State(), RecorderState::None);
    // Pause leaves recording mode and queues everything from the sentence's start to the audio's
    // end.
    EXPECT_EQ(rig.Played(), (std::vector<PlayedRange>{{0, kToTheEnd}}));
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Stopped);  // queued, not started

    rig.Command(command::kRecord);
    rig.Command(command::kContent);  // any other command leaves and plays the sentence
    EXPECT_EQ(State(), RecorderState::None);
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    EXPECT_EQ(rig.ctx().lookUpState, command_state::kDisabled);  // no dictionary configured
}

TEST_F(ListeningRecordingTest, ARecorderThatCannotStartOrRecordedNothingIsReported) {
    fake.canRecord = false;
    // The first attempt fails at create and the second at open; each failure shows one box, in the
    // order asserted below.
    rig.Command(command::kRecord);
    EXPECT_EQ(State(), RecorderState::None);
    fake.canRecord = true;
    fake.hasData = false;
    rig.Command(command::kRecord);
    rig.Command(command::kPlayStop);
    EXPECT_EQ(State(), RecorderState::None);
    EXPECT_EQ(BoxTexts(rig), (std::vector<std::u16string>{u"启动录音失败！", u"无录音数据，请重新录音！"}));
}

TEST_F(ListeningRecordingTest, ClosingTheCoursewareWhileRecordingEndsTheRecording) {
    rig.Command(command::kRecord);
    // Going home while recording: the last recorder call must be destroy.
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    EXPECT_EQ(rig.ctx().screenMode, kHomeScreen);
    EXPECT_EQ(fake.calls.back(), "destroy");
}

TEST(ListeningScreenTest, ACourseWithoutSentencesShowsEmptyWithPlaybackOff) {
    // An empty plan, so the course has no sentences.
    ListeningRig rig(qelgen::ListenCoursePlan{});
    ASSERT_TRUE(rig.ctx().listening);
    EXPECT_EQ(rig.Toolbar(), PlaybackState::None);
    // None of these commands, nor the ticks after them, starts any playback.
    for (const CommandId id : {command::kPlayStop, command::kRepeatOne, command::kPrevious, command::kNext,
                               command::kAB, listening_cmd::kFromStart, command::kNextSentence})
        rig.Command(id);
    rig.Ticks(4);
    EXPECT_TRUE(rig.Played().empty());
    EXPECT_EQ(rig.PixelAfterPaint(240, 150), 0xFFFFFFu);  // the sentence view, empty
}

// While playing, every audio event moves the time and the spoken part of
// the timed words along, not only progress events: here a resume at 1.5 s.
TEST(ListeningScreenTest, EveryAudioEventWhilePlayingMovesTheTimeAndTheHighlight) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    // Sentence 1 starts at 2.5 s, so a 1500 ms position still lies in sentence 0.
    course.sentences[1].startTenths = 25;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.sentences[0].timedWords = {{0, 8, 2000, 0}};
    ListeningRig rig(course);
    ASSERT_EQ(rig.Toolbar(), PlaybackState::Playing);
    ASSERT_EQ(rig.state().shownSeconds, 0u);
    ASSERT_FALSE(rig.views().runs.lines.empty());
    ASSERT_EQ(rig.views().runs.lines[0].highlight, 0);
    rig.ctx().repaintFlags = 0;
    // A resume reported at 1500 ms: the shown time becomes 1500 / 1000 = 1 whole second, and the
    // highlight moves past 0.
    DispatchAudioEvent(rig.ctx(), AudioEvent::Resumed, 1500, rig.ctx().globalPlayer->Generation());
    EXPECT_EQ(rig.state().shownSeconds, 1u);
    EXPECT_GT(rig.views().runs.lines[0].highlight, 0);
    EXPECT_TRUE(rig.ctx().repaintFlags & 4);
}

// An end that plays the sentence again leaves the time and the highlight to
// the new play: the end's position is of the play before.
TEST(ListeningScreenTest, AnEndThatRepeatsTheSentenceDoesNotMoveTheTime) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.sentences[1].startTenths = 25;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.sentences[0].timedWords = {{0, 8, 2000, 0}};
    ListeningRigOptions options;
    // One repeat, so the end of sentence 0 plays it again instead of moving on.
    options.repeats = 1;
    ListeningRig rig(course, options);
    ASSERT_EQ(rig.Toolbar(), PlaybackState::Playing);
    // The end reports 2500 ms from the previous play. Neither the shown time nor the highlight
    // takes it up.
    DispatchAudioEvent(rig.ctx(), AudioEvent::End, 2500, rig.ctx().globalPlayer->Generation());
    ASSERT_EQ(rig.Toolbar(), PlaybackState::Playing);  // the repeat
    EXPECT_EQ(rig.Sentence(), 0u);
    EXPECT_EQ(rig.state().shownSeconds, 0u);
    EXPECT_EQ(rig.views().runs.lines[0].highlight, 0);
}

TEST(ListeningScreenTest, ASentenceBeyondTheAudioStopsUnderRepeatOne) {
    ListeningRigOptions options;
    // The audio lasts 1500 ms, and sentence 2 starts at 2000 ms, past the audio's end.
    options.audioMs = 1500;
    qelgen::ListenCoursePlan course = SecondSentences(4);
    course.currentSentence = 2;
    ListeningRig rig(course, options);
    rig.Command(command::kRepeatOne);
    rig.Ticks(3);
    EXPECT_EQ(rig.Toolbar(), PlaybackState::Stopped);
    // First the play from 2000 ms to the end, then Repeat One's play of 2000 to 3000 ms. The
    // screen then stops and stays on sentence 2.
    EXPECT_EQ(rig.Played(), (std::vector<PlayedRange>{{2000, kToTheEnd}, {2000, 3000}}));
    EXPECT_EQ(rig.Sentence(), 2u);
}

TEST(ListeningScreenTest, SteppingOutOfTheLoopTurnsABOffAndItsButtonWithIt) {
    ListeningRig rig(SecondSentences(4));
    rig.Command(command::kAB);
    // The A-B button shows 1 after the A mark, 2 during the loop and 0 when A-B is off.
    EXPECT_EQ(rig.state().toolbar[listening_button::kAB], 1);
    rig.Command(command::kNext);
    rig.Command(command::kAB);
    EXPECT_EQ(rig.state().ab, ABState::Loop);
    EXPECT_EQ(rig.state().toolbar[listening_button::kAB], 2);
    // Moving to another sentence leaves the loop, and the button goes back to 0.
    rig.Command(command::kNext);
    EXPECT_EQ(rig.state().ab, ABState::Off);
    EXPECT_EQ(rig.state().toolbar[listening_button::kAB], 0);
}

// A-B pressed twice on one sentence marks no loop: the mark is cancelled.
TEST(ListeningScreenTest, ABPressedTwiceOnOneSentenceCancels) {
    ListeningRig rig(SecondSentences(4));
    rig.Command(command::kAB);
    EXPECT_EQ(rig.state().ab, ABState::AMarked);
    // Pressing A-B a second time on the sentence that holds the A mark cancels the mark.
    rig.Command(command::kAB);
    EXPECT_EQ(rig.state().ab, ABState::Off);
    EXPECT_EQ(rig.state().toolbar[listening_button::kAB], 0);
}

TEST(ListeningScreenTest, TheChapterListGoesToTheChosenChapter) {
    ListeningRig rig(SecondSentences(6));
    MenuItemStates items;
    rig.ctx().handlers.menuItems(rig.ctx(), items);
    // Entry 6 of the menu is the chapter list.
    EXPECT_EQ(items.items[6].id, listening_cmd::kChapters);
    EXPECT_EQ(items.items[6].state, command_state::kEnabled);
    rig.Command(listening_cmd::kChapters);
    ASSERT_TRUE(rig.ctx().selectionPopup);
    // With six sentences, the list shows two chapter rows.
    EXPECT_EQ(rig.ctx().selectionPopup->rowCount, 2);
    // Painting between the steps lets the popup lay itself out before the key moves its cursor.
    rig.PixelAfterPaint(0, 0);
    UiEvent down;
    down.kind = UiEventKind::KeyDown;
    down.a = vk::Down;
    rig.device.host.Deliver(down);
    rig.PixelAfterPaint(0, 0);
    rig.Command(cmd::kPopupSelect);
    EXPECT_FALSE(rig.ctx().selectionPopup);
    // The second chapter begins at sentence 3, and it starts playing.
    EXPECT_EQ(rig.Sentence(), 3u);
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
}

TEST(ListeningScreenTest, OneChapterOffersNoChapterList) {
    ListeningRig rig(SecondSentences(1));
    MenuItemStates items;
    rig.ctx().handlers.menuItems(rig.ctx(), items);
    // With a single sentence, the chapter entry is disabled and the command opens nothing.
    EXPECT_EQ(items.items[6].state, command_state::kDisabled);
    rig.Command(listening_cmd::kChapters);
    EXPECT_FALSE(rig.ctx().selectionPopup);
}

TEST(ListeningScreenTest, NotesOpenAndCloseWhilePlaying) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.sentences[0].notes = {u"note: 注释"};
    ListeningRig rig(course);
    ASSERT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    rig.Command(command::kNotes);
    EXPECT_TRUE(rig.state().display & listening_display::kNotes);
    // Opening the notes stops playback.
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Stopped);
    rig.Command(command::kPlayStop);
    // After Play/Stop, one Notes press still leaves the notes shown; the next press hides them.
    rig.Command(command::kNotes);
    EXPECT_TRUE(rig.state().display & listening_display::kNotes);
    rig.Command(command::kNotes);
    EXPECT_FALSE(rig.state().display & listening_display::kNotes);
}

TEST(ListeningScreenTest, LookUpMarksTheWordsOfTheCursorLineAndStopsThenUndoes) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.sentences[0].text = u"Good morning, Anna.";
    ListeningRig rig(course);
    // Look Up is enabled by hand, since the rig configures no dictionary.
    rig.ctx().lookUpState = command_state::kEnabled;  // as with a dictionary
    ASSERT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    rig.Command(cmd::kLookUp);
    EXPECT_TRUE(rig.views().wordMarked);
    // "Good morning, Anna." is marked as three words, and marking them stops playback.
    EXPECT_EQ(rig.views().spans.wordCount, 3);
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Stopped);
    UiEvent right;
    right.kind = UiEventKind::KeyDown;
    right.a = vk::Right;
    // Right moves the selection from word 0 to word 1. A second Look Up removes the marks.
    rig.device.host.Deliver(right);
    EXPECT_EQ(rig.views().spans.selected, 1);
    rig.Command(cmd::kLookUp);
    EXPECT_FALSE(rig.views().wordMarked);
}

TEST(ListeningScreenTest, PictureCommandWithoutAPictureChangesNothing) {
    ListeningRig rig(SecondSentences(2));
    // Without a picture, the display flags stay exactly as they were.
    const std::uint8_t display = rig.state().display;
    rig.Command(command::kPicture);
    EXPECT_EQ(rig.state().display, display);
}

TEST(ListeningScreenTest, TheStoredSpeedPlaysSlower) {
    ListeningRigOptions options;
    options.speed = 0;
    ListeningRig rig(SecondSentences(2), options);
    EXPECT_EQ(rig.ctx().speedPercent, -20);
    ASSERT_FALSE(rig.device.host.waveOut->Formats().empty());
    // Stored speed 0 means -20 %, so the output rate is 44100 × 0.8 = 35280 Hz.
    EXPECT_EQ(rig.device.host.waveOut->Formats().back().sampleRate, 35280u);
}

TEST(ListeningScreenTest, ConfirmedSettingsAreKeptAndPlayTheSentenceAgain) {
    ListeningRig rig(SecondSentences(3));
    rig.device.host.dialogScripts.push_back(
        {false, {headless::DialogStep::Choose(dialog_control::kRepeatCount, 1),
                 headless::DialogStep::Choose(dialog_control::kSpeed, 4), headless::DialogStep::Ok()}});
    rig.ClearPlayed();
    // The script picks repeat count 1 and speed setting 4, then confirms with OK.
    rig.Command(listening_cmd::kSettings);
    EXPECT_EQ(rig.ctx().modeSettings[listen_setting::kRepeats], 1);
    EXPECT_EQ(rig.ctx().speedPercent, 20);
    // +20 % gives 44100 × 1.2 = 52920 Hz.
    EXPECT_EQ(rig.device.host.waveOut->Formats().back().sampleRate, 52920u);
    // One extra play of each sentence alone, then back to the first, stopped.
    rig.PlayOut();
    // Each sentence plays twice, with the last one running to the audio's end. Then the first
    // sentence is queued again and the screen stops.
    EXPECT_EQ(rig.Played(), (std::vector<PlayedRange>{
                                {0, 1000}, {0, 1000}, {1000, 2000}, {1000, 2000}, {2000, kToTheEnd}, {2000, kToTheEnd}, {0, 1000}}));
    EXPECT_EQ(rig.Toolbar(), PlaybackState::Stopped);
    const std::vector<std::uint8_t> config = testing::ReadHostFile(rig.device.ConfigPath());
    // The confirmed repeat count is also written into the listening screen's block of the config
    // file.
    EXPECT_EQ(config[config::ModeSettingsOffset(kListeningScreen) + listen_setting::kRepeats], 1);
}

TEST(ListeningScreenTest, ClosingAndOpeningAgainKeepsTheSentence) {
    ListeningRig rig(SecondSentences(4));
    rig.Command(command::kNext);
    rig.Command(command::kNext);
    ASSERT_EQ(rig.Sentence(), 2u);
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    // Reopening the same path goes back to the sentence where the course was left.
    ASSERT_EQ(OpenCoursewarePath(rig.ctx(), rig.path), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.Sentence(), 2u);
}

// The demo's listening course as `make demo` shows it: opened with its
// spoken companion, it plays on its own and the screen follows the voice.
TEST(ListeningDemoTest, TheSpokenDemoMovesOnWhereItsSecondSentenceBegins) {
    testing::TestDevice device;
    std::vector<std::uint8_t> config(config::kSize, 0);
    config[0] = config::kMarker;
    testing::WriteHostFile(device.ConfigPath(), config);
    // Places the demo files in the device's temporary folder, which the path below maps to.
    ASSERT_TRUE(testing::PlaceDemoTree(device.temp.Path()));
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    const std::u16string path =
        device.files.Map().ToDevice(device.temp.Path() / "My Documents" / "Verbanta" / "listening.qel");
    ASSERT_EQ(OpenCoursewarePath(ctx, path), OpenCoursewareStatus::Opened);
    ASSERT_TRUE(ctx.courseAudio);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Playing);
    ListenCourse& course = ctx.listening->course;
    AudioRange second;
    ASSERT_TRUE(GetSentenceTimes(course, 1, second));
    // The position the last progress reported: where the voice was when the
    // screen moved on.
    std::uint32_t movedAt = 0;
    // Completes one output buffer at a time while sentence 0 is current. The loop also ends when
    // no buffer completes, and the assert below then fails.
    while (course.sentence.index == 0 && device.host.waveOut->Complete(1) == 1) {
        device.host.PumpPosted();
        // Keeps the position after each buffer, so when the sentence changes this holds the
        // position that caused the move.
        movedAt = ctx.playbackRange.position;
    }
    EXPECT_EQ(course.sentence.index, 1u);
    EXPECT_GE(movedAt, second.startMs);
    // The move must come after the second sentence starts, but less than 200 ms after it.
    EXPECT_LT(movedAt, second.startMs + 200);
    ctx.repaintFlags = repaint::kAll;
    // Renders the moved screen once before teardown.
    RenderBackBuffer(ctx);
    TearDownMainWindow(ctx);
}

TEST(ListeningScreenTest, WithoutMemoryForItsViewsTheScreenRefusesAndHomeStays) {
    ListeningRig rig(SecondSentences(2));
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    // Makes the next allocation fail, so the listening screen cannot create its views. The open is
    // refused and the home screen stays.
    rig.device.host.failAllocationNumber = rig.device.host.allocations + 1;
    EXPECT_NE(OpenCoursewarePath(rig.ctx(), rig.path), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.ctx().screenMode, kHomeScreen);
    EXPECT_FALSE(rig.ctx().listening);
}

}  // namespace
}  // namespace vane
