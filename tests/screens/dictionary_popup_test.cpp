// The pop-up dictionary over a fake screen with course audio: what it takes
// from the screen underneath and gives back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/playback.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "core/mode_switch.h"
#include "course/course_ref.h"
#include "keypad/keypad_keys.h"
#include "screens/dictionary/dictionary_paint.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "tests/audio/fake_source.h"
#include "tests/audio/player_rig.h"
#include "tests/core/test_device.h"
#include "tests/course/dictionary_fixtures.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TestDevice;
using testing::WriteHostFile;

// Counts calls to FakeEnterLeave with enter zero, so a test can tell whether the screen underneath
// was told to leave; it is global and shared by every test, hence the reset in SetUp.
int leavesSeen = 0;
// Answers 0 to both enter and leave and counts only the leaves.
int FakeEnterLeave(AppContext&, int enter) {
    if (!enter) ++leavesSeen;
    return 0;
}
// The fakes stand in for the reading screen's handlers, and ExpectScreenUnderneathBack compares
// each handler slot with its fake's address; key, command and pen all report kHandled.
void FakePaint(AppContext&, gfx::DeviceContext&) {}
int FakeKey(AppContext&, int) { return kHandled; }
int FakeCommand(AppContext&, CommandId) { return kHandled; }
int FakePen(AppContext&, int, int, int) { return kHandled; }

// A fake screen with course audio bound, over a device whose qel.cfg
// chooses one dictionary (or none).
class PopupDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override { leavesSeen = 0; }

    // Writes a blank qel.cfg (config::kSize zero bytes with the marker first) and opens it; with a
    // dictionary it builds dict.qel holding "apple" and "pear" and records it as the only chosen
    // slot of four, then binds course audio and sets recognisable ranges, handlers and transform
    // mode for ExpectScreenUnderneathBack to check afterwards.
    void Prepare(bool withDictionary) {
        Bytes fresh(config::kSize, 0);
        fresh[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), fresh);
        ASSERT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
        // Gives font slot 0 a nonzero CJK line height for the dictionary screen's layout while the
        // pop-up is shown.
        ctx.fontMetrics[0].cjkLineHeight = 16;
        if (withDictionary) {
            WriteHostFile(device.DataFolder() / "dict.qel",
                          qelgen::BuildDictionary(fixtures::DictionaryCourseware(qelgen::Layout::Plain),
                                                  fixtures::WordsPlan({u"apple", u"pear"}, 2))
                              .bytes);
            CourseRef ref;
            ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\dict.qel", kCourseRefRecordSlot, ref));
            // The one-argument call yields the selection block; the second call writes the four
            // slots into it, with only the first filled here.
            auto block = AccessDictionarySelection(ctx);
            ASSERT_TRUE(block && AccessDictionarySelection(ctx, *block, {&ref, nullptr, nullptr, nullptr}));
        }
        // The rig's player moves into the context, but the rig itself stays a member of the
        // fixture.
        ctx.globalPlayer = std::move(player.player);
        ctx.courseAudio = std::make_unique<testing::FakeSource>(100);
        // The course audio becomes the active source; tests later expect activeSource to be this
        // pointer again once the pop-up is gone.
        ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), 0);
        ASSERT_TRUE(ctx.activeSource);
        ctx.screenMode = kReadingScreen;
        ctx.handlers.enterLeave = FakeEnterLeave;
        ctx.handlers.paint = FakePaint;
        ctx.handlers.key = FakeKey;
        ctx.handlers.command = FakeCommand;
        ctx.handlers.pen = FakePen;
        // Start 1000 and endLimit 5000 are the values checked on return, and pronunciationRange
        // end 9 likewise.
        ctx.playbackRange = {1000, 5000, 2500};
        ctx.pronunciationRange = {7, 9};
        // Set to 1 here, while the shown pop-up is expected to read 0.
        ctx.textPainter.transformMode = 1;
    }

    // Checks everything Prepare handed the screen underneath: its five handlers, transform mode,
    // ranges, and a pop-up status of None.
    void ExpectScreenUnderneathBack() {
        EXPECT_EQ(ctx.handlers.enterLeave, FakeEnterLeave);
        EXPECT_EQ(ctx.handlers.paint, FakePaint);
        EXPECT_EQ(ctx.handlers.key, FakeKey);
        EXPECT_EQ(ctx.handlers.command, FakeCommand);
        EXPECT_EQ(ctx.handlers.pen, FakePen);
        EXPECT_EQ(ctx.textPainter.transformMode, 1);
        EXPECT_EQ(ctx.playbackRange.start, 1000u);
        EXPECT_EQ(ctx.playbackRange.endLimit, 5000u);
        EXPECT_EQ(ctx.pronunciationRange.end, 9u);
        EXPECT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::None));
    }

    // Members are destroyed in reverse order, so declaring player first makes it outlive device.
    testing::PlayerRig player;  // outlives the device, whose player posts to it
    TestDevice device;
    AppContext& ctx = device.ctx;
};

