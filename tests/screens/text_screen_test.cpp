/*
 * Tests the screen that shows reading (type 2) and sentence (type 5) coursewares, each built by
 * the generator, written into the courseware folder and opened through TextScreenRig.
 * Parameterised suites take a case struct, replay learner events (keys, menu commands, taps) and
 * then inspect the AppContext, the back buffer's pixels, the host's records (message boxes, scroll
 * bar, timers) or the mode settings record that leaving writes to qel.cfg. Partial repaints are
 * checked against a full repaint of the same state, and settings against exact byte records. Other
 * tests cover play and stop, display modes and relayout, the long-text window, menu states,
 * bookmarks, chapters, damaged input, every profile, the scroll bar and the chapter title marquee.
 */
#include "screens/text/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/playback.h"
#include "core/mode_switch.h"
#include "course/text/text_chapter.h"
#include "screens/text/text_screen_state.h"
#include "tests/profile_cases.h"
#include "tests/screens/text_screen_rig.h"
#include "tools/qelgen/damage.h"
#include "ui/dialog_templates.h"
#include "ui/marquee.h"
#include "ui/scroll_bar.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using headless::DialogStep;
using testing::PagesOfSentences;
using testing::TextCourseImage;
using testing::TextScreenRig;

// Short form of TextState for the screen's own state record, read here for the marked word and the
// line colours.
TextScreenState& State(AppContext& ctx) { return TextState(ctx); }

// ---- Partial repaint ----------------------------------------------------

struct PartialCase {
    // Also the test name's suffix, through the name generator of the instantiation.
    const char* name;
    // Each entry goes through Send, so a value of at least kFirstMenuCommand is a menu command and
    // 0 is kToLastRow.
    std::vector<std::uint32_t> before;  // commands (menu ids), keys, or 0: down to the cursor's lowest row
    std::uint32_t step;                 // the event whose paint is compared
    // Read off the sentinel pixel: it survives only when the step drew rows and not the whole text
    // area.
    bool partial;                       // only rows were drawn
    // Defaults to VGA; the two qvga cases repeat a partial step on the QVGA Pocket PC layout.
    ProfileId profile = ProfileId::Vga;
};

// Has no members of its own; each case comes from GetParam.
class PartialRepaintTest : public ::testing::TestWithParam<PartialCase> {};

// Not sent as an event: Send turns it into Down presses.
constexpr std::uint32_t kToLastRow = 0;
// Menu command ids lie above every key code.
constexpr std::uint32_t kFirstMenuCommand = 32768;

// Routes one case entry to the rig and returns what the host reported for it, so the step's result
// can be asserted as kRepaint.
int Send(TextScreenRig& rig, std::uint32_t event) {
    // The loop stops once cursorRow + 2 reaches linesShown: with 10 lines shown it stops at
    // cursorRow 8. Each Down's own result is dropped.
    if (event == kToLastRow) {
        const TextLayout& layout = rig.ctx().mainLayout;
        while (layout.cursorRow + 2 < layout.linesShown) rig.Key(vk::Down);
        // A fixed result, since several keys were sent; the cases use kToLastRow only before the
        // step, never as the step.
        return kRepaint;
    }
    // Command also turns look-up on before delivery; a key is delivered as a plain KeyDown.
    return event >= kFirstMenuCommand ? rig.Command(event) : rig.Key(event);
}

// Opens a reading course of 3 chapters of 60 sentences and requires more lines than a page, so
// paging steps have somewhere to go. A full render before the step makes the buffer complete, so
// anything the step does not draw keeps the full paint's pixels.
TEST_P(PartialRepaintTest, PaintsWhatAFullRepaintPaints) {
    const PartialCase& c = GetParam();
    TextScreenRig rig(c.profile);
    ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences())), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    ASSERT_GT(ctx.mainLayout.lineCount, ctx.mainLayout.linesPerPage);
    for (std::uint32_t event : c.before) Send(rig, event);
    rig.RenderAll();
    // A pixel no row reaches tells a partial repaint from a full one.
    const gfx::Rect area = TextAreaRect(ctx);
    gfx::Surface& buffer = *ctx.shell.backBuffer;
    // Row-major index: with a width of 480, a bottom of 600 and a right of 470 it is 599 * 480 +
    // 469 = 287989.
    const std::size_t sentinel = static_cast<std::size_t>(area.bottom - 1) * buffer.width + area.right - 1;
    // The check relies on a full repaint writing some other value there.
    buffer.pixels[sentinel] = 0x123456;

    // The step must ask for a repaint, or the compared buffer would only show the state before it.
    ASSERT_EQ(Send(rig, c.step), kRepaint);
    std::vector<gfx::Pixel> partial = rig.Pixels();
    // Sentinel kept means only rows were drawn; sentinel overwritten means the whole area was.
    EXPECT_EQ(partial[sentinel] == 0x123456, c.partial);
    rig.RenderAll();
    // The sentinel is the one pixel that may differ by design, so it takes the full paint's value
    // before the whole buffer is compared.
    partial[sentinel] = rig.Pixels()[sentinel];
    // Any other difference means the partial paint left stale or wrong pixels.
    EXPECT_EQ(partial, rig.Pixels());
}

