/*
 * Drives the main window's event routing against a fake screen and checks what comes back. The
 * fake slots are free functions that append what they receive to the ScreenLog behind the global
 * screen pointer. The fixture points that pointer at its own log, sets up the main window, then
 * puts the fakes in the handler slots. Events go in through the test host's Deliver, or through
 * PostEvent followed by PumpPosted, and each test compares the returned code and the log.
 * Free-standing tests cover the volume slider, audio notify codes, the forwarded-path byte layout
 * and menu item states, some calling core functions directly without set-up.
 */
#include "core/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/forwarded_path.h"
#include "core/startup.h"
#include "platform/menu.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::TestDevice;

// What the fake screen saw.
struct ScreenLog {
    // Screen key codes the key slot received, in arrival order.
    std::vector<int> keys;
    std::vector<CommandId> commands;
    std::vector<std::string> pens;
    // Value of ctx.repaintFlags at the moment of each paint, so a test sees the flags the paint
    // was given rather than what is left after it.
    std::vector<std::int32_t> paintFlags;
    std::vector<std::uint32_t> audioPositions;
    // Returned by FakeKey, so a test can make the screen's key slot ask for a repaint by setting
    // kRepaint.
    int keyResult = kHandled;
};
// The slots take only the context, so they reach the log through this pointer; it must point at a
// live log whenever a fake slot can run, which the fixture arranges between SetUp and TearDown.
ScreenLog* screen = nullptr;

int FakeKey(AppContext&, int key) {
    screen->keys.push_back(key);
    return screen->keyResult;
}
int FakeCommand(AppContext&, CommandId id) {
    screen->commands.push_back(id);
    return kHandled;
}
int FakePen(AppContext&, int x, int y, int down) {
    screen->pens.push_back(std::to_string(x) + "," + std::to_string(y) + (down ? " down" : " up"));
    return kHandled;
}
void FakePaint(AppContext& ctx, gfx::DeviceContext&) { screen->paintFlags.push_back(ctx.repaintFlags); }
// Records only the position; the event kind and playback state are not checked by any test here.
int FakeAudioEvent(AppContext&, AudioEvent, std::uint32_t positionMs, PlaybackState) {
    screen->audioPositions.push_back(positionMs);
    return kHandled;
}

// A set-up program whose current screen is the fake one.
class MainWindowTest : public ::testing::Test {
protected:
    // The profile handed to TestDevice; Vga unless a caller passes another.
    explicit MainWindowTest(ProfileId profile = ProfileId::Vga) : device(profile) {}

    // The log pointer is set first, then the main window is set up, and only then are the fake
    // slots installed, so they replace whatever slots set-up put in place. A fatal failure here
    // skips the test body.
    void SetUp() override {
        screen = &log;
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        ctx().handlers.key = FakeKey;
        ctx().handlers.command = FakeCommand;
        ctx().handlers.pen = FakePen;
        ctx().handlers.paint = FakePaint;
    }
    // Tears down before clearing the pointer, so a slot that runs during tear-down still finds a
    // log.
    void TearDown() override {
        TearDownMainWindow(ctx());
        screen = nullptr;
    }

    AppContext& ctx() { return device.ctx; }
    // Builds an event from its two arguments and delivers it at once through the host, returning
    // the main window's code (kHandled, kRepaint or kNotHandled).
    int Send(UiEventKind kind, std::uint32_t a = 0, std::int64_t b = 0) {
        UiEvent event;
        event.kind = kind;
        event.a = a;
        event.b = b;
        return device.host.Deliver(event);
    }
    // A nonzero width is what marks the slider shown; the tap tests set only the width. The volume
    // is stored as a byte.
    void ShowOverlay(int volume) {
        ctx().volumeOverlay.width = 45;
        ctx().volumeOverlay.height = 114;
        ctx().volume = static_cast<std::uint8_t>(volume);
    }

    TestDevice device;
    ScreenLog log;
};

// One key, the digit-command count to set first, and the screen key, digit command and result the
// key must give.
struct KeyCase {
    std::uint32_t virtualKey;
    int digitCommands;
    int expectedKey;          // -1: the screen's key slot is not called
    int expectedCommand;      // -1: no command
    int expectedResult;
};

