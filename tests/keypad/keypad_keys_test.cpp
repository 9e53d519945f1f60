/*
 * Drives the keypad program through a headless host and checks how input is routed: what the Back
 * key serves first, which letters and the star key become screen commands on each device profile,
 * when bars show, and where pen taps are handled. The KeypadTest fixture writes a config file and
 * sets up the main window. It replaces each screen installer for modes 1-7 and the list row filler
 * with recorders that append to the global Seen log, so a test reads log.screen and log.list to
 * learn what a key reached. Keys and commands go through Deliver and then PumpPosted, so posted
 * follow-up work has run before any expectation is checked.
 */
#include "keypad/keypad_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/main_window.h"
#include "core/menu_bar.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "core/word_entry_box.h"
#include "tests/core/test_device.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using testing::TestDevice;

// What the screen and the open list were asked to do.
struct Seen {
    // Every command id that reached a screen's command handler, in arrival order; tests compare
    // the whole vector, so one stray command fails them.
    std::vector<CommandId> screen;
    // Commands that reached the open list's row kind; the Back tests need it empty, the Return
    // check needs exactly one select.
    std::vector<std::uint32_t> list;
};
// Points at the running fixture's log from SetUp to TearDown; the callbacks below are plain
// functions that cannot capture, so this pointer is their only way to the log, and it is null
// outside a test.
Seen* seen = nullptr;

// Stands in for a screen's command handler: records the id and reports it handled, so the command
// is taken here.
int RecordScreenCommand(AppContext&, CommandId id) {
    seen->screen.push_back(id);
    return kHandled;
}
// Installer override for modes 1-7: in place of building a screen it plugs in the recorder and
// returns true, so SwitchMode can finish.
bool AcceptingInstaller(AppContext& ctx) {
    ctx.handlers.command = RecordScreenCommand;
    return true;
}
// Row kind callback that records the command; the trailing int is ignored.
int RecordRowCommand(SelectionPopup&, std::uint32_t command, int) {
    seen->list.push_back(command);
    return kHandled;
}
// One row whose kind acts on any command it gets, as most kinds do.
bool FillRecordingRow(SelectionPopup& popup) {
    // The recorder sits on the popup's kind callback; the function returns what AddPopupRow
    // returns, so a row that cannot be added fails the filler.
    popup.kindCallback = RecordRowCommand;
    return AddPopupRow(popup, u"第一章", popup_icon::kEntry, 0);
}

// A set-up keypad program whose screens 1-7 record their commands and whose
// lists record what reaches their rows.
class KeypadTest : public ::testing::Test {
protected:
    // Defaults to the QVGA smartphone; the profile must be given here because the device is built
    // in the constructor, before SetUp runs.
    explicit KeypadTest(ProfileId profile = ProfileId::QvgaSmartphone) : device(profile) {}
    void SetUp() override {
        // Set before the window exists, so any recording callback during setup or the test finds a
        // log.
        seen = &log;
        // A zero-filled config image of config::kSize bytes with only the marker byte set, written
        // where the device reads its config, so setup starts from a known file.
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        testing::WriteHostFile(device.ConfigPath(), config);
        // A failed ASSERT here ends SetUp and gtest then skips the test body.
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        // Replaced after setup, so every list a test opens holds the one recording row.
        ctx().popupRowFiller = FillRecordingRow;
        // Slots 1-7 of installerOverrides get the recording installer; slot 0 is left as setup
        // made it.
        for (int mode = 1; mode < 8; ++mode)
            ctx().installerOverrides[static_cast<std::size_t>(mode)] = AcceptingInstaller;
        // The screen that is current after setup gets the recorder too, since no SwitchMode has
        // run to install one.
        ctx().handlers.command = RecordScreenCommand;
    }
    void TearDown() override {
        // The log pointer is cleared only after teardown, so callbacks during teardown still have
        // somewhere to write.
        TearDownMainWindow(ctx());
        seen = nullptr;
    }