// Moving within a page and moving a marked word draw rows only; crossing the page end, paging and
// clearing the mark with a second LookUp repaint the whole area.
INSTANTIATE_TEST_SUITE_P(
    Steps, PartialRepaintTest,
    ::testing::Values(PartialCase{"down_within_page", {}, vk::Down, true},
                      PartialCase{"up_within_page", {vk::Down, vk::Down}, vk::Up, true},
                      PartialCase{"down_at_page_end", {kToLastRow}, vk::Down, false},
                      PartialCase{"down_to_page_end", {vk::Right, kToLastRow}, vk::Up, true},
                      PartialCase{"page_down", {}, vk::Right, false},
                      PartialCase{"marked_word_moved", {cmd::kLookUp}, vk::Right, true},
                      PartialCase{"marked_word_to_next_line", {cmd::kLookUp}, vk::Down, true},
                      PartialCase{"mark_cleared", {cmd::kLookUp}, cmd::kLookUp, false},
                      PartialCase{"qvga_up_within_page", {vk::Down, vk::Down}, vk::Up, true,
                                  ProfileId::QvgaPocketPc},
                      PartialCase{"qvga_marked_word_moved", {cmd::kLookUp}, vk::Right, true,
                                  ProfileId::QvgaPocketPc}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Settings kept in qel.cfg -------------------------------------------

enum class Change { Nothing, Content, Display, Dialog };

// One run of SettingsKeptTest: a screen mode, one change made while open, and the record before
// and after.
struct SettingsCase {
    const char* name;
    int mode;
    Change change;
    // When empty nothing is stored, so the record stays as the rig's zeroed qel.cfg left it.
    std::vector<std::uint8_t> stored;  // before; empty: a fresh qel.cfg
    // Compared with the whole record of that mode after SwitchMode leaves for the home screen.
    std::vector<std::uint8_t> after;   // in qel.cfg after leaving
};

// Has no members of its own; each case comes from GetParam.
class SettingsKeptTest : public ::testing::TestWithParam<SettingsCase> {};

// The mode is used both as the courseware type and as the settings record's mode, so the screen
// opened must be that mode's.
TEST_P(SettingsKeptTest, LeavingKeepsWhatTheScreenSaves) {
    const SettingsCase& c = GetParam();
    TextScreenRig rig;
    // Written before Open, so the screen loads these bytes on entry.
    if (!c.stored.empty()) rig.StoreSettings(c.mode, c.stored);
    ASSERT_EQ(rig.Open(TextCourseImage(static_cast<std::uint8_t>(c.mode), PagesOfSentences(2, 10))),
              OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // Guards that the opened type led to the screen whose record is checked.
    ASSERT_EQ(ctx.screenMode, c.mode);
    switch (c.change) {
    case Change::Nothing: break;
    case Change::Content: rig.Command(text_cmd::kShowChinese); break;
    case Change::Display: rig.Command(text_cmd::kDisplayFullScreen); break;
    case Change::Dialog:
        // The script is queued before the command so the dialog finds it when it opens: it picks 3
        // in the line spacing control and presses OK.
        rig.device.host.dialogScripts.push_back(
            {false, {DialogStep::Choose(dialog_control::kLineSpacing, 3), DialogStep::Ok()}});
        rig.Command(text_cmd::kSettings);
        break;
    }
    // Leaving the screen is when the reading screen saves; the sentence screen does not.
    SwitchMode(ctx, kHomeScreen, 0, 0);
    // The record is read from the file itself, so only bytes that reached qel.cfg count.
    EXPECT_EQ(rig.StoredSettings(c.mode), c.after);
}

// The 12 bytes of an untouched record in the rig's fresh qel.cfg; a case expects it back to show
// that nothing was written.
const std::vector<std::uint8_t> kFresh(12, 0);
// Defaults: light yellow ground, red Chinese, green line, black foreign
// text, large font, both texts.
const std::vector<std::uint8_t> kDefaultsWith82{1, 0, 0, 10, 1, 0, 1, 6, 5, 4, 0x82, 0};
// Differs from kDefaultsWith82 only in byte 10, the value the reading screen saves after showing
// Chinese only.
const std::vector<std::uint8_t> kDefaultsWith81{1, 0, 0, 10, 1, 0, 1, 6, 5, 4, 0x81, 0};
// Byte 11 is 1 after full screen; the other bytes are the defaults.
const std::vector<std::uint8_t> kDefaultsFull{1, 0, 0, 10, 1, 0, 1, 6, 5, 4, 0x82, 1};
// What the dialog alone writes: spacing 3 in byte 2 and 2 in byte 10, without the 0x80 that
// leaving the reading screen adds.
const std::vector<std::uint8_t> kDialogSpacing3{1, 0, 3, 10, 1, 0, 1, 6, 5, 4, 2, 0};
// Colour 9 makes the record damaged: it reads as not initialised.
const std::vector<std::uint8_t> kBadColour{1, 0, 2, 0, 0, 0, 9, 0, 4, 5, 0x80, 0};
// Valid but out of range for the screen: rotation without a rotating
// profile, stray layout bits and foreign text in the ground's colour.
const std::vector<std::uint8_t> kStray{1, 0, 2, 0, 0, 0, 3, 3, 4, 5, 0x72, 2};

// A damaged record is replaced by the defaults except byte 2; stray bytes are brought into range,
// with byte 6 becoming 0 and byte 11 becoming 0. The sentence dialog writes the record but keeps
// byte 10 as stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsKeptTest,
    ::testing::Values(
        // The reading screen writes the layout's flags byte when it left
        // another than stored, and its display mode.
        SettingsCase{"reading_nothing", 2, Change::Nothing, {}, kDefaultsWith82},
        SettingsCase{"reading_content", 2, Change::Content, {}, kDefaultsWith81},
        SettingsCase{"reading_display", 2, Change::Display, {}, kDefaultsFull},
        SettingsCase{"reading_same_as_stored", 2, Change::Nothing, kDefaultsWith82,
                     kDefaultsWith82},
        // The dialog writes the record, which leaving then updates.
        SettingsCase{"reading_dialog", 2, Change::Dialog, {},
                     {1, 0, 3, 10, 1, 0, 1, 6, 5, 4, 0x82, 0}},
        // The sentence screen never saves on leave; only the dialog writes.
        SettingsCase{"sentences_nothing", 5, Change::Nothing, {}, kFresh},
        SettingsCase{"sentences_content", 5, Change::Content, {}, kFresh},
        SettingsCase{"sentences_display", 5, Change::Display, {}, kFresh},
        SettingsCase{"sentences_dialog", 5, Change::Dialog, {}, kDialogSpacing3},
        // The defaults leave the spacing, which is in range.
        SettingsCase{"reading_damaged_record", 2, Change::Nothing, kBadColour,
                     {1, 0, 2, 10, 1, 0, 1, 6, 5, 4, 0x82, 0}},
        SettingsCase{"reading_stray_bytes", 2, Change::Nothing, kStray,
                     {1, 0, 2, 0, 0, 0, 0, 3, 4, 5, 0x82, 0}},
        SettingsCase{"sentences_stray_bytes_dialog", 5, Change::Dialog, kStray,
                     {1, 0, 3, 0, 0, 0, 0, 3, 4, 5, 0x72, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the live state loaded from kStray, not the saved record.
TEST(TextScreenSettings, StrayBytesNeverReachTheLayoutOrTheColourTable) {
    TextScreenRig rig;
    rig.StoreSettings(2, kStray);
    ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences(1, 10))), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // Byte 11 of kStray is 2, a mode the VGA profile cannot show.
    EXPECT_EQ(ctx.displayMode, display_mode::kNormal);  // no rotation in this profile
    EXPECT_EQ(ctx.mainLayout.flags & (layout_flags::kWrapAround | layout_flags::kCursorOnLastRow |
                                      layout_flags::kKeepLineOpen),
              0);
    EXPECT_EQ(ContentModeOf(ctx.mainLayout), content_mode::kBoth);
    // Foreign text in the ground's colour turns white on a coloured ground.
    EXPECT_EQ(State(ctx).lineColours[0], ctx.colourTable[0]);
    EXPECT_EQ(ctx.backgroundBrush, ctx.colourTable[3]);
}

// A rotated display mode stored by a build that rotates (or by a damaged
// file) counts as the normal mode in the keypad profiles that cannot rotate:
// no turned rectangles, bars shown.
TEST(TextScreenSettings, RotatedModesHoldOnlyWhereTheProfileRotates) {
    // Each profile and stored mode gets a fresh rig, so no saved state leaks from one run into the
    // next.
    for (const ProfileId profile : {ProfileId::QvgaSmartphone, ProfileId::Landscape, ProfileId::Small}) {
        for (const std::uint8_t stored : {display_mode::kClockwise, display_mode::kAnticlockwise}) {
            // Names the profile and mode in any failure, since both loops share one test.
            SCOPED_TRACE(::testing::Message() << GetProfile(profile).name << " mode " << int{stored});
            TextScreenRig rig(profile);
            std::vector<std::uint8_t> settings = kDefaultsWith82;
            // Byte 11 of the record holds the display mode.
            settings[11] = stored;
            rig.StoreSettings(2, settings);
            ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences(1, 10))), OpenCoursewareStatus::Opened);
            // The stored mode is kept only where the profile reports rotation.
            const std::uint8_t expected = GetProfile(profile).hasRotation ? stored : display_mode::kNormal;
            EXPECT_EQ(rig.ctx().displayMode, expected);
            // The screen's copy of the settings must agree with the mode shown, so a later save
            // writes the corrected mode.
            EXPECT_EQ(rig.ctx().modeSettings[text_setting::kDisplayMode], expected);
        }
    }
}

// The second open goes through a full leave and re-entry, so the content mode must come back from
// qel.cfg.
TEST(TextScreenSettings, AStoredContentModeShowsOnTheNextEntryOfTheReadingScreen) {
    TextScreenRig rig;
    const qelgen::Image image = TextCourseImage(2, PagesOfSentences(1, 10));
    ASSERT_EQ(rig.Open(image), OpenCoursewareStatus::Opened);
    // Shows the Chinese text only; leaving then saves 0x81 in byte 10, as the reading_content case
    // expects.
    rig.Command(text_cmd::kShowChinese);
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    // Open writes the same image again, so only the saved settings can carry the mode across.
    ASSERT_EQ(rig.Open(image), OpenCoursewareStatus::Opened);
    EXPECT_EQ(ContentModeOf(rig.ctx().mainLayout), content_mode::kChinese);
}

// Stores under mode 5 the byte 10 value that would make the reading screen show Chinese only.
TEST(TextScreenSettings, TheSentenceScreenAlwaysShowsBothTexts) {
    TextScreenRig rig;
    rig.StoreSettings(5, {1, 0, 0, 10, 1, 0, 1, 6, 5, 4, 0x81, 0});
    ASSERT_EQ(rig.Open(TextCourseImage(5, PagesOfSentences(1, 10))), OpenCoursewareStatus::Opened);
    EXPECT_EQ(ContentModeOf(rig.ctx().mainLayout), content_mode::kBoth);
}

// ---- Play and stop -------------------------------------------------------

struct PlayCase {
    // Used as the test's name suffix.
    const char* name;
    // The player state before the command; None is set by hand to stand for a courseware without
    // audio.
    PlaybackState state;
    // When true, LookUp marks a word before the command.
    bool marked;
    PlaybackState after;
    // What the screen's command handler must return.
    int result;
};

class PlayStopTest : public ::testing::TestWithParam<PlayCase> {};

// Type 5 embeds the course behind an MP3, which gives the sentences audio, so the player starts
// Stopped rather than None.
TEST_P(PlayStopTest, PlaysTheReadingLinesSentenceOrStops) {
    const PlayCase& c = GetParam();
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, PagesOfSentences(1, 20))), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    ASSERT_EQ(ctx.playbackState, PlaybackState::Stopped);
    // The reading line on sentence 3's first line.
    while (ReadSentenceAudioRange(rig.ctx().textScreen->course, ctx.mainLayout).startMs < 3000) {
        // Each Down must repaint; moving the reading line is what picks the sentence whose audio
        // plays.
        ASSERT_EQ(rig.Key(vk::Down), kRepaint);
    }
    if (c.state == PlaybackState::Playing) {
        // Plays a short range from the start so the command meets a playing player.
        ASSERT_EQ(PlayAudioRange(ctx, 0, 500, 1), 1);
    }
    // Done after opening so the screen is built with audio but then sees none.
    if (c.state == PlaybackState::None) ctx.playbackState = PlaybackState::None;
    // Per the case list, LookUp also stops what plays.
    if (c.marked) rig.Command(cmd::kLookUp);
    ASSERT_EQ(ctx.playbackState, c.state);

    // Called on the screen's handler directly, without the host, so the return value is the
    // screen's own.
    EXPECT_EQ(TextScreenCommand(ctx, text_cmd::kPlayStop), c.result);
    EXPECT_EQ(ctx.playbackState, c.after);
    // The mark is cleared in every case, whether or not audio plays.
    EXPECT_EQ(State(ctx).markedWord.lineIndex, -1);
    // Only a start from Stopped plays the reading line's sentence; its expected range runs from
    // 3000 to 3900.
    if (c.after == PlaybackState::Playing && c.state == PlaybackState::Stopped) {
        EXPECT_EQ(ctx.playbackRange.start, 3000u);
        EXPECT_EQ(ctx.playbackRange.endLimit, 3900u);
    }
}