TEST_F(PopupDictionaryTest, RoundTripGivesTheScreenUnderneathEverythingBack) {
    Prepare(true);
    // "pear" is the second of the two words, which is why listCursor is expected at 1.
    OpenPopupDictionary(ctx, u"pear");
    ASSERT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    EXPECT_EQ(ctx.handlers.paint, PaintDictionaryScreen);
    EXPECT_EQ(ctx.textPainter.transformMode, 0);
    EXPECT_EQ(ctx.dictionary->listCursor, 1u);
    // Enter on the word list opens the entry view and asks for a repaint.
    EXPECT_EQ(ctx.handlers.key(ctx, kKeyEnter), kRepaint);  // the entry view

    // A pronunciation takes the player and moves the ranges.
    ctx.voiceLibraryAudio = std::make_unique<testing::FakeSource>(10);
    // Stands in for a pronunciation: the voice library source takes the player and the playback
    // range is cleared, so the close must restore both.
    ctx.activeSource = AttachPlayerSource(ctx, ctx.voiceLibraryAudio.get(), 0);
    ctx.playbackRange = {};

    // The first close from the entry view only goes back to the list, so the status stays Shown.
    ClosePopupDictionary(ctx, 0);  // Back: first to the word list
    EXPECT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    ClosePopupDictionary(ctx, 0);
    ExpectScreenUnderneathBack();
    EXPECT_EQ(ctx.activeSource, ctx.courseAudio.get());
    EXPECT_NE(ctx.playbackState, PlaybackState::Playing);
    // Closing the pop-up must not call the underneath screen's leave handler.
    EXPECT_EQ(leavesSeen, 0);
    ASSERT_TRUE(ctx.dictionary);  // kept for the next look-up
    EXPECT_EQ(HistoryWords(ctx.dictionary->records.history), std::vector<std::u16string_view>{u"pear"});
}

// The keypad's Back key over the pop-up: the typed word loses its characters
// one by one, then the pop-up closes and the screen underneath is back.
TEST_F(PopupDictionaryTest, BackErasesTheTypedWordThenClosesThePopup) {
    Prepare(true);
    OpenPopupDictionary(ctx, u"pear");
    ASSERT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    headless::HeadlessHost& host = device.host;
    ASSERT_TRUE(host.wordEntry.focused);
    ASSERT_EQ(host.wordEntry.text, u"pear");
    // Each Back removes one character; even the empty entry keeps the pop-up Shown.
    for (const std::u16string_view left : {u"pea", u"pe", u"p", u""}) {
        RouteBackKey(ctx);
        EXPECT_EQ(host.wordEntry.text, left);
        EXPECT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    }
    // A fifth Back on the empty entry closes the pop-up and removes the word entry.
    RouteBackKey(ctx);
    ExpectScreenUnderneathBack();
    EXPECT_FALSE(host.wordEntry.exists);
}

TEST_F(PopupDictionaryTest, APopupThatCannotOpenChangesNothing) {
    Prepare(false);
    // With no dictionary chosen the open fails and leaves every borrowed piece of state as it was,
    // creating no dictionary state.
    OpenPopupDictionary(ctx, u"pear");
    ExpectScreenUnderneathBack();
    EXPECT_EQ(ctx.activeSource, ctx.courseAudio.get());
    EXPECT_FALSE(ctx.dictionary);
    // The next attempt is told to choose a dictionary first.
    OpenPopupDictionary(ctx, u"pear");
    // The second attempt shows a message box, yet the screen underneath is still untouched.
    ASSERT_FALSE(device.host.boxes.empty());
    ExpectScreenUnderneathBack();
}

TEST_F(PopupDictionaryTest, AModeSwitchClosesThePopupSoTheScreenUnderneathLeavesItself) {
    Prepare(true);
    OpenPopupDictionary(ctx, u"apple");
    ASSERT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    // Switching mode while the pop-up is shown closes it first, and then the underneath screen's
    // leave handler runs exactly once.
    SwitchMode(ctx, kHomeScreen, 0, 0);
    EXPECT_EQ(leavesSeen, 1);
    EXPECT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::None));
    EXPECT_EQ(ctx.screenMode, kHomeScreen);
}

}  // namespace
}  // namespace vane
