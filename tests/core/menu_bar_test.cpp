/*
 * Tests the soft-key bars the core shows through a headless host that records each bar by handle,
 * its visibility and the menus it drops down. ShowScreenMenuBar picks a bar id from the screen
 * mode, ShowListMenuBar puts a list's bar over it, and passing -1 brings the screen bar back; the
 * dictionary screen adds a word entry box with its own bar. Menu states come from the screen's
 * menuItems slot when the menu drops down, and chosen items are posted as commands that run on
 * PumpPosted. A parameterised suite opens demo library coursewares and checks that an item chosen
 * by its labels opens the right list or dialog, shows a check, or sets the drill's quick view.
 */
#include "core/menu_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "core/word_entry_box.h"
#include "library/open_courseware.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_state.h"
#include "tests/core/menu_labels.h"
#include "tests/core/recorded_commands.h"
#include "tests/core/test_device.h"
#include "tests/profile_cases.h"
#include "tests/temp_folder.h"
#include "tests/tools/demo_tree.h"
#include "tests/ui/text_fixtures.h"
#include "ui/dialog_templates.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using testing::Choose;
using testing::Labelled;
using testing::TestDevice;

// A set-up program on the home screen, with the screen slots a test needs.
class MenuBarTest : public ::testing::Test {
protected:
    explicit MenuBarTest(ProfileId profile = ProfileId::Vga) : device(profile) {}
    // Each test starts from a set-up main window on the home screen, whose bar is 130.
    void SetUp() override { ASSERT_TRUE(SetUpMainWindow(ctx(), u"")); }
    void TearDown() override { TearDownMainWindow(ctx()); }

    AppContext& ctx() { return device.ctx; }
    headless::HeadlessHost& host() { return device.host; }
    // Returns 0 when the host has no top bar.
    int TopBarId() {
        const headless::SoftKeyBarRecord* top = host().TopBar();
        return top ? top->layout.id : 0;
    }
    // The program's bars and whether each is visible.
    std::vector<std::string> Bars() {
        // The order is that of host().bars iteration, which the expected vectors below follow.
        std::vector<std::string> bars;
        for (const auto& [handle, bar] : host().bars)
            bars.push_back(std::to_string(bar.layout.id) + (bar.visible ? "" : " hidden"));
        return bars;
    }

    TestDevice device;
};

// Screen modes and their bar ids; modes 0 and 9 share bar 130. ShowScreenMenuBar returns 1 when
// the bar is shown.
TEST_F(MenuBarTest, EachModeShowsItsBar) {
    const std::pair<int, int> cases[] = {{0, 130}, {1, 154}, {2, 133}, {4, 141},
                                         {5, 159}, {6, 158}, {7, 160}, {9, 130}};
    for (const auto& [mode, bar] : cases) {
        ctx().screenMode = static_cast<std::uint8_t>(mode);
        EXPECT_EQ(ShowScreenMenuBar(ctx(), 1), 1) << mode;
        EXPECT_EQ(TopBarId(), bar) << mode;
        // The bar it replaces is gone: one screen bar at a time.
        EXPECT_EQ(host().bars.size(), 1u) << mode;
    }
}

// List kinds and their bar ids; several kinds share 179 or 183, and each list bar tried here takes
// over the Back key.
TEST_F(MenuBarTest, EachListKindShowsItsBar) {
    const std::pair<int, int> cases[] = {{3, 181},  {0, 179},  {1, 179},  {19, 179}, {20, 183},
                                         {21, 180}, {22, 182}, {23, 183}, {26, 183}, {27, 183}};
    for (const auto& [kind, bar] : cases) {
        EXPECT_EQ(ListMenuBarId(kind), bar) << kind;
        EXPECT_EQ(ShowListMenuBar(ctx(), kind), 1) << kind;
        EXPECT_EQ(TopBarId(), bar) << kind;
        EXPECT_TRUE(host().TopBar()->backKeyOverridden) << kind;
    }
}

