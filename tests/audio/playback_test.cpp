/*
 * Tests the program's player driving a FakeSource on the headless device. PlayAudioRange and
 * ControlPlayback start, stop and resume playback. Completed output buffers post notifications,
 * and pumping them dispatches audio events to a recording handler. The checks cover exact event
 * sequences, the playback state and position, which notifications from an earlier play or another
 * source are dropped, unbinding on close, and volume clamping.
 */
#include "audio/playback.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/global_player.h"
#include "core/app_context.h"
#include "core/main_window.h"
#include "tests/audio/fake_source.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::FakeSource;
using testing::TestDevice;

struct SeenEvent {
    AudioEvent event;
    std::uint32_t positionMs;
    bool operator==(const SeenEvent&) const = default;
};

void PrintTo(const SeenEvent& e, std::ostream* out) {
    *out << "{event " << static_cast<int>(e.event) << ", " << e.positionMs << " ms}";
}

// RecordAudioEvent is a plain function pointer and cannot capture, so it writes through this
// global. SetUp points it at the fixture's vector, and TearDown clears it.
std::vector<SeenEvent>* seen = nullptr;
int RecordAudioEvent(AppContext&, AudioEvent event, std::uint32_t positionMs, PlaybackState) {
    seen->push_back({event, positionMs});
    return kRepaint;
}

// The course audio bound to the program's player on the headless device;
// the screen records the audio events it receives.
class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = &events;
        ctx().handlers.audioEvent = RecordAudioEvent;
        ConstructGlobalPlayer(ctx());
        // The sink turns a posted event into a dispatch: a is the notify code, b the position in
        // ms, and stamp is passed on. The code in a must map to an AudioEvent, because the result
        // is dereferenced.
        device.host.SetEventSink([this](const UiEvent& event) {
            return DispatchAudioEvent(ctx(), *AudioEventFromNotify(event.a), static_cast<std::uint32_t>(event.b),
                                      event.stamp);
        });
        // 120 blocks of 10 ms give 1200 ms of course audio, bound to the player and stopped.
        BindCourseAudio(120);
    }
    void TearDown() override { seen = nullptr; }

    AppContext& ctx() { return device.ctx; }
    headless::NullWaveOut& output() { return *device.host.waveOut; }
    void BindCourseAudio(std::size_t blocks) {
        ctx().courseAudio = std::make_unique<FakeSource>(blocks);
        ctx().activeSource = AttachPlayerSource(ctx(), ctx().courseAudio.get(), 0);
        ctx().playbackState = PlaybackState::Stopped;
    }
    // Plays n buffers and delivers what the player posted.
    void Play(std::size_t n) {
        // Completing n buffers only posts notifications, and pumping delivers them. The two steps
        // are split elsewhere to hold notifications back.
        output().Complete(n);
        device.host.PumpPosted();
    }
    std::vector<SeenEvent> Take() { return std::exchange(events, {}); }

    TestDevice device;
    std::vector<SeenEvent> events;
};

TEST_F(PlaybackTest, PlayingARangeWhilePlayingStopsThenResumes) {
    // With a last argument of 1 playback starts at once. Each completed buffer is one 10 ms block,
    // so three give progress at 10, 20 and 30.
    EXPECT_EQ(PlayAudioRange(ctx(), 0, kNoEndLimit, 1), 1);
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Resumed, 0}}));
    EXPECT_EQ(ctx().playbackState, PlaybackState::Playing);
    Play(3);
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Progress, 10}, {AudioEvent::Progress, 20},
                                              {AudioEvent::Progress, 30}}));
    EXPECT_EQ(ctx().playbackRange.position, 30u);

    EXPECT_EQ(PlayAudioRange(ctx(), 500, 800, 1), 1);
    // A new range while playing stops at the old position, 30, and resumes. Its first block then
    // reports 500 + 10 = 510.
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Stopped, 30}, {AudioEvent::Resumed, 30}}));
    Play(1);
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Progress, 510}}));
}

TEST_F(PlaybackTest, ToggleStopsWhilePlayingAndResumesWhileStopped) {
    // With a last argument of 0 the range is set but no event follows, and the toggle starts it
    // with Resumed at 0.
    EXPECT_EQ(PlayAudioRange(ctx(), 0, kNoEndLimit, 0), 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackToggle), 1);
    EXPECT_EQ(ctx().playbackState, PlaybackState::Playing);
    Play(2);
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackToggle), 1);
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackToggle), 1);
    Play(1);
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Resumed, 0},
                                              {AudioEvent::Progress, 10},
                                              {AudioEvent::Progress, 20},
                                              {AudioEvent::Stopped, 20},
                                              {AudioEvent::Resumed, 20},
                                              {AudioEvent::Progress, 30}}));

    // With no playback state, the toggle does nothing and returns 0.
    ctx().playbackState = PlaybackState::None;
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackToggle), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PlaybackTest, NotificationsOfAnEarlierPlayAreDropped) {
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    output().Complete(3);  // posted, not yet delivered
    // The stop comes before the three posted completions are pumped, so they are dropped and the
    // position stays 0.
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackStop), 1);
    device.host.PumpPosted();
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Resumed, 0}, {AudioEvent::Stopped, 0}}));
    EXPECT_EQ(ctx().playbackRange.position, 0u);

    PlayAudioRange(ctx(), 400, kNoEndLimit, 1);
    output().Complete(2);
    // The second range replaces the 400 ms play before its two completions are delivered. Only the
    // new play's block reaches the screen as 910, and the events in between carry position 0.
    PlayAudioRange(ctx(), 900, kNoEndLimit, 1);
    Play(1);
    EXPECT_EQ(Take(), (std::vector<SeenEvent>{{AudioEvent::Resumed, 0},
                                              {AudioEvent::Stopped, 0},
                                              {AudioEvent::Resumed, 0},
                                              {AudioEvent::Progress, 910}}));
}

