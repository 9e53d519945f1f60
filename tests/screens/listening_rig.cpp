/*
 * Builds a headless listening screen and drives it. The constructor writes a config with the
 * listening settings and a generated course file into the device folders, sets up the main window
 * and opens the course. It then swaps in a TraceSource as the course audio, which makes silence
 * and records each seek as a played range. The helpers complete wave-out buffers, advance the host
 * timer, deliver key, command and pen events, and read back-buffer pixels. Each helper pumps
 * posted events before it returns, so the screen has handled every reaction by then.
 */
#include "tests/screens/listening_rig.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "audio/wave_player.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "library/open_courseware.h"
#include "screens/listening/listening_screen.h"
#include "tools/qelgen/container.h"

namespace vane::testing {

namespace fs = std::filesystem;

// 44.1 kHz, 16-bit stereo. The blocks hold only silence.
TraceSource::TraceSource(std::uint32_t durationMs) : durationMs_(durationMs) {
    channels_ = 2;
    bitsPerSample_ = 16;
    sampleRate_ = 44100;
}

// Once next_ reaches the duration or the end limit, it returns 0 with startMs equal to endMs.
// Otherwise it zero-fills the block and moves the end on by kBlockMs, clipped to both bounds. For
// example, with an end limit of 1000 and next_ at 1000, nothing more is read.
std::size_t TraceSource::Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) {
    startMs = endMs = next_;
    if (next_ >= durationMs_ || next_ >= EndLimit()) return 0;
    std::fill(block.begin(), block.end(), std::byte{0});
    endMs = std::min({next_ + kBlockMs, durationMs_, EndLimit()});
    next_ = endMs;
    return block.size();
}

std::uint32_t TraceSource::Seek(std::uint32_t ms) {
    // Recorded before clamping: the range keeps ms as asked and the end limit in force at that
    // moment, which is what the tests compare.
    played.push_back({ms, EndLimit()});
    // A seek past the audio leaves next_ at the duration, so the next Read returns 0.
    next_ = std::min(ms, durationMs_);
    return next_;
}

// Sentence i starts at 10*i tenths, that is i seconds. The digit in its text wraps every ten
// sentences. Two or more sentences get two chapters, the second at count/2, so four sentences put
// it at sentence 2.
qelgen::ListenCoursePlan SecondSentences(int count) {
    qelgen::ListenCoursePlan course;
    for (int i = 0; i < count; ++i) {
        qelgen::ListenSentencePlan sentence;
        sentence.startTenths = static_cast<std::uint16_t>(10 * i);
        const std::u16string number(1, static_cast<char16_t>(u'0' + i % 10));
        sentence.text = u"Sentence " + number + u".";
        sentence.translation = u"句子" + number;
        course.sentences.push_back(sentence);
    }
    if (count >= 2) course.chapters = {{u"One", 0}, {u"Two", static_cast<std::uint16_t>(count / 2)}};
    return course;
}

ListeningRig::ListeningRig(const qelgen::ListenCoursePlan& course, ListeningRigOptions options)
    : device(options.profile) {
    // An all-zero config with only the marker and the listening mode's bytes set: at+0 is 1, then
    // repeats, speed and pause at +2, +3 and +4.
    std::vector<std::uint8_t> config(config::kSize, 0);
    config[0] = config::kMarker;
    const std::size_t at = config::ModeSettingsOffset(kListeningScreen);
    config[at] = 1;
    config[at + 2] = options.repeats;
    config[at + 3] = options.speed;
    config[at + 4] = options.pause;
    WriteHostFile(device.ConfigPath(), config);
    const fs::path folder = device.DataFolder() / "Verbanta";
    fs::create_directories(folder);
    qelgen::CoursewarePlan container;
    container.courseType = 1;
    container.title = u"Listening";
    WriteHostFile(folder / "listen.qel", qelgen::BuildListenCourse(container, course).bytes);
    path = device.files.Map().ToDevice(folder / "listen.qel");
    // Any early return here leaves source null, which the flow tests assert against.
    if (!SetUpMainWindow(ctx(), u"")) return;
    if (OpenCoursewarePath(ctx(), path) != OpenCoursewareStatus::Opened) return;
    if (!options.audio) return;
    const std::uint32_t duration =
        options.audioMs ? options.audioMs : static_cast<std::uint32_t>(course.sentences.size()) * 1000;
    auto trace = std::make_unique<TraceSource>(duration);
    source = trace.get();
    ctx().courseAudio = std::move(trace);
    // Starts from Stopped, so that applying the settings is what starts the first play.
    ctx().playbackState = PlaybackState::Stopped;
    // As a confirmed settings dialog does: binds the audio and plays the sentence.
    ApplyListeningSettings(ctx());
    device.host.PumpPosted();
}