// A digit key becomes a digit command equal to the digit only when the digit is below
// ctx.digitCommandCount: with a count of 9, '8' gives command 8 and '9' is not handled; with 6,
// '5' gives 5 and '6' is not handled; with 0 no digit counts. Arrow keys and Return go to the key
// slot; letters and Back are not handled.
TEST_F(MainWindowTest, KeysBecomeScreenKeysOrDigitCommands) {
    const KeyCase cases[] = {
        {vk::Return, 0, kKeyEnter, -1, kHandled}, {vk::Left, 0, kKeyLeft, -1, kHandled},
        {vk::Up, 0, kKeyUp, -1, kHandled},        {vk::Right, 0, kKeyRight, -1, kHandled},
        {vk::Down, 0, kKeyDown, -1, kHandled},    {'0', 9, -1, 0, kHandled},
        {'8', 9, -1, 8, kHandled},                {'9', 9, -1, -1, kNotHandled},
        {'6', 6, -1, -1, kNotHandled},            {'5', 6, -1, 5, kHandled},
        {'3', 0, -1, -1, kNotHandled},            {'A', 9, -1, -1, kNotHandled},
        {vk::Back, 0, -1, -1, kNotHandled},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        // A fresh log per case puts keyResult back to kHandled and drops entries from earlier
        // cases.
        log = ScreenLog{};
        ctx().digitCommandCount = static_cast<std::uint8_t>(c.digitCommands);
        // A key forwarded from the word entry box must route exactly as a key pressed on the
        // window.
        for (UiEventKind kind : {UiEventKind::KeyDown, UiEventKind::ForwardedKey}) {
            log.keys.clear();
            log.commands.clear();
            EXPECT_EQ(Send(kind, c.virtualKey), c.expectedResult);
            EXPECT_EQ(log.keys, c.expectedKey < 0 ? std::vector<int>{} : std::vector<int>{c.expectedKey});
            EXPECT_EQ(log.commands, c.expectedCommand < 0
                                        ? std::vector<CommandId>{}
                                        : std::vector<CommandId>{static_cast<CommandId>(c.expectedCommand)});
        }
    }
}

// The key slot returns kRepaint without setting any flags: the paint receives kUnspecified, the
// flags are back to 0 afterwards and the host is invalidated exactly once.
TEST_F(MainWindowTest, ResultTwoRepaintsWithUnspecifiedFlagsAndClearsThem) {
    log.keyResult = kRepaint;
    const int invalidated = device.host.invalidateCount;
    EXPECT_EQ(Send(UiEventKind::KeyDown, vk::Down), kRepaint);
    EXPECT_EQ(log.paintFlags, std::vector<std::int32_t>{repaint::kUnspecified});
    EXPECT_EQ(ctx().repaintFlags, 0);
    EXPECT_EQ(device.host.invalidateCount, invalidated + 1);
}

// Flags already set before the event are passed to the paint as they are, instead of being
// replaced by kUnspecified.
TEST_F(MainWindowTest, FlagsSetByTheHandlerReachThePaint) {
    log.keyResult = kRepaint;
    ctx().repaintFlags = repaint::kPressedButton;
    Send(UiEventKind::KeyDown, vk::Down);
    EXPECT_EQ(log.paintFlags, std::vector<std::int32_t>{repaint::kPressedButton});
}

// With the slider shown, Up goes to the slider: 50 rises by 2 to 52, only the overlay flag is set,
// and the screen's paint slot is not called.
TEST_F(MainWindowTest, OverlayBitAloneSkipsTheScreenPaint) {
    ShowOverlay(50);
    EXPECT_EQ(Send(UiEventKind::KeyDown, vk::Up), kRepaint);
    EXPECT_TRUE(log.paintFlags.empty());
    EXPECT_EQ(ctx().volume, 52);
}

// The paint slot is called even when the screen mode has no open courseware behind it.
TEST_F(MainWindowTest, ScreenPaintsEvenWithoutCourseware) {
    ctx().screenMode = kReadingScreen;  // no courseware is open
    log.keyResult = kRepaint;
    Send(UiEventKind::KeyDown, vk::Down);
    EXPECT_EQ(log.paintFlags.size(), 1u);
}

// A repaint flagged kTitleOnly keeps the marked word's tap width; any other repaint resets it to
// 0.
TEST_F(MainWindowTest, MarkedWordSurvivesOnlyATitleRepaint) {
    log.keyResult = kRepaint;
    ctx().markedWordTapWidth = 30;
    ctx().repaintFlags = repaint::kTitleOnly;
    Send(UiEventKind::KeyDown, vk::Down);
    EXPECT_EQ(ctx().markedWordTapWidth, 30);
    ctx().repaintFlags = repaint::kPressedButton;
    Send(UiEventKind::KeyDown, vk::Down);
    EXPECT_EQ(ctx().markedWordTapWidth, 0);
}