// A list bar hides the screen bar and the scroll bar rather than destroying them; closing the list
// with -1 destroys the list bar, zeroes its handle and shows both again.
TEST_F(MenuBarTest, ListBarReplacesTheScreenBarUntilTheListCloses) {
    ctx().screenMode = kReadingScreen;
    ctx().scrollBarWanted = 1;
    ASSERT_EQ(ShowScreenMenuBar(ctx(), 1), 1);
    EXPECT_TRUE(host().scrollBar.visible);

    ShowListMenuBar(ctx(), 21);
    EXPECT_EQ(Bars(), (std::vector<std::string>{"133 hidden", "180"}));
    EXPECT_FALSE(host().scrollBar.visible);

    ShowListMenuBar(ctx(), -1);
    EXPECT_EQ(Bars(), std::vector<std::string>{"133"});
    EXPECT_EQ(ctx().shell.listMenuBar, 0u);
    EXPECT_TRUE(host().scrollBar.visible);
}

// Closing a list in the dictionary screen returns to the word entry bar 137, not to the hidden
// screen bar.
TEST_F(MenuBarTest, ClosingAListOverTheWordEntryBoxBringsBackItsBar) {
    ctx().screenMode = kDictionaryScreen;
    ASSERT_EQ(ShowScreenMenuBar(ctx(), 1), 1);
    EXPECT_EQ(TopBarId(), 137);
    ShowListMenuBar(ctx(), 21);
    EXPECT_EQ(TopBarId(), 180);
    ShowListMenuBar(ctx(), -1);
    EXPECT_EQ(TopBarId(), 137);
}

// The word entry box is made and focused, and its bar 137 goes over the hidden home bar with Back
// taken over.
TEST_F(MenuBarTest, DictionaryModeShowsTheWordEntryBoxInPlaceOfTheBar) {
    ctx().screenMode = kDictionaryScreen;
    ASSERT_EQ(ShowScreenMenuBar(ctx(), 1), 1);
    EXPECT_TRUE(host().wordEntry.exists);
    EXPECT_TRUE(host().wordEntry.focused);
    EXPECT_EQ(Bars(), (std::vector<std::string>{"130 hidden", "137"}));
    EXPECT_TRUE(host().TopBar()->backKeyOverridden);

    // Showing it again keeps one box and one bar.
    ASSERT_EQ(ShowWordEntryBox(ctx(), u"apple"), 1);
    EXPECT_EQ(host().wordEntry.text, u"apple");
    EXPECT_EQ(Bars(), (std::vector<std::string>{"130 hidden", "137"}));

    // Hiding (second argument 0) destroys the box and its bar, zeroes the handle, and ends by
    // hiding the scroll bar.
    ASSERT_EQ(ShowScreenMenuBar(ctx(), 0), 1);
    EXPECT_FALSE(host().wordEntry.exists);
    EXPECT_EQ(Bars(), std::vector<std::string>{"130"});
    EXPECT_EQ(ctx().shell.dictionaryMenuBar, 0u);
    EXPECT_EQ(host().calls.back(), "HideScrollBar");
}

// With the host refusing new bars, both calls return 0, the stored home handle is untouched and
// bar 130 stays on top.
TEST_F(MenuBarTest, ABarThatCannotBeMadeLeavesThePreviousOne) {
    const SoftKeyBar home = ctx().shell.screenMenuBar;
    ctx().screenMode = kExamScreen;
    host().failSoftKeyBars = true;
    EXPECT_EQ(ShowScreenMenuBar(ctx(), 1), 0);
    EXPECT_EQ(ctx().shell.screenMenuBar, home);
    EXPECT_EQ(TopBarId(), 130);
    EXPECT_EQ(ShowListMenuBar(ctx(), 2), 0);
    EXPECT_EQ(TopBarId(), 130);
}

// When the host cannot make the box, 0 comes back and no dictionary bar is made.
TEST_F(MenuBarTest, WordEntryBoxThatCannotBeMadeIsReported) {
    host().failWordEntry = true;
    EXPECT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 0);
    EXPECT_EQ(ctx().shell.dictionaryMenuBar, 0u);
    EXPECT_EQ(TopBarId(), 130);
}