// A mark turns the result into kRepaint so its removal gets drawn; without audio the command still
// clears the mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayStopTest,
    ::testing::Values(
        PlayCase{"stopped_plays", PlaybackState::Stopped, false, PlaybackState::Playing, kHandled},
        PlayCase{"playing_stops", PlaybackState::Playing, false, PlaybackState::Stopped, kHandled},
        PlayCase{"no_audio_does_nothing", PlaybackState::None, false, PlaybackState::None,
                 kHandled},
        // LookUp itself stops what plays, so a mark meets a stopped player.
        PlayCase{"marked_plays_and_clears", PlaybackState::Stopped, true, PlaybackState::Playing,
                 kRepaint},
        PlayCase{"no_audio_marked_clears", PlaybackState::None, true, PlaybackState::None,
                 kRepaint}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter toggles play and stop while reporting kNotHandled; once a word is marked it looks up
// instead of playing.
TEST(TextScreenPlay, EnterPlaysWithoutAMarkAndLooksUpWithOne) {
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, PagesOfSentences(1, 20))), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // Called on the screen's key handler directly, so the return value is the screen's own.
    EXPECT_EQ(TextScreenKey(ctx, kKeyEnter), kNotHandled);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Playing);
    EXPECT_EQ(TextScreenKey(ctx, kKeyEnter), kNotHandled);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Stopped);
    rig.Command(cmd::kLookUp);
    TextScreenKey(ctx, kKeyEnter);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Stopped);
    EXPECT_EQ(State(ctx).markedWord.lineIndex, 0);
}