// A paint event hands the back buffer's pixels to the host once.
TEST_F(MainWindowTest, PaintEventPresentsTheBackBuffer) {
    EXPECT_EQ(Send(UiEventKind::Paint), kHandled);
    EXPECT_EQ(device.host.presentCount, 1);
    EXPECT_EQ(device.host.lastPresented, ctx().shell.backBuffer->pixels);
}

struct VolumeKeyCase {
    int volume;
    int key;
    int expectedVolume;
    int expectedResult;
    bool expectShown;
};

// Keys go straight to HandleKey here. Up and Down move the volume by 2 and clamp it to 0..100: 99
// Up gives 100, 1 Down gives 0; at a limit nothing changes and the result is kHandled instead of
// kRepaint. Enter and Left close the slider with a full repaint and keep the volume. No case
// reaches the screen's key slot.
TEST_F(MainWindowTest, VolumeOverlayKeys) {
    const VolumeKeyCase cases[] = {
        {99, kKeyUp, 100, kRepaint, true},   {100, kKeyUp, 100, kHandled, true},
        {50, kKeyUp, 52, kRepaint, true},    {1, kKeyDown, 0, kRepaint, true},
        {0, kKeyDown, 0, kHandled, true},    {40, kKeyDown, 38, kRepaint, true},
        {40, kKeyEnter, 40, kRepaint, false}, {40, kKeyLeft, 40, kRepaint, false},
    };
    for (const VolumeKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " key " << c.key);
        ShowOverlay(c.volume);
        // Cleared so the checks below see only the flags this key set.
        ctx().repaintFlags = 0;
        EXPECT_EQ(HandleKey(ctx(), c.key), c.expectedResult);
        EXPECT_EQ(ctx().volume, c.expectedVolume);
        EXPECT_EQ(ctx().VolumeOverlayShown(), c.expectShown);
        if (c.expectShown && c.expectedResult == kRepaint) {
            EXPECT_EQ(ctx().repaintFlags, repaint::kVolumeOverlay);
        }
        if (!c.expectShown) {
            EXPECT_EQ(ctx().repaintFlags, repaint::kAll);
        }
        EXPECT_TRUE(log.keys.empty());
    }
}

// Escape (the Back key) closes the volume slider in the touch edition, as a
// tap beside it does, and in the keypad edition as its home command does;
// on the home screen it does not exit while the slider is shown.
TEST(VolumeOverlayBackKey, ClosesTheSliderInEveryEdition) {
    for (ProfileId profile : {ProfileId::Vga, ProfileId::QvgaPocketPc, ProfileId::QvgaSmartphone,
                              ProfileId::Landscape, ProfileId::Small}) {
        SCOPED_TRACE(GetProfile(profile).name);
        TestDevice device(profile);
        ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
        device.ctx.volumeOverlay.width = 45;
        device.ctx.volume = 30;
        UiEvent back;
        back.kind = UiEventKind::KeyDown;
        back.a = vk::Back;
        EXPECT_EQ(device.host.Deliver(back), kRepaint);
        EXPECT_FALSE(device.ctx.VolumeOverlayShown());
        EXPECT_EQ(device.ctx.volume, 30);
        // Runs anything Back posted, so a posted exit would show up in host.quit.
        device.host.PumpPosted();
        EXPECT_FALSE(device.host.quit);
        TearDownMainWindow(device.ctx);
    }
}

// One pen-down position in a profile, and the volume, result and slider state it must leave.
struct TapCase {
    ProfileId profile;
    int x;
    int y;
    int expectedVolume;  // -1: unchanged
    int expectedResult;
    bool expectShown;
};