// The box rectangle per profile, the two QVGA profiles sharing one; the font height is the
// profile's normal font height.
TEST(WordEntryBox, GeometryAndFontPerProfile) {
    const std::pair<ProfileId, gfx::Rect> cases[] = {
        {ProfileId::Vga, {58, 54, 426, 82}},
        {ProfileId::QvgaPocketPc, {29, 32, 213, 52}},
        {ProfileId::QvgaSmartphone, {29, 32, 213, 52}},
        {ProfileId::Landscape, {38, 2, 283, 20}},
        {ProfileId::Small, {29, 25, 142, 45}},
    };
    for (const auto& [profile, rect] : cases) {
        TestDevice device(profile);
        ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
        ASSERT_EQ(ShowWordEntryBox(device.ctx, std::nullopt), 1);
        EXPECT_EQ(device.host.wordEntry.rect, rect) << GetProfile(profile).name;
        EXPECT_EQ(device.host.wordEntry.fontPixelHeight, GetProfile(profile).normalFontHeight);
        TearDownMainWindow(device.ctx);
    }
}

// A key, the box text and caret, and whether each edition passes the key on to the screen.
struct ForwardCase {
    std::uint32_t key;
    std::u16string text;
    int caret;  // before the key
    bool touchForwards;
    bool keypadForwards;
};

// What the screen's key slot received.
std::vector<int>* keysSeen = nullptr;
// Keys reach the test through the keysSeen pointer, which must be set while this slot is
// installed.
int RecordKey(AppContext&, int key) {
    keysSeen->push_back(key);
    return kHandled;
}

// Left and Right go on only from the text's edges, judged by the caret
// before the key moved it; in an empty box always. The keypad edition also
// passes Enter, Up, Down and the star key, and keeps every other key
// (letters, digits) in the box.
const ForwardCase kForwardCases[] = {
    {vk::Left, u"word", 0, true, true},     {vk::Left, u"word", 1, false, false},
    {vk::Left, u"word", 2, false, false},   {vk::Left, u"word", 4, false, false},
    {vk::Right, u"word", 4, true, true},    {vk::Right, u"word", 3, true, true},
    {vk::Right, u"word", 2, false, false},  {vk::Right, u"word", 0, false, false},
    {vk::Left, u"", 0, true, true},         {vk::Right, u"", 0, true, true},
    {vk::Up, u"word", 2, true, true},       {vk::Down, u"word", 2, true, true},
    {vk::Return, u"word", 1, true, true},   {'A', u"word", 4, true, false},
    {'W', u"", 0, true, false},             {'3', u"word", 2, true, false},
    {vk::F8, u"word", 2, true, true},
};

// Hands the parameter to MenuBarTest so SetUp runs with that profile.
class WordEntryForwarding : public MenuBarTest, public ::testing::WithParamInterface<ProfileId> {
protected:
    WordEntryForwarding() : MenuBarTest(GetParam()) {}
};

// The PocketPc edition uses the touchForwards column, any other the keypad column. Each case
// checks the pure decision first, then types the key into the host's box: a forwarded key is
// posted, so PumpPosted runs exactly one event, and only arrows and Return reach the key slot. For
// example Right at caret 3 of "word" goes on, while Left at caret 1 stays in the box.
TEST_P(WordEntryForwarding, EdgeKeysGoOnToTheScreen) {
    const Edition edition = ctx().profile->edition;
    std::vector<int> keys;
    keysSeen = &keys;
    ctx().handlers.key = RecordKey;
    // With a count of 0 no forwarded digit turns into a digit command.
    ctx().digitCommandCount = 0;
    ASSERT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 1);
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(::testing::Message() << c.key << " at " << c.caret << " of " << c.text.size());
        const bool forwards = edition == Edition::PocketPc ? c.touchForwards : c.keypadForwards;
        EXPECT_EQ(WordEntryForwardsKey(edition, c.key, static_cast<int>(c.text.size()), c.caret),
                  forwards);
        keys.clear();
        host().wordEntry.text = c.text;
        host().wordEntry.caret = c.caret;
        host().TypeIntoWordEntry(c.key);
        EXPECT_EQ(host().PumpPosted(), forwards ? 1 : 0);  // the forwarded key
        const bool screenKey = c.key == vk::Left || c.key == vk::Right || c.key == vk::Up ||
                               c.key == vk::Down || c.key == vk::Return;
        EXPECT_EQ(keys.size(), forwards && screenKey ? 1u : 0u);
    }
    keysSeen = nullptr;
}