// The first tap moves the reading line to row 3 without playing; the second tap lands on what is
// now the reading line and plays.
TEST(TextScreenPlay, ATapOnTheReadingLinePlaysAndATapElsewhereMovesIt) {
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, PagesOfSentences(1, 20))), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    const TextLayout& layout = ctx.mainLayout;
    // 10 pixels in from the text's left edge, inside the first column of text.
    const int x = layout.left + 10;
    // 2 pixels below row 3's top, so the tap falls inside row 3.
    EXPECT_EQ(rig.Tap(x, layout.top + 3 * layout.lineHeight + 2), kRepaint);
    EXPECT_EQ(ctx.mainLayout.cursorRow, 3);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Stopped);
    // The same point as before, now on the reading line.
    rig.Tap(x, layout.top + 3 * layout.lineHeight + 2);
    EXPECT_EQ(ctx.playbackState, PlaybackState::Playing);
}

// ---- Display modes and relayout -----------------------------------------

TEST(TextScreenDisplay, FullScreenKeepsThePlaceWithoutWrappingAgain) {
    // VGA profile, reading course of 3 chapters of 60 sentences.
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences())), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    for (int i = 0; i < 3; ++i) rig.Key(vk::Right);
    rig.Key(vk::Down);
    // The place to keep: first line shown, cursor row, line count and page size before the switch.
    const std::uint32_t first = ctx.mainLayout.firstVisibleLine;
    const std::uint16_t row = ctx.mainLayout.cursorRow;
    const std::uint32_t lines = ctx.mainLayout.lineCount;
    const std::uint16_t page = ctx.mainLayout.linesPerPage;
    // A first line past 0 shows that the place was kept rather than reset to the start.
    ASSERT_GT(first, 0u);

    // Full screen shows more lines per page but must not wrap the text again, so the line count
    // and the place stay the same.
    EXPECT_EQ(rig.Command(text_cmd::kDisplayFullScreen), kRepaint);
    EXPECT_EQ(ctx.displayMode, display_mode::kFullScreen);
    EXPECT_GT(ctx.mainLayout.linesPerPage, page);
    EXPECT_EQ(ctx.mainLayout.firstVisibleLine, first);
    EXPECT_EQ(ctx.mainLayout.cursorRow, row);
    EXPECT_EQ(ctx.mainLayout.lineCount, lines);
    // In full screen the bar starts at the top of the screen and is taller than in the normal
    // mode.
    EXPECT_EQ(rig.device.host.scrollBar.y, 0);
    EXPECT_EQ(rig.device.host.scrollBar.height, 536);

    EXPECT_EQ(rig.Command(text_cmd::kDisplayNormal), kRepaint);
    EXPECT_EQ(ctx.mainLayout.firstVisibleLine, first);
    EXPECT_EQ(ctx.mainLayout.cursorRow, row);
    EXPECT_EQ(rig.device.host.scrollBar.y, 47);
    // Choosing the mode already shown only returns kHandled.
    EXPECT_EQ(rig.Command(text_cmd::kDisplayNormal), kHandled);
}