// Only the slider width is set and no set-up runs. In Vga the track starts at y 454 and the volume
// is 100 minus (y - 454) x 100 / 73 in integer steps: y 490 gives 100 - 49 = 51, and y 500 gives
// 100 - 63 = 37. Across, the box spans x 433 to 477, so 478 and 432 fall outside and close the
// slider with kRepaint, the volume unchanged. A tap inside the box but above the track is handled
// with no change.
TEST(VolumeOverlayTaps, TrackSetsVolumeAndOutsideCloses) {
    const TapCase cases[] = {
        {ProfileId::Vga, 440, 454, 100, kRepaint, true},
        {ProfileId::Vga, 440, 526, 2, kRepaint, true},     // 72 x 100 / 73 = 98
        {ProfileId::Vga, 440, 490, 51, kRepaint, true},    // 36 x 100 / 73 = 49
        {ProfileId::Vga, 440, 453, -1, kHandled, true},    // in the box, above the track
        {ProfileId::Vga, 477, 500, 37, kRepaint, true},    // right edge of the box
        {ProfileId::Vga, 478, 500, -1, kRepaint, false},   // just outside
        {ProfileId::Vga, 432, 500, -1, kRepaint, false},
        {ProfileId::QvgaPocketPc, 200, 186, 100, kRepaint, true},
        {ProfileId::QvgaPocketPc, 200, 258, 2, kRepaint, true},
        {ProfileId::QvgaPocketPc, 200, 160, -1, kRepaint, false},
        {ProfileId::Landscape, 280, 104, 100, kRepaint, true},
        {ProfileId::QvgaSmartphone, 200, 256, 2, kRepaint, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << GetProfile(c.profile).name << " " << c.x << "," << c.y);
        TestDevice device(c.profile);
        AppContext& ctx = device.ctx;
        ctx.volumeOverlay.width = 45;
        ctx.volume = 30;
        EXPECT_EQ(RoutePenEvent(ctx, c.x, c.y, 1), c.expectedResult);
        // A -1 in the table means the starting 30 must remain.
        EXPECT_EQ(ctx.volume, c.expectedVolume < 0 ? 30 : c.expectedVolume);
        EXPECT_EQ(ctx.VolumeOverlayShown(), c.expectShown);
        // The pen-up of the same tap changes nothing more.
        if (c.expectShown) {
            EXPECT_EQ(RoutePenEvent(ctx, c.x, c.y, 0), kHandled);
        }
    }
}

// The first pen-up lands one pixel away from its pen-down and is not passed on; the second matches
// its pen-down and is passed on.
TEST_F(MainWindowTest, PenUpAwayFromPenDownReachesTheScreenOnlyAsPenDown) {
    EXPECT_EQ(Send(UiEventKind::PenDown, 100, 200), kHandled);
    EXPECT_EQ(Send(UiEventKind::PenUp, 101, 200), kHandled);
    EXPECT_EQ(Send(UiEventKind::PenDown, 50, 60), kHandled);
    EXPECT_EQ(Send(UiEventKind::PenUp, 50, 60), kHandled);
    EXPECT_EQ(log.pens, (std::vector<std::string>{"100,200 down", "50,60 down", "50,60 up"}));
}

// With a button recorded as pressed, a pen event clears it to kNoButton and adds the
// pressed-button flag so that button redraws.
TEST_F(MainWindowTest, ReleasingAPressedButtonRepaintsIt) {
    ctx().pressedButton = 3;
    EXPECT_EQ(HandlePen(ctx(), 10, 10, 1), kRepaint);
    EXPECT_EQ(ctx().pressedButton, kNoButton);
    EXPECT_EQ(ctx().repaintFlags & repaint::kPressedButton, repaint::kPressedButton);
}

// With the Small profile, pen events are returned kNotHandled even after set-up.
TEST(MainWindowNoStylus, TapsAreNotDelivered) {
    TestDevice device(ProfileId::Small);
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    UiEvent pen;
    pen.kind = UiEventKind::PenDown;
    EXPECT_EQ(device.host.Deliver(pen), kNotHandled);
    TearDownMainWindow(device.ctx);
}