// Case names come from ProfileCaseName.
INSTANTIATE_TEST_SUITE_P(Editions, WordEntryForwarding,
                         ::testing::Values(ProfileId::Vga, ProfileId::Landscape),
                         testing::ProfileCaseName);

// The pairs the next ReportItems call hands to the core; must be set before the slot can run.
std::vector<CommandState>* reported = nullptr;
// Adds each pair in order and returns how many it was given.
int ReportItems(AppContext&, MenuItemStates& out) {
    for (const CommandState& state : *reported) out.Add(state.id, state.state);
    return static_cast<int>(reported->size());
}

// A disabled command greys its button, and pressing that soft key (false, the left key) is
// refused; once the slot reports it enabled, UpdateMenuBarButtons asks again and the press goes
// through.
TEST_F(MenuBarTest, DisabledCommandsGreyTheirButtons) {
    std::vector<CommandState> states = {{cmd::kMainScreen, command_state::kDisabled}};
    reported = &states;
    ctx().handlers.menuItems = ReportItems;
    ASSERT_EQ(ShowWordEntryBox(ctx(), std::nullopt), 1);
    EXPECT_TRUE(host().TopBar()->disabledButtons.count(cmd::kMainScreen));
    EXPECT_FALSE(host().PressSoftKey(false));

    states = {{cmd::kMainScreen, command_state::kEnabled}};
    UpdateMenuBarButtons(ctx(), 1);
    EXPECT_FALSE(host().TopBar()->disabledButtons.count(cmd::kMainScreen));
    EXPECT_TRUE(host().PressSoftKey(false));
    reported = nullptr;
}

using testing::commandsSeen;
using testing::RecordCommand;

// Pressing the right soft key drops the menu and applies the slot's pairs plus the look-up state
// from ctx: kShowForeign shows checked and kShowChinese not, search and look-up are disabled,
// settings is enabled. A disabled item cannot be chosen; an enabled one posts its command, which
// runs on the pump.
TEST_F(MenuBarTest, MenuItemsTakeTheScreensStatesWhenTheMenuDropsDown) {
    std::vector<CommandState> states = {{text_cmd::kShowForeign, command_state::kChecked},
                                        {text_cmd::kSearch, command_state::kDisabled},
                                        {text_cmd::kSettings, command_state::kUnchecked}};
    reported = &states;
    std::vector<CommandId> commands;
    commandsSeen = &commands;
    ctx().screenMode = kReadingScreen;
    ctx().lookUpState = command_state::kDisabled;
    ctx().handlers.menuItems = ReportItems;
    ctx().handlers.command = RecordCommand;
    ASSERT_EQ(ShowScreenMenuBar(ctx(), 1), 1);

    ASSERT_TRUE(host().PressSoftKey(true));
    const headless::HeadlessMenu& menu = host().TopBar()->menu;
    EXPECT_TRUE(menu.Find(text_cmd::kShowForeign)->checked);  // inside the "显示内容" submenu
    EXPECT_FALSE(menu.Find(text_cmd::kShowChinese)->checked);
    EXPECT_FALSE(menu.Find(text_cmd::kSearch)->enabled);
    EXPECT_FALSE(menu.Find(cmd::kLookUp)->enabled);
    EXPECT_TRUE(menu.Find(text_cmd::kSettings)->enabled);

    EXPECT_FALSE(host().ChooseMenuItem(text_cmd::kSearch));
    EXPECT_TRUE(host().ChooseMenuItem(text_cmd::kSettings));
    host().PumpPosted();
    EXPECT_EQ(commands, std::vector<CommandId>{text_cmd::kSettings});
    reported = nullptr;
    commandsSeen = nullptr;
}