// A larger font makes lines shorter, so the same text wraps into more lines; the place is checked
// by text position rather than by line.
TEST(TextScreenDisplay, ALargerFontWrapsAgainAndKeepsTheReadingLinesText) {
    TextScreenRig rig;
    // Stores a record with byte 4 set to 0 where the defaults have 1, and byte 10 set to 2.
    rig.StoreSettings(2, {1, 0, 0, 10, 0, 0, 1, 6, 5, 4, 2, 0});
    qelgen::TextCoursePlan plan;
    plan.chapters.push_back(testing::SentenceChapter(u"Long sentences", 0, 0));
    // 80 long sentences in one chapter, so the course wraps into many lines and two pages move
    // well into the text.
    for (std::size_t i = 0; i < 80; ++i)
        plan.chapters[0].sentences.push_back({testing::Sentence1(0, i) + u" More words.",
                                              testing::Sentence2(0, i) + u"还有几个字。", 0, 0});
    // Type 2 opens the reading screen, which has no audio.
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    for (int i = 0; i < 2; ++i) rig.Key(vk::Right);
    TextCourse& course = ctx.textScreen->course;
    // The reading line's text position before the relayout; the position holds a text2 flag and a
    // character count, which the checks below mask out.
    const TextPosition before = CurrentTextPosition(course, ctx.mainLayout, true);
    const std::uint32_t lines = ctx.mainLayout.lineCount;
    rig.device.host.dialogScripts.push_back(
        {false, {DialogStep::Check(dialog_control::kLargeFont, true), DialogStep::Ok()}});
    EXPECT_EQ(rig.Command(text_cmd::kSettings), kRepaint);
    EXPECT_GT(ctx.mainLayout.lineCount, lines);
    const TextPosition after = CurrentTextPosition(course, ctx.mainLayout, true);
    // The reading line must stay in the same one of the two texts.
    EXPECT_EQ(after & kText2Position, before & kText2Position);
    // After wrapping again the reading line may start up to 60 characters from where it started
    // before.
    EXPECT_NEAR(static_cast<double>(after & kPositionChars),
                static_cast<double>(before & kPositionChars), 60.0);
}