ListeningRig::~ListeningRig() { TearDownMainWindow(ctx()); }

ListeningState& ListeningRig::state() { return ListeningStateOf(ctx()); }
ListeningViews& ListeningRig::views() { return *ctx().listening; }
std::uint32_t ListeningRig::Sentence() { return views().course.sentence.index; }
PlaybackState ListeningRig::Toolbar() {
    return static_cast<PlaybackState>(state().toolbar[listening_button::kPlay]);
}

int ListeningRig::Buffers(int n) {
    int played = 0;
    for (; played < n; ++played) {
        // Stops early when there is no wave out or a buffer does not complete. The count returned
        // tells how many did.
        if (!device.host.waveOut || device.host.waveOut->Complete(1) != 1) break;
        device.host.PumpPosted();
    }
    // Pumps once more, even after zero buffers, so queued events are handled.
    device.host.PumpPosted();
    return played;
}

// 1<<20 buffers is far beyond any test course, so this runs until playback stops completing
// buffers.
int ListeningRig::PlayOut() { return Buffers(1 << 20); }

void ListeningRig::Ticks(int n) {
    for (int i = 0; i < n; ++i) {
        // Each tick is one second of host time.
        device.host.Advance(1000);
        device.host.PumpPosted();
    }
}

int ListeningRig::Command(CommandId id) {
    UiEvent event;
    // Commands 0-8 come from the digit keys (and the toolbar).
    event.kind = id < 10 ? UiEventKind::KeyDown : UiEventKind::Command;
    event.a = id < 10 ? vk::Digit0 + id : id;
    const int result = device.host.Deliver(event);
    device.host.PumpPosted();
    return result;
}

void ListeningRig::InjectStaleProgress(std::uint32_t positionMs) {
    UiEvent event;
    event.kind = UiEventKind::AudioNotify;
    event.a = kPlayerProgress;
    event.b = positionMs;
    // One below the player's current generation, so the screen should treat the progress as stale.
    event.stamp = ctx().globalPlayer->Generation() - 1;
    device.host.PostEvent(event);
    device.host.PumpPosted();
}

// Presses and lifts at the same point and returns the lift's result, since the command runs on the
// lift.
int ListeningRig::Pen(int x, int y) {
    UiEvent event;
    event.kind = UiEventKind::PenDown;
    event.a = static_cast<std::uint32_t>(x);
    event.b = y;
    device.host.Deliver(event);
    event.kind = UiEventKind::PenUp;
    const int result = device.host.Deliver(event);
    device.host.PumpPosted();
    return result;
}

std::uint32_t ListeningRig::Pixel(int x, int y) {
    const gfx::Surface& surface = *ctx().shell.backBuffer;
    return surface.At(x, y);
}

std::uint32_t ListeningRig::PixelAfterPaint(int x, int y) {
    // Forces a full repaint, so the pixel reflects the whole screen and not just the last partial
    // repaint.
    ctx().repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx());
    return Pixel(x, y);
}

}  // namespace vane::testing