// Bar 183's right key sends kPopupSelect and its left key kPopupCancel; both are posted and run in
// that order on the pump.
TEST_F(MenuBarTest, SoftKeysSendTheirCommands) {
    std::vector<CommandId> commands;
    commandsSeen = &commands;
    ctx().handlers.command = RecordCommand;
    ShowListMenuBar(ctx(), 20);  // bar 183: the right soft key selects without a menu
    ASSERT_TRUE(host().PressSoftKey(true));
    ASSERT_TRUE(host().PressSoftKey(false));
    host().PumpPosted();
    EXPECT_EQ(commands, (std::vector<CommandId>{cmd::kPopupSelect, cmd::kPopupCancel}));
    commandsSeen = nullptr;
}

// A list bar hidden behind the host's back is shown on top again by ShowTopMenuBar.
TEST_F(MenuBarTest, ActivationShowsTheBarOnTop) {
    ShowListMenuBar(ctx(), 0);
    host().ShowSoftKeyBar(ctx().shell.listMenuBar, false);
    ShowTopMenuBar(ctx());
    EXPECT_EQ(TopBarId(), 179);
}

// Bar 130 has its left button on kDictionary and seven menu items; in bar 141 an empty label is a
// separator and item 4 holds an eight-item submenu; bar 183 has no menu; no bar exists for id 131,
// so FindMenuBar returns null.
TEST(MenuTables, EveryBarHasItsButtonsAndMenu) {
    const SoftKeyBarDescription* home = FindMenuBar(130);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->left.label, u"Lexivo");
    EXPECT_EQ(home->left.command, cmd::kDictionary);
    EXPECT_EQ(home->right.label, u"菜单");
    EXPECT_EQ(home->menu.size(), 7u);
    EXPECT_EQ(home->menu.back().label, u"退出");
    const SoftKeyBarDescription* drill = FindMenuBar(141);
    ASSERT_TRUE(drill);
    EXPECT_TRUE(drill->menu[2].label.empty());  // separator
    EXPECT_EQ(drill->menu[4].label, u"快速记忆");
    EXPECT_EQ(drill->menu[4].submenu.size(), 8u);
    EXPECT_EQ(FindMenuBar(160)->left.label, u"主界面");
    EXPECT_EQ(FindMenuBar(183)->right.command, cmd::kPopupSelect);
    EXPECT_TRUE(FindMenuBar(183)->menu.empty());
    EXPECT_EQ(FindMenuBar(129)->right.command, cmd::kCancel);
    EXPECT_EQ(FindMenuBar(131), nullptr);
}

// ---- Each menu item reaches the screen that offers it ------------------

// An item chosen by its label from the menu the host drops down, in a screen
// with a courseware of the demo library open, and what it does there.
struct MenuRouteCase {
    const char* name;
    const char16_t* file;  // opened from the demo library; null: the mode entered directly
    std::uint8_t mode;
    std::vector<std::u16string> labels;  // the item's, after those of the submenus holding it
    int list;                 // the list that opens, or -1
    std::uint16_t dialog;     // the dialog that runs, or 0
    bool checked;             // the item shows checked the next time the menu drops down
    std::vector<std::vector<std::u16string>> before = {};  // items chosen first, each by its labels
    std::uint8_t quickDisplay = 0;  // what the drill's quick view shows after, or 0 for no quick view
};
// gtest prints a parameter through PrintTo, so failure messages name the case instead of dumping
// its bytes.
void PrintTo(const MenuRouteCase& c, std::ostream* os) { *os << c.name; }