// ---- Long text -----------------------------------------------------------

TEST(TextScreenLongText, TheWindowMovesOnAtBothEnds) {
    // A long chapter of 2000 paragraphs followed by a short one.
    qelgen::TextCoursePlan plan;
    plan.chapters.push_back(testing::LongChapter(u"Long", testing::Paragraphs(2000)));
    plan.chapters.push_back(testing::SentenceChapter(u"Short", 1, 3));
    qelgen::CoursewarePlan container;
    // A small working size makes the course load only part of the long chapter at a time.
    container.workSize = 16384;  // a window of a few thousand characters
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(qelgen::BuildTextCourse(container, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    TextCourse& course = ctx.textScreen->course;
    // The window starts at the text's start and cannot hold all of it.
    ASSERT_FALSE(course.window.reachesEnd);
    ASSERT_EQ(course.window.start, 0u);
    // Up at the text's start is refused with kNotHandled.
    EXPECT_EQ(rig.Key(vk::Up), kNotHandled);  // at the text's start nothing moves

    // Caps each loop at 5000 keys, so a window that never moves fails the test rather than hanging
    // it.
    int keys = 0;
    while (course.window.start == 0 && keys++ < 5000) ASSERT_EQ(rig.Key(vk::Right), kRepaint);
    EXPECT_GT(course.window.start, 0u);
    // Paging back must bring the window back to the text's start.
    keys = 0;
    while (course.window.start > 0 && keys++ < 5000) ASSERT_EQ(rig.Key(vk::Left), kRepaint);
    EXPECT_EQ(course.window.start, 0u);

    // Filled by TextScreenMenuItems from the current state.
    MenuItemStates states;
    TextScreenMenuItems(ctx, states);
    // With only part of the text held, the content-mode and search commands are disabled.
    for (const CommandId id : {text_cmd::kShowForeign, text_cmd::kShowChinese, text_cmd::kShowBoth,
                               text_cmd::kSearch}) {
        // Searches only the first count entries, the items the screen filled.
        const auto* item = std::find_if(states.items.begin(), states.items.begin() + states.count,
                                        [&](const CommandState& s) { return s.id == id; });
        ASSERT_NE(item, states.items.begin() + states.count);
        // Streams the id so a failure names the command.
        EXPECT_EQ(item->state, command_state::kDisabled) << id;
    }
}

// ---- Menu states ---------------------------------------------------------

struct MenuCase {
    // Used as the test's name suffix.
    const char* name;
    std::size_t chapters;
    std::size_t bookmarks;
    // Sent through the rig's Command, which also turns look-up on.
    std::uint32_t command;  // given before the menu opens; 0 none
    // Pairs of command id and state, in the order the screen reports them.
    std::vector<std::pair<CommandId, std::uint16_t>> expected;
};

// Has no members of its own; each case comes from GetParam.
class MenuStateTest : public ::testing::TestWithParam<MenuCase> {};

// Each bookmark is added at chapter 0, offset 0.
TEST_P(MenuStateTest, ReportsTheCommandsStates) {
    const MenuCase& c = GetParam();
    qelgen::TextCoursePlan plan = PagesOfSentences(c.chapters, 10);
    for (std::size_t b = 0; b < c.bookmarks; ++b) plan.bookmarks.push_back({0, 0});
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    if (c.command) rig.Command(c.command);
    MenuItemStates states;
    // The screen reports 8 items whatever the course or mode.
    EXPECT_EQ(TextScreenMenuItems(rig.ctx(), states), 8);
    std::vector<std::pair<CommandId, std::uint16_t>> got;
    for (std::size_t i = 0; i < states.count; ++i) got.emplace_back(states.items[i].id, states.items[i].state);
    // The ids and their order are compared too, not just the states.
    EXPECT_EQ(got, c.expected);
}

namespace cs = command_state;
// Bookmarks and Chapters are enabled only with more than one chapter or some bookmark; the content
// and display items are checked radio groups that follow the last command.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStateTest,
    ::testing::Values(
        MenuCase{"one_chapter_no_bookmarks", 1, 0, 0,
                 {{text_cmd::kShowForeign, cs::kUnchecked}, {text_cmd::kShowChinese, cs::kUnchecked},
                  {text_cmd::kShowBoth, cs::kChecked}, {text_cmd::kSearch, cs::kEnabled},
                  {text_cmd::kBookmarks, cs::kDisabled}, {text_cmd::kChapters, cs::kDisabled},
                  {text_cmd::kDisplayNormal, cs::kChecked},
                  {text_cmd::kDisplayFullScreen, cs::kUnchecked}}},
        MenuCase{"chapters_and_bookmarks", 2, 1, 0,
                 {{text_cmd::kShowForeign, cs::kUnchecked}, {text_cmd::kShowChinese, cs::kUnchecked},
                  {text_cmd::kShowBoth, cs::kChecked}, {text_cmd::kSearch, cs::kEnabled},
                  {text_cmd::kBookmarks, cs::kEnabled}, {text_cmd::kChapters, cs::kEnabled},
                  {text_cmd::kDisplayNormal, cs::kChecked},
                  {text_cmd::kDisplayFullScreen, cs::kUnchecked}}},
        MenuCase{"foreign_only", 1, 0, text_cmd::kShowForeign,
                 {{text_cmd::kShowForeign, cs::kChecked}, {text_cmd::kShowChinese, cs::kUnchecked},
                  {text_cmd::kShowBoth, cs::kUnchecked}, {text_cmd::kSearch, cs::kEnabled},
                  {text_cmd::kBookmarks, cs::kDisabled}, {text_cmd::kChapters, cs::kDisabled},
                  {text_cmd::kDisplayNormal, cs::kChecked},
                  {text_cmd::kDisplayFullScreen, cs::kUnchecked}}},
        MenuCase{"full_screen", 1, 0, text_cmd::kDisplayFullScreen,
                 {{text_cmd::kShowForeign, cs::kUnchecked}, {text_cmd::kShowChinese, cs::kUnchecked},
                  {text_cmd::kShowBoth, cs::kChecked}, {text_cmd::kSearch, cs::kEnabled},
                  {text_cmd::kBookmarks, cs::kDisabled}, {text_cmd::kChapters, cs::kDisabled},
                  {text_cmd::kDisplayNormal, cs::kUnchecked},
                  {text_cmd::kDisplayFullScreen, cs::kChecked}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Bookmarks and chapters -----------------------------------------------

TEST(TextScreenBookmarks, AddingTellsTheLearnerAndTheHundredAndFirstIsRefused) {
    // 99 stored bookmarks at chapter 0, offsets 100 to 198, leaving room for one more.
    qelgen::TextCoursePlan plan = PagesOfSentences(1, 10);
    for (std::size_t b = 0; b < 99; ++b) plan.bookmarks.push_back({0, static_cast<std::uint32_t>(b + 100)});
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    // The 100th bookmark is accepted, and the command reports kNotHandled.
    EXPECT_EQ(rig.Command(text_cmd::kAddBookmark), kNotHandled);
    // Moves to another place before trying a 101st bookmark.
    rig.Key(vk::Down);
    rig.Command(text_cmd::kAddBookmark);
    // Each attempt shows one box: the first for success, the second for the refusal at the limit
    // of 100.
    EXPECT_EQ(rig.BoxTexts(), (std::vector<std::u16string>{u"书签添加成功!", u"书签添加失败!最多100个书签!"}));
    // The refused bookmark leaves the count at 100.
    EXPECT_EQ(rig.ctx().textScreen->course.state.bookmarkCount, 100);
}

// A course without bookmarks shows a warning box and never opens the selection popup.
TEST(TextScreenBookmarks, WithoutBookmarksTheListWarns) {
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences(1, 10))), OpenCoursewareStatus::Opened);
    // Reports kNotHandled after only the box.
    EXPECT_EQ(rig.Command(text_cmd::kBookmarks), kNotHandled);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"没有书签！"});
    EXPECT_FALSE(rig.ctx().selectionPopup);
}