// Only notify codes 4, 5, 10 and 11 map to audio events; the neighbouring codes tried here map to
// nothing.
TEST(AudioNotify, CodesBecomeAudioEvents) {
    const std::pair<std::uint32_t, std::optional<AudioEvent>> cases[] = {
        {4, AudioEvent::Progress},          {5, AudioEvent::End},
        {10, AudioEvent::RecordingProgress}, {11, AudioEvent::RecordingFinished},
        {6, std::nullopt},                  {0, std::nullopt},
        {3, std::nullopt},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(AudioEventFromNotify(code), expected) << code;
}

// A code that maps to no audio event is still reported kHandled.
TEST_F(MainWindowTest, IgnoredAudioNotificationIsHandled) {
    EXPECT_EQ(Send(UiEventKind::AudioNotify, 6, 1000), kHandled);
}

// The event's stamp is compared with the player's generation: a stamp one below the current
// generation is dropped, and an equal stamp reaches the audioEvent slot with its position taken
// from b.
TEST_F(MainWindowTest, PlayerNotificationsReachTheScreenOnlyFromTheCurrentPlay) {
    ctx().handlers.audioEvent = FakeAudioEvent;
    ctx().globalPlayer->Stop();
    UiEvent progress;
    progress.kind = UiEventKind::AudioNotify;
    progress.a = 4;
    progress.b = 1000;
    progress.stamp = ctx().globalPlayer->Generation() - 1;
    device.host.Deliver(progress);
    EXPECT_TRUE(log.audioPositions.empty());
    progress.stamp = ctx().globalPlayer->Generation();
    device.host.Deliver(progress);
    EXPECT_EQ(log.audioPositions, std::vector<std::uint32_t>{1000});
}

// In the listening screen, losing activation sends cmd::kPause to the screen, yet the event itself
// is reported kNotHandled.
TEST_F(MainWindowTest, DeactivationPausesTheListeningScreen) {
    ctx().screenMode = kListeningScreen;
    EXPECT_EQ(Send(UiEventKind::Deactivate), kNotHandled);
    EXPECT_EQ(log.commands, std::vector<CommandId>{cmd::kPause});
}

// Activation shows the window, resets the orientation to 0 and repaints with kAll.
TEST_F(MainWindowTest, ActivationShowsTheWindowAndRepaintsEverything) {
    device.host.windowVisible = false;
    device.host.orientation = 1;
    EXPECT_EQ(Send(UiEventKind::Activate), kRepaint);
    EXPECT_TRUE(device.host.windowVisible);
    EXPECT_EQ(device.host.orientation, 0);
    EXPECT_EQ(log.paintFlags, std::vector<std::int32_t>{repaint::kAll});
}

// Only the suspend and idle power states pause the listening screen (one command) and repaint with
// kAll; the other flag value and 0 are handled with no command and no paint.
TEST_F(MainWindowTest, PowerTransitionsPauseAndRepaintOnlyForIdleOrSuspend) {
    ctx().screenMode = kListeningScreen;
    const std::pair<std::uint32_t, bool> cases[] = {
        {kPowerStateSuspend, true}, {kPowerStateIdle, true}, {0x00010000, false}, {0, false}};
    for (const auto& [flags, pauses] : cases) {
        log = ScreenLog{};
        const int result = Send(UiEventKind::PowerTransition, flags);
        EXPECT_EQ(result, pauses ? kRepaint : kHandled) << flags;
        EXPECT_EQ(log.commands.size(), pauses ? 1u : 0u) << flags;
        EXPECT_EQ(log.paintFlags, pauses ? std::vector<std::int32_t>{repaint::kAll}
                                         : std::vector<std::int32_t>{})
            << flags;
    }
}

// PostEvent from another thread only queues the event; the pause command reaches the screen when
// PumpPosted runs on the test thread, which reports one event run.
TEST_F(MainWindowTest, PowerTransitionPostedFromAnotherThreadRunsOnPump) {
    ctx().screenMode = kListeningScreen;
    std::thread watcher([&] {
        UiEvent event;
        event.kind = UiEventKind::PowerTransition;
        event.a = kPowerStateSuspend;
        device.host.PostEvent(event);
    });
    watcher.join();
    EXPECT_TRUE(log.commands.empty());
    EXPECT_EQ(device.host.PumpPosted(), 1);
    EXPECT_EQ(log.commands, std::vector<CommandId>{cmd::kPause});
}

// An id in the button range up to cmd::kLastButton is kNotHandled and never reaches the command
// slot; a text command id does reach it.
TEST_F(MainWindowTest, CommandIdsUpToTenAreNotHandled) {
    EXPECT_EQ(Send(UiEventKind::Command, cmd::kLastButton), kNotHandled);
    EXPECT_EQ(Send(UiEventKind::Command, text_cmd::kSearch), kHandled);
    EXPECT_EQ(log.commands, std::vector<CommandId>{text_cmd::kSearch});
}

// The slot is a captureless lambda so that it converts to the plain function slot, which is why
// the counter is static and reset by hand. A 140 ms timer over 450 ms fires at 140, 280 and 420,
// giving 3; after StopScreenTimer nothing more arrives.
TEST_F(MainWindowTest, ScreenTimerGoesToTheTickSlot) {
    static int ticks = 0;
    ticks = 0;
    ctx().handlers.tick = [](AppContext&, std::uint32_t id, std::int64_t) -> int {
        ticks += id == kScreenTimerId;
        return kHandled;
    };
    StartScreenTimer(ctx(), 140);
    device.host.Advance(450);
    EXPECT_EQ(ticks, 3);
    StopScreenTimer(ctx());
    device.host.Advance(450);
    EXPECT_EQ(ticks, 3);
}

// Without SetUpMainWindow, each event kind tried here is kNotHandled.
TEST(MainWindowBeforeSetUp, NothingIsHandled) {
    TestDevice device;
    for (UiEventKind kind : {UiEventKind::KeyDown, UiEventKind::Paint, UiEventKind::Command,
                             UiEventKind::Activate}) {
        UiEvent event;
        event.kind = kind;
        event.a = vk::Return;
        EXPECT_EQ(device.host.Deliver(event), kNotHandled);
    }
}

struct PayloadCase {
    const char* name;
    std::vector<std::uint8_t> payload;
    bool valid;
};

// Encodes a path and overwrites one byte; at must lie inside the encoding.
std::vector<std::uint8_t> Mutated(std::u16string_view path, std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = EncodeForwardedPath(path);
    bytes[at] = value;
    return bytes;
}

// Encodes a path and drops its last drop bytes; drop must not exceed the encoding's size.
std::vector<std::uint8_t> Truncated(std::u16string_view path, std::size_t drop) {
    std::vector<std::uint8_t> bytes = EncodeForwardedPath(path);
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// Decoding accepts paths of 1 to 87 characters and rejects each other payload tried: an empty
// path, 88 characters, a changed first tag byte, a byte count of 200, an odd byte count, a nonzero
// terminator, a NUL at byte 8 (the first character), a payload two bytes short, the 8-byte header
// alone (an empty path's 10 bytes minus 2) and no bytes at all.
TEST(ForwardedPath, DamagedPayloadsAreRejected) {
    const std::u16string path = u"\\My Documents\\a.qel";
    const std::u16string longest(87, u'x');
    const PayloadCase cases[] = {
        {"valid", EncodeForwardedPath(path), true},
        {"longest", EncodeForwardedPath(longest), true},
        {"too_long", EncodeForwardedPath(longest + u"y"), false},
        {"empty_path", EncodeForwardedPath(u""), false},
        {"wrong_tag", Mutated(path, 0, 'X'), false},
        {"count_too_big", Mutated(path, 4, 200), false},
        {"odd_count", Mutated(path, 4, static_cast<std::uint8_t>(EncodeForwardedPath(path)[4] - 1)), false},
        {"no_terminator", Mutated(path, EncodeForwardedPath(path).size() - 2, 'a'), false},
        {"nul_inside", Mutated(path, 8, 0), false},
        {"cut_short", Truncated(path, 2), false},
        {"header_only", Truncated(u"", 2), false},
        {"nothing", {}, false},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = DecodeForwardedPath(c.payload);
        EXPECT_EQ(decoded.has_value(), c.valid);
    }
    // A round trip gives back the same path.
    EXPECT_EQ(DecodeForwardedPath(EncodeForwardedPath(path)), path);
}

// Four tag bytes, then the byte count of what follows as a little-endian 32-bit value, then
// UTF-16LE units and a NUL unit: two characters plus the terminator make 3 units, so the count is
// 6 and the payload is 14 bytes.
TEST(ForwardedPath, LayoutIsTagCountAndUtf16) {
    const std::vector<std::uint8_t> bytes = EncodeForwardedPath(u"\\唐");
    const std::vector<std::uint8_t> expected = {0x54, 0x72, 0x6F, 0x6D, 6, 0, 0, 0,
                                                0x5C, 0,    0x10, 0x55, 0, 0};
    EXPECT_EQ(bytes, expected);
}

// A payload that fails to decode is reported kNotHandled.
TEST_F(MainWindowTest, ForwardedPathThatDoesNotOpenIsNotHandled) {
    UiEvent event;
    event.kind = UiEventKind::ForwardedPath;
    event.payload = Mutated(u"\\a.qel", 0, 'X');
    EXPECT_EQ(device.host.Deliver(event), kNotHandled);
}

// A menu held in memory, marking items as the core asks.
class FakeMenu : public Menu {
public:
    struct Item {
        std::uint32_t id;
        FakeMenu* submenu;
        bool enabled;
        bool checked;
    };
    // Positions index this vector; the submenu pointers are not owned.
    std::vector<Item> items;

    // Returns false past the end, which is how a caller learns where the menu stops; only the id
    // and submenu are reported, not the current states.
    bool GetItem(int position, MenuItemInfo& info) override {
        if (position < 0 || position >= static_cast<int>(items.size())) return false;
        info.id = items[position].id;
        info.submenu = items[position].submenu;
        return true;
    }
    // Positions are not range-checked here, unlike in GetItem.
    void EnableItem(int position, bool enabled) override { items[position].enabled = enabled; }
    void CheckItem(int position, bool checked) override { items[position].checked = checked; }
};

// The first pair for an id wins and submenus are walked: kDisabled clears both enabled and
// checked, kChecked sets the check and leaves the item enabled, kUnchecked clears the check, and
// an item with no pair keeps its states.
TEST(MenuItems, StatesApplyRecursivelyByFirstMatchingId) {
    FakeMenu sub;
    sub.items = {{text_cmd::kShowForeign, nullptr, true, false}, {text_cmd::kShowChinese, nullptr, true, true}};
    FakeMenu top;
    top.items = {{cmd::kChooseCourseware, nullptr, true, true}, {0, &sub, true, false},
                 {cmd::kLookUp, nullptr, true, false}, {cmd::kHelp, nullptr, false, true}};
    MenuItemStates states;
    states.Add(cmd::kChooseCourseware, command_state::kDisabled);
    states.Add(text_cmd::kShowForeign, command_state::kChecked);
    states.Add(text_cmd::kShowChinese, command_state::kUnchecked);
    states.Add(cmd::kLookUp, command_state::kChecked);
    states.Add(cmd::kLookUp, command_state::kDisabled);  // a later pair for the same id is ignored
    ApplyMenuItemStates(top, states);
    EXPECT_FALSE(top.items[0].enabled);
    EXPECT_FALSE(top.items[0].checked);
    EXPECT_TRUE(sub.items[0].checked);
    EXPECT_TRUE(sub.items[0].enabled);
    EXPECT_FALSE(sub.items[1].checked);
    EXPECT_TRUE(top.items[2].enabled);
    EXPECT_TRUE(top.items[2].checked);
    EXPECT_FALSE(top.items[3].enabled);  // no pair: left as it was
    EXPECT_TRUE(top.items[3].checked);
}

// With lookUpState set, BuildMenuItems adds pairs carrying that state for the look-up items the
// screen offers: LookUp and Dictionary on the home screen, LookUp alone in reading, none in the
// drill. It returns their count.
TEST(MenuItems, LookUpPairsFollowTheScreensItems) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.lookUpState = command_state::kEnabled;
    struct ModeCase {
        std::uint8_t mode;
        std::vector<CommandId> expected;
    };
    const ModeCase cases[] = {
        {kHomeScreen, {cmd::kLookUp, cmd::kDictionary}},
        {kReadingScreen, {cmd::kLookUp}},
        {kDrillScreen, {}},
    };
    for (const ModeCase& c : cases) {
        ctx.screenMode = c.mode;
        MenuItemStates states;
        const int count = BuildMenuItems(ctx, states);
        ASSERT_EQ(count, static_cast<int>(c.expected.size()));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(states.items[i].id, c.expected[i]);
            EXPECT_EQ(states.items[i].state, command_state::kEnabled);
        }
    }
}

// The slot fills the list until Add refuses and then reports 5 more than it holds; BuildMenuItems
// returns kCapacity rather than the reported count.
TEST(MenuItems, AFullListKeepsWithinItsCapacity) {
    TestDevice device;
    device.ctx.handlers.menuItems = [](AppContext&, MenuItemStates& out) {
        while (out.Add(cmd::kHelp, command_state::kEnabled)) {
        }
        return static_cast<int>(out.count) + 5;  // a screen that over-reports
    };
    MenuItemStates states;
    EXPECT_EQ(BuildMenuItems(device.ctx, states), static_cast<int>(MenuItemStates::kCapacity));
}

}  // namespace
}  // namespace vane