    AppContext& ctx() { return device.ctx; }
    headless::HeadlessHost& host() { return device.host; }
    // Switches to a screen and requires the switch to finish; kHomeScreen is treated as already
    // current and skipped.
    void Enter(int mode) {
        if (mode == kHomeScreen) return;
        // The dictionary screen (a recording one here) enters once a
        // dictionary is configured.
        ctx().dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NotOpened);
        // A fatal assertion inside a helper only returns from Enter, so a failed switch is
        // recorded and the calling test carries on.
        ASSERT_EQ(SwitchMode(ctx(), mode, 0, 0), kSwitchDone);
    }
    // A list open as the learner sees it: painted, its cursor on a row.
    void OpenList(PopupKind kind) {
        // Opening must ask for a repaint; the back buffer is then painted and the cursor must sit
        // on a row, index 0 or above.
        ASSERT_EQ(OpenSelectionPopup(ctx(), kind), kRepaint);
        RenderBackBuffer(ctx());
        ASSERT_GE(ctx().selectionPopup->selectedRow, 0);
    }
    // One key-down with the virtual key in field a; posted events are pumped before returning, but
    // the value returned is the immediate result of Deliver.
    int Press(std::uint32_t key) {
        UiEvent event;
        event.kind = UiEventKind::KeyDown;
        event.a = key;
        const int result = host().Deliver(event);
        host().PumpPosted();
        return result;
    }
    // The same path as Press, carrying a bar command such as cmd::kCancel instead of a key.
    int SendCommand(CommandId id) {
        UiEvent event;
        event.kind = UiEventKind::Command;
        event.a = id;
        const int result = host().Deliver(event);
        host().PumpPosted();
        return result;
    }

    // Built with the constructor's profile and owns the context and the headless host.
    TestDevice device;
    // The log that seen points at during each test.
    Seen log;
};

// ---- Back ----

enum class Box { None, Empty, Text, TextUnfocused, TextCaretAtStart };
// The single effect a Back press must have; the test derives every state check from it, so
// WentHome means only screenMode changes, to kHomeScreen.
enum class Outcome { ListClosed, CharacterErased, PopupDictionaryClosed, SliderClosed, WentHome, Exited };

// Read together, the rows show that an open list wins over erasing, the slider wins over going
// home or exiting, and erasing wins over closing the popup dictionary; on the dictionary screen,
// with nothing before the caret, Back goes home.
struct BackCase {
    const char* name;
    bool listOpen;
    bool popupDictionary;
    int mode;
    Box box;
    bool slider;
    Outcome outcome;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// Each row runs twice through the Combine below, once as the Back key and once as the cancel
// command.
const BackCase kBackCases[] = {
    {"home_exits", false, false, kHomeScreen, Box::None, false, Outcome::Exited},
    {"list_on_home_closes", true, false, kHomeScreen, Box::None, false, Outcome::ListClosed},
    {"listening_goes_home", false, false, kListeningScreen, Box::None, false, Outcome::WentHome},
    {"slider_closes_before_going_home", false, false, kListeningScreen, Box::None, true,
     Outcome::SliderClosed},
    {"slider_on_home_closes_without_exit", false, false, kHomeScreen, Box::None, true,
     Outcome::SliderClosed},
    {"typed_word_loses_a_character", false, true, kReadingScreen, Box::Text, false,
     Outcome::CharacterErased},
    {"list_over_a_typed_word_closes_the_list", true, true, kReadingScreen, Box::Text, false,
     Outcome::ListClosed},
    {"empty_box_closes_the_popup_dictionary", false, true, kReadingScreen, Box::Empty, false,
     Outcome::PopupDictionaryClosed},
    {"unfocused_box_closes_the_popup_dictionary", false, true, kReadingScreen,
     Box::TextUnfocused, false, Outcome::PopupDictionaryClosed},
    {"dictionary_typed_word_loses_a_character", false, false, kDictionaryScreen, Box::Text, false,
     Outcome::CharacterErased},
    {"dictionary_empty_box_goes_home", false, false, kDictionaryScreen, Box::Empty, false,
     Outcome::WentHome},
    {"list_in_dictionary_closes_the_list", true, false, kDictionaryScreen, Box::Text, false,
     Outcome::ListClosed},
    {"caret_at_the_start_closes_the_popup_dictionary", false, true, kReadingScreen,
     Box::TextCaretAtStart, false, Outcome::PopupDictionaryClosed},
    {"dictionary_caret_at_the_start_goes_home", false, false, kDictionaryScreen,
     Box::TextCaretAtStart, false, Outcome::WentHome},
};

// The Back key comes as a key from the keyboard, or as the cancel command of
// a bar: both take the same road.
class BackRoutingTest : public KeypadTest,
                        public ::testing::WithParamInterface<std::tuple<BackCase, bool>> {};

// State is built in order (screen, popup dictionary, box, slider, list) so the list opens last
// over everything; then one Back press, and every piece of state is checked against the outcome.
TEST_P(BackRoutingTest, OneRoadForTheBackKey) {
    const auto& [c, asCommand] = GetParam();
    Enter(c.mode);
    if (c.popupDictionary)
        ctx().popupDictionaryStatus = static_cast<std::uint8_t>(PopupDictionaryStatus::Shown);
    if (c.box != Box::None) {
        // The box is shown first, and then its text and caret are written straight into the host's
        // word entry.
        ASSERT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 1);
        // Every kind but Empty holds pear, so an erase with the caret at the end leaves pea.
        host().wordEntry.text = c.box == Box::Empty ? u"" : u"pear";
        host().wordEntry.caret =
            c.box == Box::TextCaretAtStart ? 0 : static_cast<int>(host().wordEntry.text.size());
        // The text stays, but focus moves to the main window and away from the box.
        if (c.box == Box::TextUnfocused) host().FocusMainWindow();
    }
    // A width of 45 puts the volume slider up; VolumeOverlayShown is checked against it
    // afterwards.
    if (c.slider) ctx().volumeOverlay.width = 45;
    if (c.listOpen) OpenList(kChapterList);
    // Taken after all setup, so the erase and list checks compare with the text the press actually
    // saw.
    const std::u16string textBefore = host().wordEntry.text;