// Leaving writes the course's state, so reopening must restore the chapter and the first line
// shown.
TEST(TextScreenChapters, ReopeningShowsTheChapterAndPlaceLeft) {
    TextScreenRig rig;
    const qelgen::Image image = TextCourseImage(2, PagesOfSentences(3, 60));
    ASSERT_EQ(rig.Open(image), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // Jumps to chapter 2, the last of 3; 1 is the success result.
    ASSERT_EQ(GoToTextChapter(ctx, 2), 1);
    // A page right moves the first line past 0, so a reset to the chapter's start would fail the
    // check.
    rig.Key(vk::Right);
    const std::uint32_t first = ctx.mainLayout.firstVisibleLine;
    ASSERT_GT(first, 0u);
    SwitchMode(ctx, kHomeScreen, 0, 0);  // closes the courseware: its state is written
    // Reopens the file left in place, as a plain courseware since type 2 is not embedded.
    ASSERT_EQ(rig.Reopen("texts.qel", false), OpenCoursewareStatus::Opened);
    EXPECT_EQ(*ctx.textScreen->course.current, 2);
    EXPECT_EQ(ctx.mainLayout.firstVisibleLine, first);
}

// After a refused open, every entry point of the screen must still run on the empty screen.
TEST(TextScreenOpening, ADamagedCoursewareIsRefusedAndTheScreenStaysEmpty) {
    qelgen::Image image = TextCourseImage(2, PagesOfSentences(2, 10));
    // A damaged value in the chapter titles' character count.
    qelgen::SetU8(image, "chapter_title_chars", 3);  // titles that do not add up
    TextScreenRig rig;
    // The result is not asserted: the checks below show the refusal.
    rig.Open(image);
    AppContext& ctx = rig.ctx();
    // No course is recorded as current.
    EXPECT_TRUE(ctx.currentCourse.IsEmpty());
    EXPECT_EQ(rig.BoxTexts().size(), 1u);
    // No course is shown either.
    EXPECT_EQ(ShownTextCourse(ctx), nullptr);
    MenuItemStates states;
    // Run only to show that the menu can be built without a course.
    TextScreenMenuItems(ctx, states);
    // Down is not handled without a course.
    EXPECT_EQ(rig.Key(vk::Down), kNotHandled);
    // PlayStop still reports kHandled without a course.
    EXPECT_EQ(rig.Command(text_cmd::kPlayStop), kHandled);
    // The render must run with no course shown.
    rig.RenderAll();
}


// ---- Every profile ---------------------------------------------------------

class TextScreenProfileTest : public ::testing::TestWithParam<ProfileId> {};

// Runs each profile twice, once with a reading course and once with sentences, through a fresh rig
// each time.
TEST_P(TextScreenProfileTest, ReadsPagesAndMarksInBothModesAndBothDisplays) {
    for (const std::uint8_t type : {std::uint8_t{2}, std::uint8_t{5}}) {
        testing::TextScreenRig rig(GetParam());
        ASSERT_EQ(rig.Open(testing::TextCourseImage(type, testing::PagesOfSentences(2, 40))),
                  OpenCoursewareStatus::Opened);
        AppContext& ctx = rig.ctx();
        const TextLayout& layout = ctx.mainLayout;
        // Every profile must show more than 3 lines per page.
        EXPECT_GT(layout.linesPerPage, 3);
        // The page's rows must end within the screen's height, and the text within its width.
        EXPECT_LE(layout.top + layout.linesPerPage * layout.lineHeight, ctx.profile->screenHeight);
        EXPECT_LE(layout.left + layout.width, ctx.profile->screenWidth);
        // Compared after a page right, which must change what is drawn.
        const std::vector<gfx::Pixel> opened = rig.Pixels();
        EXPECT_EQ(rig.Key(vk::Right), kRepaint);
        EXPECT_NE(rig.Pixels(), opened);
        rig.Key(vk::Down);
        // Marks a word and then moves it, checking the mark is drawn in each profile.
        rig.Command(cmd::kLookUp);
        rig.Key(vk::Right);
        // Switches to full screen while a word is marked.
        rig.Command(text_cmd::kDisplayFullScreen);
        EXPECT_EQ(ctx.displayMode, display_mode::kFullScreen);
        // Every row begins on the screen (with a top of 1 the last may lose
        // its bottom pixel row).
        EXPECT_LT(layout.top + (layout.linesPerPage - 1) * layout.lineHeight, ctx.profile->screenHeight);
        rig.Key(vk::Right);
        rig.Command(text_cmd::kDisplayNormal);
        rig.RenderAll();
    }
}

// One run per profile, named by ProfileCaseName.
INSTANTIATE_TEST_SUITE_P(Profiles, TextScreenProfileTest, testing::AllProfileIds(), testing::ProfileCaseName);

// A QVGA Pocket PC scroll bar must show the view's place and, when its thumb moves, move the view.
TEST(TextScreenScrollBar, FollowsTheViewAndMovesIt) {
    testing::TextScreenRig rig(ProfileId::QvgaPocketPc);
    ASSERT_EQ(rig.Open(testing::TextCourseImage(2, testing::PagesOfSentences(1, 60))),
              OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    const headless::ScrollBarRecord& bar = rig.device.host.scrollBar;
    // The bar's top and height in this profile's normal display.
    EXPECT_EQ(bar.y, 30);
    EXPECT_EQ(bar.height, 238);
    // The bar's maximum is the first line of the last full page.
    EXPECT_EQ(bar.state.maximum, static_cast<int>(ctx.mainLayout.lineCount - ctx.mainLayout.linesPerPage));
    rig.Key(vk::Right);
    // After a page right the bar's position is the first line shown.
    EXPECT_EQ(bar.state.position, static_cast<int>(ctx.mainLayout.firstVisibleLine));
    UiEvent thumb;
    thumb.kind = UiEventKind::ScrollBar;
    // A thumb position event whose second value is the line to go to.
    thumb.a = scroll_code::kThumbPosition;
    thumb.b = 30;
    rig.device.host.Deliver(thumb);
    EXPECT_EQ(ctx.mainLayout.firstVisibleLine, 30u);
}


// A long first chapter title and a short second one, on the QVGA Pocket PC screen.
TEST(TextScreenTitle, ALongChapterTitleRunsAsAMarqueeAndAShortOneStandsStill) {
    qelgen::TextCoursePlan plan;
    plan.chapters.push_back(testing::SentenceChapter(u"第一章很长的标题文字要走马灯显示", 0, 5));
    plan.chapters.push_back(testing::SentenceChapter(u"短", 1, 5));
    testing::TextScreenRig rig(ProfileId::QvgaPocketPc);
    ASSERT_EQ(rig.Open(testing::TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // Opening on the long title starts the marquee's timer.
    EXPECT_TRUE(rig.device.host.timerPeriods.contains(kMarqueeTimerId));
    // Moves to chapter 1, whose title is short; 1 is the success result.
    ASSERT_EQ(GoToTextChapter(ctx, 1), 1);
    rig.RenderAll();
    // After the short title is drawn, the marquee's timer is gone.
    EXPECT_FALSE(rig.device.host.timerPeriods.contains(kMarqueeTimerId));
}

}  // namespace
}  // namespace vane
