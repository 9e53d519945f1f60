/*
 * Runs the listening and display settings dialogs headless against scripted steps and checks what
 * they show and what they store. Each run queues a script on the test device's host, builds the
 * dialog over the fixture's twelve settings bytes and an apply callback, and then reads the host's
 * record of the run. The callbacks write into the shared `applied` variable, so a test can tell
 * whether the screen was told to apply and with what. The last test starts the whole main window
 * to check that confirmed choices reach qel.cfg under the current mode.
 */
#include "core/settings_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/startup.h"
#include "tests/core/test_device.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

using headless::DialogRun;
using headless::DialogStep;
using testing::ReadHostFile;
using testing::TestDevice;
namespace id = dialog_control;

// What the screen was handed; -1 while nothing was applied.
int applied = -1;
// Listening apply always reports 1; display apply passes fontChanged through, so the cases can
// tell 0 from 1, and -1 left by SetUp means apply never ran.
void RecordListening(AppContext&) { applied = 1; }
void RecordDisplay(AppContext&, int fontChanged) { applied = fontChanged; }

class SettingsDialogTest : public ::testing::Test {
protected:
    // `applied` lives at namespace scope and outlives each test, so without this reset one test's
    // value would pass the next test's check.
    void SetUp() override { applied = -1; }

    // Runs the listening dialog over bytes with steps; the run's record.
    const DialogRun& RunListening(std::vector<DialogStep> steps) {
        // The script is queued before the dialog exists because RunDialog consumes it while
        // running; the run's record is then the last entry in dialogRuns.
        device.host.dialogScripts.push_back({false, std::move(steps)});
        // The tests read the fixture's `bytes` after the run to see what the dialog stored, and
        // RecordListening is the only way they learn that it applied.
        ListeningSettingsDialog dialog(device.ctx, bytes, RecordListening);
        result = RunDialog(dialog, dialog_template::kListeningSettings);
        return device.host.dialogRuns.back();
    }
    const DialogRun& RunDisplay(std::vector<DialogStep> steps) {
        device.host.dialogScripts.push_back({false, std::move(steps)});
        DisplaySettingsDialog dialog(device.ctx, bytes, RecordDisplay);
        result = RunDialog(dialog, dialog_template::kDisplaySettings);
        return device.host.dialogRuns.back();
    }

    TestDevice device;
    ModeSettingsBytes bytes{};
    int result = 0;
};

// The entry a list shows as selected; "" for none.
std::u16string Shown(const DialogRun& run, std::uint16_t control) {
    // A missing control or a negative selection gives "" so a list with nothing selected can be
    // compared; at() fails the test on a selection past the entries.
    const headless::HeadlessControl* c = run.Find(control);
    if (!c || c->selection < 0) return {};
    return c->entries.at(static_cast<std::size_t>(c->selection));
}

TEST_F(SettingsDialogTest, ListeningBytesShowInTheListsAndComeBackInTheirPlaces) {
    // Listening layout as these checks read it: byte 1 large font, 2 repeat count, 3 speed, 4
    // pause, 5 cloze ratio; bytes 6, 7 and 11 belong to none of these lists and must survive the
    // Ok untouched.
    bytes = {1, 0, 9, 2, 0, 3, 0x55, 0x66, 0, 0, 0, 0x77};
    const DialogRun& run = RunListening({DialogStep::Ok()});
    EXPECT_EQ(Shown(run, id::kRepeatCount), u"10");  // the byte holds the count minus 1
    EXPECT_EQ(Shown(run, id::kPause), u"0");
    EXPECT_EQ(Shown(run, id::kSpeed), u"正常");
    // Byte 5 holds 3, which the cloze list shows as its entry "30%".
    EXPECT_EQ(Shown(run, id::kClozeRatio), u"30%");
    EXPECT_FALSE(run.Find(id::kLargeFont)->checked);
    // Twenty entries means pause positions 0 to 19, so choosing 19 in the next test picks the last
    // one.
    EXPECT_EQ(run.Find(id::kPause)->entries.size(), 20u);
    EXPECT_EQ(run.title, u"Audilo设置");
    EXPECT_EQ(run.focus, 0);  // the dialog focuses nothing itself
    // Unchanged, confirmed: the same bytes, applied again.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(bytes, (ModeSettingsBytes{1, 0, 9, 2, 0, 3, 0x55, 0x66, 0, 0, 0, 0x77}));
    EXPECT_EQ(applied, 1);
}

TEST_F(SettingsDialogTest, ListeningChoicesAreStoredAsListPositions) {
    bytes = {1, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0, 0};
    RunListening({DialogStep::Choose(id::kRepeatCount, 4), DialogStep::Choose(id::kPause, 19),
                  DialogStep::Choose(id::kSpeed, 0), DialogStep::Choose(id::kClozeRatio, 5),
                  DialogStep::Check(id::kLargeFont, true), DialogStep::Ok()});
    // Each list stores its position as is: repeat position 4, which that list shows as "5", is
    // stored as 4, pause 19 as 19, speed 0 as 0, and the checked large font sets byte 1 to 1.
    EXPECT_EQ(bytes, (ModeSettingsBytes{1, 1, 4, 0, 19, 5, 0, 0, 0, 0, 0, 0}));
}

// One display run: the bytes before it, its script, the bytes expected after it and the value
// RecordDisplay should see.
struct DisplayCase {
    const char* name;
    ModeSettingsBytes before;
    std::vector<DialogStep> steps;
    ModeSettingsBytes after;
    int applied;  // fontChanged, or -1 for not applied
};