    const int result = asCommand ? SendCommand(cmd::kCancel) : Press(vk::Back);
    // Back must be taken in every case, the exit from home included.
    EXPECT_NE(result, kNotHandled);

    // A list may survive only when one was open and the outcome is something else; every row with
    // a list expects ListClosed, so no list may remain.
    EXPECT_EQ(ctx().selectionPopup != nullptr, c.listOpen && c.outcome != Outcome::ListClosed);
    EXPECT_TRUE(log.list.empty());  // the Back key never chooses a row
    if (c.outcome == Outcome::CharacterErased) {
        // With the caret at the end, pear loses its last character and becomes pea.
        EXPECT_EQ(host().wordEntry.text, textBefore.substr(0, textBefore.size() - 1));
    }
    if (c.outcome == Outcome::ListClosed) {
        // Closing the list must not also erase a character.
        EXPECT_EQ(host().wordEntry.text, textBefore);
    }
    // Any non-zero status counts as the popup dictionary still shown.
    EXPECT_EQ(ctx().popupDictionaryStatus != 0,
              c.popupDictionary && c.outcome != Outcome::PopupDictionaryClosed);
    EXPECT_EQ(ctx().VolumeOverlayShown(), c.slider && c.outcome != Outcome::SliderClosed);
    // Every outcome but WentHome keeps the starting mode, Exited included.
    EXPECT_EQ(ctx().screenMode, c.outcome == Outcome::WentHome ? kHomeScreen : c.mode);
    EXPECT_EQ(host().quit, c.outcome == Outcome::Exited);
}

// 14 rows times 2 delivery kinds gives 28 tests, named like home_exits_key and home_exits_command.
INSTANTIATE_TEST_SUITE_P(Cases, BackRoutingTest,
                         ::testing::Combine(::testing::ValuesIn(kBackCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_command" : "_key");
                         });

// Any character before the caret is erased, the first one too, and the
// screen stays.
TEST_F(KeypadTest, BackErasesTheCharacterBeforeTheCaret) {
    struct EraseCase {
        std::u16string text;
        int caret;
        std::u16string left;
    };
    // pear with the caret at 2 loses its e and leaves par, caret 1 removes the first letter, caret
    // 4 the last, and a one-letter text becomes empty.
    const EraseCase cases[] = {
        {u"pear", 2, u"par"}, {u"pear", 1, u"ear"}, {u"pear", 4, u"pea"}, {u"p", 1, u""}};
    // All four run on one screen, so each case also shows that the press before it left the screen
    // in place.
    Enter(kDictionaryScreen);
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "caret " << c.caret << " of " << c.text.size());
        host().wordEntry.text = c.text;
        host().wordEntry.caret = c.caret;
        Press(vk::Back);
        EXPECT_EQ(host().wordEntry.text, c.left);
        // The caret moves one place left in each case.
        EXPECT_EQ(host().wordEntry.caret, c.caret - 1);
        // Stops at the first case that leaves the screen, since later presses would then land on
        // another screen.
        ASSERT_EQ(static_cast<int>(ctx().screenMode), kDictionaryScreen);
    }
}

// ---- The star key, letters and digits ----