// The drill's quick view shows, row after row, what its display mode says:
// the headword, the explanation (as much as fits) or both; and its display
// items offer the other two modes.
void ExpectQuickViewShows(AppContext& ctx, headless::HeadlessHost& host, std::uint8_t mode) {
    // Requires an open drill screen that has a quick session.
    ASSERT_TRUE(ctx.drillScreen && ctx.drillScreen->quick);
    QuickSession& q = *ctx.drillScreen->quick;
    EXPECT_EQ(q.displayMode, mode);
    // Text drawing is swapped for a recorder while the whole back buffer renders with kAll, then
    // put back to PlainTextOut so later painting is unaffected.
    ctx.textPainter.ops.textOut = testing::RecordText;
    testing::Calls().clear();
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    ctx.textPainter.ops.textOut = PlainTextOut;
    const DrillGeometry& g = DrillGeometryOf(ctx);
    const TextLayout& rows = q.rowList;
    ASSERT_GT(rows.linesShown, 0);
    // Each visible row is loaded and matched with the text calls drawn at its y and inside the
    // view's horizontal range.
    for (std::uint16_t i = 0; i < rows.linesShown; ++i) {
        const auto row = static_cast<std::uint16_t>(rows.firstVisibleLine + i);
        DrillWord word;
        ASSERT_NE(LoadQuickSessionWord(q, word, row), nullptr);
        std::vector<std::u16string> drawn;
        for (const testing::TextCall& call : testing::Calls())
            if (call.y == rows.top + i * rows.lineHeight && call.x >= g.viewLeft && call.x < g.listClear.right)
                drawn.push_back(call.text);
        // kBoth gives two calls per row and each other mode one; the explanation may be cut to
        // fit, so only a nonempty prefix of it is required.
        const bool headword = mode != quick_display::kExplanations;
        const bool explanation = mode != quick_display::kWords;
        ASSERT_EQ(drawn.size(), std::size_t{headword} + std::size_t{explanation}) << "row " << row;
        if (headword) {
            EXPECT_EQ(drawn.front(), word.headword) << "row " << row;
        }
        if (explanation) {
            EXPECT_FALSE(drawn.back().empty()) << "row " << row;
            EXPECT_TRUE(word.explanation.starts_with(drawn.back())) << "row " << row;
        }
    }
    // Drops the menu again: each display item must be enabled exactly when it is not the current
    // mode.
    ASSERT_TRUE(host.PressSoftKey(true));
    const std::pair<const char16_t*, std::uint8_t> items[] = {{u"显示单词", quick_display::kWords},
                                                              {u"显示解释", quick_display::kExplanations},
                                                              {u"显示全部", quick_display::kBoth}};
    for (const auto& [label, itemMode] : items) {
        const std::u16string labels[] = {u"快速记忆", label};
        const headless::HeadlessMenu::Item* item = Labelled(host.TopBar()->menu, labels);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->enabled, itemMode != mode) << "item " << item->id;
    }
}

class MenuRouteTest : public ::testing::TestWithParam<MenuRouteCase> {};