class DisplaySettingsDialogTest : public SettingsDialogTest,
                                  public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplaySettingsDialogTest, StoresTheListsAndTellsWhetherTheFontChanged) {
    const DisplayCase& c = GetParam();
    bytes = c.before;
    RunDisplay(c.steps);
    EXPECT_EQ(bytes, c.after);
    EXPECT_EQ(applied, c.applied);
}

// Bytes: [2] spacing, [4] large font, [6] foreign, [7] background, [8]
// reading line, [9] Chinese colour.
constexpr ModeSettingsBytes kDisplay{1, 0, 2, 0, 0, 0, 1, 0, 4, 5, 0x80, 0};

// Confirming always applies, even unchanged (0); colour changes alone still report 0, while the
// large-font change reports 1; cancelling keeps kDisplay and never applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplaySettingsDialogTest,
    ::testing::Values(
        DisplayCase{"unchanged", kDisplay, {DialogStep::Ok()}, kDisplay, 0},
        DisplayCase{"colours_only", kDisplay,
                    {DialogStep::Choose(id::kBackgroundColour, 6),
                     DialogStep::Choose(id::kReadingLineColour, 1), DialogStep::Ok()},
                    {1, 0, 2, 0, 0, 0, 1, 6, 1, 5, 0x80, 0}, 0},
        DisplayCase{"large_font_only", kDisplay,
                    {DialogStep::Check(id::kLargeFont, true), DialogStep::Ok()},
                    {1, 0, 2, 0, 1, 0, 1, 0, 4, 5, 0x80, 0}, 1},
        DisplayCase{"spacing_and_font", kDisplay,
                    {DialogStep::Choose(id::kLineSpacing, 5),
                     DialogStep::Check(id::kLargeFont, true), DialogStep::Ok()},
                    {1, 0, 5, 0, 1, 0, 1, 0, 4, 5, 0x80, 0}, 1},
        // A colour beyond the seven shows no selection and is stored as 0.
        DisplayCase{"colour_out_of_range", {1, 0, 2, 0, 0, 0, 9, 0, 4, 5, 0, 0},
                    {DialogStep::Ok()}, {1, 0, 2, 0, 0, 0, 0, 0, 4, 5, 0, 0}, 0},
        DisplayCase{"cancelled", kDisplay,
                    {DialogStep::Choose(id::kLineSpacing, 5),
                     DialogStep::Check(id::kLargeFont, true), DialogStep::Cancel()},
                    kDisplay, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialogTest, DisplayListsShowTheStoredBytes) {
    // Unlike the repeat count, the line spacing byte is shown as is: 3 is listed as "3"; bytes 7,
    // 8 and 9 hold colour positions 1, 6 and 3.
    bytes = {1, 0, 3, 0, 1, 0, 9, 1, 6, 3, 0, 0};
    // The display dialog's title follows the screen mode, so the mode is set before the run.
    device.ctx.screenMode = kReadingScreen;
    const DialogRun& run = RunDisplay({});
    EXPECT_EQ(Shown(run, id::kLineSpacing), u"3");
    EXPECT_EQ(Shown(run, id::kForeignColour), u"");  // byte 9: none
    EXPECT_EQ(Shown(run, id::kBackgroundColour), u"黑");
    EXPECT_EQ(Shown(run, id::kReadingLineColour), u"黄");
    EXPECT_EQ(Shown(run, id::kChineseColour), u"蓝");
    EXPECT_TRUE(run.Find(id::kLargeFont)->checked);
    EXPECT_EQ(run.focus, id::kLargeFont);  // the first control
    EXPECT_EQ(run.title, u"Legibo设置");
    EXPECT_EQ(result, 2);
    // With no scripted step nothing is stored and the bytes come back as they were.
    EXPECT_EQ(bytes, (ModeSettingsBytes{1, 0, 3, 0, 1, 0, 9, 1, 6, 3, 0, 0}));
}

TEST_F(SettingsDialogTest, TheSentenceScreensDialogHasItsOwnTitle) {
    device.ctx.screenMode = kSentenceScreen;
    EXPECT_EQ(RunDisplay({}).title, u"Frasio设置");
}

// Until the screens come, confirmed settings are kept for them in qel.cfg.
TEST(RunSettingsDialogs, ConfirmedSettingsAreKeptForTheMode) {
    // One mode per case: its dialog entry point, the list to change and the byte of that mode's
    // settings the list is stored in.
    struct Case {
        ScreenMode mode;
        int (*run)(AppContext&);
        std::uint16_t list;
        std::size_t byte;
    };
    const Case cases[] = {
        {kListeningScreen, RunListeningSettingsDialog, id::kRepeatCount, 2},
        {kReadingScreen, RunDisplaySettingsDialog, id::kLineSpacing, 2},
    };
    for (const Case& c : cases) {
        TestDevice device;
        AppContext& ctx = device.ctx;
        // Unlike the fixture tests, these run after a real start-up, so a config file exists for
        // the dialog's result to be written into.
        ASSERT_TRUE(SetUpMainWindow(ctx, u""));
        ctx.screenMode = c.mode;
        device.host.dialogScripts.push_back(
            {false, {DialogStep::Choose(c.list, 4), DialogStep::Ok()}});
        // Cleared first so the check below proves the dialog run itself asked for a full repaint.
        ctx.repaintFlags = 0;
        EXPECT_EQ(c.run(ctx), 1);
        EXPECT_EQ(ctx.repaintFlags, repaint::kAll);
        const std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
        // Position 4 on the list must appear as the value 4 at ModeSettingsOffset(mode) + 2 in the
        // file.
        EXPECT_EQ(config.at(config::ModeSettingsOffset(c.mode) + c.byte), 4) << int{c.mode};
        // Teardown starts from the home screen rather than the mode this case set.
        ctx.screenMode = kHomeScreen;
        TearDownMainWindow(ctx);
    }
}

}  // namespace
}  // namespace vane