TEST_F(PlaybackTest, ResumeAfterTheEndRaisesNothing) {
    BindCourseAudio(3);
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    Play(3);
    // Three blocks end at 30 ms with End, and the state returns to Stopped.
    EXPECT_EQ(Take().back(), (SeenEvent{AudioEvent::End, 30}));
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
    // After the end, resume and toggle both return 0 and raise no event.
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackResume), 0);
    EXPECT_EQ(ControlPlayback(ctx(), kPlaybackToggle), 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
}

TEST_F(PlaybackTest, VoiceLibraryEventsOnlySetTheState) {
    ctx().voiceLibraryAudio = std::make_unique<FakeSource>(4);
    ctx().activeSource = AttachPlayerSource(ctx(), ctx().voiceLibraryAudio.get(), 0);
    // Nothing reaches the screen handler while the voice library source is bound, and
    // playbackState stays Stopped throughout.
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
    Play(4);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
}

// The pop-up dictionary closes while the end of a pronunciation is still on
// its way: the course audio is bound again, and that end must not reach the
// listening screen as the end of its sentence.
TEST_F(PlaybackTest, EndOfAPronunciationDoesNotReachTheRestoredScreen) {
    AudioSource* course = ctx().activeSource;
    ctx().voiceLibraryAudio = std::make_unique<FakeSource>(2);
    ctx().activeSource = AttachPlayerSource(ctx(), ctx().voiceLibraryAudio.get(), 0);
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    // The pronunciation's end is posted, and only then is the course audio rebound and a range set
    // without playing.
    output().Complete(2);
    ctx().activeSource = AttachPlayerSource(ctx(), course, 0);
    PlayAudioRange(ctx(), 100, 300, 0);
    device.host.PumpPosted();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
}

// Closing an unbound source resets its owner to null but leaves the course audio bound and
// playing: the next block still reports 10 ms.
TEST_F(PlaybackTest, ClosingASourceThatIsNotBoundLeavesTheBoundOnePlaying) {
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    ctx().voiceLibraryAudio = std::make_unique<FakeSource>(4);
    ClosePlayerSource(ctx(), ctx().voiceLibraryAudio);
    EXPECT_EQ(ctx().voiceLibraryAudio, nullptr);
    EXPECT_EQ(ctx().activeSource, ctx().courseAudio.get());
    Play(1);
    EXPECT_EQ(Take().back(), (SeenEvent{AudioEvent::Progress, 10}));
    EXPECT_EQ(PlayAudioRange(ctx(), 200, kNoEndLimit, 1), 1);
}

// Closing the bound source clears the active source and the player's source and closes the output.
// Later plays then return 0 with the state set to None.
TEST_F(PlaybackTest, ClosingTheBoundSourceUnbindsIt) {
    PlayAudioRange(ctx(), 0, kNoEndLimit, 1);
    ClosePlayerSource(ctx(), ctx().courseAudio);
    EXPECT_EQ(ctx().courseAudio, nullptr);
    EXPECT_EQ(ctx().activeSource, nullptr);
    EXPECT_EQ(ctx().globalPlayer->Source(), nullptr);
    EXPECT_FALSE(output().IsOpen());
    EXPECT_EQ(PlayAudioRange(ctx(), 0, kNoEndLimit, 1), 0);
    EXPECT_EQ(ctx().playbackState, PlaybackState::None);
}

TEST_F(PlaybackTest, VolumeIsClampedAndReadBack) {
    // Values above 100 clamp to 100, and -1 only reads back the current volume.
    EXPECT_EQ(PlayerVolume(ctx(), 150), 100);
    EXPECT_EQ(PlayerVolume(ctx(), -1), 100);
    EXPECT_EQ(PlayerVolume(ctx(), 0), 0);
    EXPECT_EQ(output().Volume(), 0u);
    EXPECT_EQ(PlayerVolume(ctx(), -1), 0);
    headless::NullWaveOutOptions unreadable;
    unreadable.failVolumeRead = true;
    output().SetOptions(unreadable);
    // When the output cannot report its volume, reading back gives -1.
    EXPECT_EQ(PlayerVolume(ctx(), -1), -1);
}

}  // namespace
}  // namespace vane