// Each case builds a fresh device with the demo tree in its temp folder, so cases share no state.
TEST_P(MenuRouteTest, TheChosenItemDoesWhatItSaysInItsScreen) {
    const MenuRouteCase& c = GetParam();
    TestDevice device;
    ASSERT_TRUE(testing::PlaceDemoTree(device.temp.Path()));
    AppContext& ctx = device.ctx;
    headless::HeadlessHost& host = device.host;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    // A file is opened from the demo library and must put the screen in c.mode; with no file the
    // mode is entered through SwitchMode, except for home, where set-up already leaves it.
    if (c.file != nullptr) {
        ASSERT_EQ(OpenCoursewarePath(ctx, u"\\My Documents\\Verbanta\\" + std::u16string(c.file)),
                  OpenCoursewareStatus::Opened);
    } else if (c.mode != kHomeScreen) {
        ASSERT_EQ(SwitchMode(ctx, c.mode, 0, 0), kSwitchDone);
    }
    ASSERT_EQ(ctx.screenMode, c.mode);
    // Earlier choices run first, such as starting the quick view before choosing a display item,
    // and must leave no list open, so the list check below sees only this item's list.
    for (const std::vector<std::u16string>& labels : c.before) ASSERT_NO_FATAL_FAILURE(Choose(host, labels));
    ASSERT_EQ(ctx.selectionPopup, nullptr);

    ASSERT_TRUE(host.PressSoftKey(true));
    const headless::HeadlessMenu::Item* item = Labelled(host.TopBar()->menu, c.labels);
    ASSERT_NE(item, nullptr);
    // The item must be enabled and unchecked before the choice, so a later check mark shows the
    // choice set it.
    ASSERT_TRUE(item->enabled);
    ASSERT_FALSE(item->checked);
    const std::uint32_t id = item->id;
    // The choice posts a command, so the pump must run before any result is read.
    ASSERT_TRUE(host.ChooseMenuItem(id));
    host.PumpPosted();

    // With no list expected no popup may be open; with a dialog expected, exactly one dialog run
    // of that template.
    if (c.list >= 0) {
        ASSERT_NE(ctx.selectionPopup, nullptr);
        EXPECT_EQ(ctx.selectionPopup->kind, c.list);
    } else {
        EXPECT_EQ(ctx.selectionPopup, nullptr);
    }
    if (c.dialog != 0) {
        ASSERT_EQ(host.dialogRuns.size(), 1u);
        EXPECT_EQ(host.dialogRuns[0].templateId, c.dialog);
    } else {
        EXPECT_TRUE(host.dialogRuns.empty());
    }
    if (c.checked) {
        ASSERT_TRUE(host.PressSoftKey(true));
        item = Labelled(host.TopBar()->menu, c.labels);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->checked);
    }
    if (c.quickDisplay != 0) {
        ASSERT_NO_FATAL_FAILURE(ExpectQuickViewShows(ctx, host, c.quickDisplay));
    }
    TearDownMainWindow(ctx);
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    DemoLibrary, MenuRouteTest,
    ::testing::Values(
        MenuRouteCase{"home_dictionary_settings", nullptr, kHomeScreen, {u"Lexivo设置"},
                      kDictionarySettingList, 0, false},
        MenuRouteCase{"reading_chapters", u"reading.qel", kReadingScreen, {u"章节"}, kChapterList, 0, false},
        MenuRouteCase{"reading_settings", u"reading.qel", kReadingScreen, {u"设置"}, -1,
                      dialog_template::kDisplaySettings, false},
        MenuRouteCase{"sentences_foreign_only", u"sentences.qel", kSentenceScreen, {u"显示内容", u"外文"}, -1, 0,
                      true},
        MenuRouteCase{"sentences_contents", u"sentences.qel", kSentenceScreen, {u"目录"}, kChapterList, 0, false},
        MenuRouteCase{"sentences_settings", u"sentences.qel", kSentenceScreen, {u"设置"}, -1,
                      dialog_template::kDisplaySettings, false},
        MenuRouteCase{"listening_chapters", u"listening.qel", kListeningScreen, {u"章节"}, kListenChapterList, 0,
                      false},
        MenuRouteCase{"listening_settings", u"listening.qel", kListeningScreen, {u"设置"}, -1,
                      dialog_template::kListeningSettings, false},
        MenuRouteCase{"exam_papers", u"exam.qel", kExamScreen, {u"选卷子"}, kExamPaperList, 0, false},
        MenuRouteCase{"drill_quick_all", u"drill.qel", kDrillScreen, {u"快速记忆", u"全部"}, -1, 0, true},
        MenuRouteCase{"drill_quick_show_words", u"drill.qel", kDrillScreen, {u"快速记忆", u"显示单词"}, -1, 0, false,
                      {{u"快速记忆", u"全部"}}, quick_display::kWords},
        MenuRouteCase{"drill_quick_show_explanations", u"drill.qel", kDrillScreen, {u"快速记忆", u"显示解释"}, -1,
                      0, false, {{u"快速记忆", u"全部"}}, quick_display::kExplanations},
        MenuRouteCase{"drill_quick_show_all", u"drill.qel", kDrillScreen, {u"快速记忆", u"显示全部"}, -1, 0, false,
                      {{u"快速记忆", u"全部"}, {u"快速记忆", u"显示单词"}}, quick_display::kBoth},
        MenuRouteCase{"dictionary_switch", nullptr, kDictionaryScreen, {u"切换词库"}, kDictionaryList, 0,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