struct KeyCase {
    const char* name;
    ProfileId profile;
    std::uint32_t key;
    // Written to digitCommandCount; a digit n is sent only when n is below it: with 9, X gives 8
    // but C, which is 9, gives nothing; with 6, D gives 5 and F, 6, gives nothing.
    int digitCommands;
    int expectedCommand;  // -1: none
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Landscape maps W to 1, X to 8, C to 9, D to 5 and F to 6, and both A and F8 look up; QVGA and
// Small take only F8 as the star, and Vga takes neither.
const KeyCase kKeyCases[] = {
    {"landscape_w_is_1", ProfileId::Landscape, 'W', 9, 1},
    {"landscape_x_is_8", ProfileId::Landscape, 'X', 9, 8},
    {"landscape_c_is_9_beyond_listening", ProfileId::Landscape, 'C', 9, -1},
    {"landscape_d_is_5_in_the_drill", ProfileId::Landscape, 'D', 6, 5},
    {"landscape_f_is_6_beyond_the_drill", ProfileId::Landscape, 'F', 6, -1},
    {"landscape_e_without_digit_commands", ProfileId::Landscape, 'E', 0, -1},
    {"landscape_a_looks_up", ProfileId::Landscape, 'A', 9, static_cast<int>(cmd::kLookUp)},
    {"landscape_other_letter", ProfileId::Landscape, 'Q', 9, -1},
    {"landscape_digit_still_works", ProfileId::Landscape, '3', 9, 3},
    {"landscape_star", ProfileId::Landscape, vk::F8, 9, static_cast<int>(cmd::kLookUp)},
    {"qvga_star", ProfileId::QvgaSmartphone, vk::F8, 9, static_cast<int>(cmd::kLookUp)},
    {"qvga_letter_is_no_digit", ProfileId::QvgaSmartphone, 'W', 9, -1},
    {"qvga_a_is_no_star", ProfileId::QvgaSmartphone, 'A', 9, -1},
    {"small_star", ProfileId::Small, vk::F8, 9, static_cast<int>(cmd::kLookUp)},
    {"touch_edition_has_no_star_key", ProfileId::Vga, vk::F8, 9, -1},
    {"touch_edition_letter", ProfileId::Vga, 'W', 9, -1},
};

class KeypadKeyTest : public KeypadTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // GetParam is read in the constructor because the device, and so the profile, is chosen there
    // before SetUp.
    KeypadKeyTest() : KeypadTest(GetParam().profile) {}
};

TEST_P(KeypadKeyTest, KeyGivesItsCommand) {
    const KeyCase& c = GetParam();
    // Set directly on the context, so the cutoff is exactly the case's count.
    ctx().digitCommandCount = static_cast<std::uint8_t>(c.digitCommands);
    // Look-up is enabled, so the cases that expect kLookUp depend only on the key pressed.
    ctx().lookUpState = command_state::kEnabled;
    Press(c.key);
    // Exactly one command, or none at all.
    EXPECT_EQ(log.screen, c.expectedCommand < 0
                              ? std::vector<CommandId>{}
                              : std::vector<CommandId>{static_cast<CommandId>(c.expectedCommand)});
}

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Cases, KeypadKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LandscapeTest : public KeypadTest {
protected:
    // A fixture fixed to the landscape profile, the one that maps letters to digits.
    LandscapeTest() : KeypadTest(ProfileId::Landscape) {}
};

// With a list open the star key, 'A' and the digit letters go nowhere: the
// list acts only on what its own bar sends.
TEST_F(LandscapeTest, StarLettersAndDigitsNeverChooseARow) {
    // The same state in which KeypadKeyTest turns these keys into commands, so any silence here is
    // due to the open list.
    ctx().lookUpState = command_state::kEnabled;
    ctx().digitCommandCount = 9;
    for (const std::uint32_t key : {vk::F8, std::uint32_t{'A'}, std::uint32_t{'W'},
                                    std::uint32_t{'X'}, std::uint32_t{'1'}}) {
        SCOPED_TRACE(key);
        // Reopened for each key, because each turn ends by closing it.
        OpenList(kListenChapterList);
        Press(key);
        EXPECT_TRUE(log.list.empty());
        // Nothing reaches the screen behind the list either.
        EXPECT_TRUE(log.screen.empty());
        // The list is still open after the key.
        EXPECT_TRUE(ctx().selectionPopup);
        CloseSelectionPopup(ctx());
    }
    // The list still answers its own keys.
    OpenList(kListenChapterList);
    // Return reaches the row once, as the popup's select command.
    Press(vk::Return);
    EXPECT_EQ(log.list, std::vector<std::uint32_t>{cmd::kPopupSelect});
}

// ---- Bars ----

// While a display mode other than 0 is on, a new screen bar and the bar that
// comes back after a list stay hidden; in mode 0 they show.
TEST_F(KeypadTest, BarsStayHiddenWhileADisplayModeIsOn) {
    // Display mode 1 first, then 0: a fresh screen bar is shown, a list is opened and closed, and
    // the bar's visibility is checked before and after.
    Enter(kReadingScreen);
    for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int{mode});
        ctx().displayMode = mode;
        ASSERT_EQ(ShowScreenMenuBar(ctx(), 1), 1);
        EXPECT_EQ(host().bars.at(ctx().shell.screenMenuBar).visible, mode == 0);
        OpenList(kChapterList);
        // While the list is open the top bar has layout id 183, whichever display mode is on.
        EXPECT_EQ(host().TopBar()->layout.id, 183);
        CloseSelectionPopup(ctx());
        // The bar that comes back after the list follows the same rule as a fresh one.
        EXPECT_EQ(host().bars.at(ctx().shell.screenMenuBar).visible, mode == 0);
    }
    // No scroll bar in this edition.
    for (const std::string& call : host().calls) EXPECT_EQ(call.find("ScrollBar"), std::string::npos) << call;
}

// The pop-up dictionary over a full-screen text is shown in the normal
// window: closing a list over it brings its own bar back into sight.
TEST_F(KeypadTest, ThePopupDictionaryKeepsItsBarInFullScreen) {
    // Display mode 1 with the popup dictionary shown and its box up; after a list over it closes,
    // the top bar must be layout 137.
    Enter(kReadingScreen);
    ctx().displayMode = 1;
    ctx().popupDictionaryStatus = static_cast<std::uint8_t>(PopupDictionaryStatus::Shown);
    ASSERT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 1);
    OpenList(kHistoryList);
    CloseSelectionPopup(ctx());
    ASSERT_TRUE(host().TopBar());
    EXPECT_EQ(host().TopBar()->layout.id, 137);
    // Cleared again before TearDown runs.
    ctx().popupDictionaryStatus = 0;
}

// The keypad's soft keys have no greyed state: a command the screen reports
// disabled keeps its button.
TEST_F(KeypadTest, ButtonsAreNeverGreyed) {
    // The screen reports kMainScreen as disabled; the top bar's set of disabled buttons must still
    // come out empty.
    ctx().handlers.menuItems = [](AppContext&, MenuItemStates& out) {
        out.Add(cmd::kMainScreen, command_state::kDisabled);
        return 1;
    };
    ASSERT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 1);
    UpdateMenuBarButtons(ctx(), 1);
    EXPECT_TRUE(host().TopBar()->disabledButtons.empty());
}

// ---- Taps ----

TEST(KeypadTaps, HandledOnlyWhereThereIsAStylus) {
    // QVGA and Landscape handle taps; Small does not.
    const std::pair<ProfileId, bool> cases[] = {
        {ProfileId::QvgaSmartphone, true}, {ProfileId::Landscape, true}, {ProfileId::Small, false}};
    for (const auto& [profile, taps] : cases) {
        SCOPED_TRACE(GetProfile(profile).name);
        TestDevice device(profile);
        ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
        // The pen handler is a captureless lambda, so it counts through a static pointer that is
        // set for each profile and cleared before teardown.
        int pens = 0;
        static int* counter = nullptr;
        counter = &pens;
        device.ctx.handlers.pen = [](AppContext&, int, int, int) -> int {
            ++*counter;
            return kHandled;
        };
        // A pen-down and a pen-up at (20, 100); where taps are handled each returns kHandled and
        // calls the handler, and elsewhere neither reaches it.
        for (const UiEventKind kind : {UiEventKind::PenDown, UiEventKind::PenUp}) {
            UiEvent pen;
            pen.kind = kind;
            pen.a = 20;
            pen.b = 100;
            EXPECT_EQ(device.host.Deliver(pen), taps ? kHandled : kNotHandled);
        }
        // Two calls where taps are handled, one for each event, and none elsewhere.
        EXPECT_EQ(pens, taps ? 2 : 0);
        counter = nullptr;
        TearDownMainWindow(device.ctx);
    }
}

}  // namespace
}  // namespace vane
