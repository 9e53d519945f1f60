// The keypad edition's settings dialogs: the same bytes as the touch
// edition's, chosen on spin lists that Left and Right step through.
#include "core/settings_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/test_device.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

using headless::DialogRun;
using headless::DialogStep;
using testing::TestDevice;
namespace id = dialog_control;

// Each keypad case runs on all three of these profiles.
constexpr ProfileId kKeypadProfiles[] = {ProfileId::QvgaSmartphone, ProfileId::Landscape,
                                         ProfileId::Small};

// The dialogs need a callback; these do nothing so that only the bytes are checked.
void Ignore(AppContext&) {}
void IgnoreFont(AppContext&, int) {}

enum class Which : std::uint8_t { Listening, Display };

// before is copied into the dialog, the steps are scripted, and after and result are what must
// come back; result is 1 for Ok and 0 for Back.
struct KeypadCase {
    const char* name;
    Which dialog;
    ModeSettingsBytes before;
    std::vector<DialogStep> steps;
    ModeSettingsBytes after;
    int result;
};

class KeypadSettingsDialogTest : public ::testing::TestWithParam<KeypadCase> {};

// Focuses a spin list and presses a key on it.
std::vector<DialogStep> Press(std::uint16_t control, std::vector<std::uint32_t> keys) {
    std::vector<DialogStep> steps{DialogStep::Focus(control)};
    for (std::uint32_t key : keys) steps.push_back(DialogStep::Press(key));
    return steps;
}

// Takes steps by value so calls can nest and build a single script.
std::vector<DialogStep> Then(std::vector<DialogStep> steps, const std::vector<DialogStep>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST_P(KeypadSettingsDialogTest, SpinSelectionsComeBackAsTheBytes) {
    const KeypadCase& c = GetParam();
    for (ProfileId profile : kKeypadProfiles) {
        SCOPED_TRACE(GetProfile(profile).name);
        TestDevice device(profile);
        // A copy, so the shared constants are never changed by a run.
        ModeSettingsBytes bytes = c.before;
        device.host.dialogScripts.push_back({false, c.steps});
        int result = 0;
        if (c.dialog == Which::Listening) {
            ListeningSettingsDialog dialog(device.ctx, bytes, Ignore);
            result = RunDialog(dialog, dialog_template::kListeningSettings);
        } else {
            DisplaySettingsDialog dialog(device.ctx, bytes, IgnoreFont);
            result = RunDialog(dialog, dialog_template::kDisplaySettings);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(bytes, c.after);
        // The keypad dialogs use spin lists, so no control of any run may be a drop-down list.
        for (const headless::HeadlessControl& control : device.host.dialogRuns.at(0).controls)
            EXPECT_NE(control.kind, DialogControlKind::DropDownList) << control.id;
    }
}

// Listening bytes: [1] large font, [2] repeats - 1, [3] speed, [4] pause, [5] cloze.
constexpr ModeSettingsBytes kListening{1, 0, 9, 2, 0, 3, 0x55, 0, 0, 0, 0, 0x77};
// Display bytes: [2] spacing, [4] large font, [6] foreign, [7] background,
// [8] reading line, [9] Chinese colour.
constexpr ModeSettingsBytes kKeypadDisplay{1, 0, 2, 0, 0, 0, 1, 6, 4, 5, 0x80, 0};

// In listening_steps_stop_at_the_ends, repeats byte 9 stays 9 on Right and pause 0 stays 0 on
// Left. Speed goes 2, 3, 4 and stops, and cloze goes 3 to 2. In the display case, background 6
// stays on Right, spacing goes 2, 1, 0 and stops, and foreign goes 1 to 0. Out-of-range bytes are
// stored as 0: background 7 and Chinese colour 200 become 0, and speed 5 stepped Left then Right
// ends at 1. Bytes no list owns, such as 0x55 and 0x77, come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeypadSettingsDialogTest,
    ::testing::Values(
        KeypadCase{"listening_unchanged", Which::Listening, kListening, {DialogStep::Ok()},
                   kListening, 1},
        // Repeats at "10" and pause at "0" stop at their ends; the speed
        // steps twice to "快" and stops; the cloze ratio steps back once.
        KeypadCase{"listening_steps_stop_at_the_ends", Which::Listening, kListening,
                   Then(Then(Press(id::kRepeatCount, {vk::Right}), Press(id::kPause, {vk::Left})),
                        Then(Press(id::kSpeed, {vk::Right, vk::Right, vk::Right}),
                             Then(Press(id::kClozeRatio, {vk::Left}), {DialogStep::Ok()}))),
                   {1, 0, 9, 4, 0, 2, 0x55, 0, 0, 0, 0, 0x77}, 1},
        // Bytes beyond their lists show nothing and are stored as 0.
        KeypadCase{"listening_out_of_range", Which::Listening,
                   {1, 1, 10, 5, 20, 6, 0, 0, 0, 0, 0, 0}, {DialogStep::Ok()},
                   {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        // A list showing nothing steps to its first entry, either way.
        KeypadCase{"listening_out_of_range_stepped", Which::Listening,
                   {1, 0, 10, 5, 20, 6, 0, 0, 0, 0, 0, 0},
                   Then(Press(id::kSpeed, {vk::Left, vk::Right}), {DialogStep::Ok()}),
                   {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        KeypadCase{"listening_back_stores_nothing", Which::Listening, kListening,
                   Then(Press(id::kSpeed, {vk::Right}), {DialogStep::Back(), DialogStep::Ok()}),
                   kListening, 0},
        KeypadCase{"display_unchanged", Which::Display, kKeypadDisplay, {DialogStep::Ok()}, kKeypadDisplay, 1},
        KeypadCase{"display_steps_stop_at_the_ends", Which::Display, kKeypadDisplay,
                   Then(Then(Press(id::kBackgroundColour, {vk::Right}),
                             Press(id::kLineSpacing, {vk::Left, vk::Left, vk::Left})),
                        Then(Press(id::kForeignColour, {vk::Left}), {DialogStep::Ok()})),
                   {1, 0, 0, 0, 0, 0, 0, 6, 4, 5, 0x80, 0}, 1},
        KeypadCase{"display_colour_out_of_range", Which::Display,
                   {1, 0, 2, 0, 1, 0, 1, 7, 4, 200, 0, 0}, {DialogStep::Ok()},
                   {1, 0, 2, 0, 1, 0, 1, 0, 4, 0, 0, 0}, 1},
        KeypadCase{"display_back_stores_nothing", Which::Display, kKeypadDisplay,
                   {DialogStep::Check(id::kLargeFont, true), DialogStep::Back(), DialogStep::Ok()},
                   kKeypadDisplay, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeypadSettingsDialogs, ListsShowTheBytesUnderTheirTitles) {
    for (ProfileId profile : kKeypadProfiles) {
        SCOPED_TRACE(GetProfile(profile).name);
        TestDevice device(profile);
        ModeSettingsBytes listening = kListening;
        ListeningSettingsDialog listen(device.ctx, listening, Ignore);
        RunDialog(listen, dialog_template::kListeningSettings);
        device.ctx.screenMode = kSentenceScreen;
        ModeSettingsBytes display = kKeypadDisplay;
        DisplaySettingsDialog show(device.ctx, display, IgnoreFont);
        RunDialog(show, dialog_template::kDisplaySettings);

        // Runs are recorded in order: index 0 is the listening dialog and index 1 the display
        // dialog.
        const DialogRun& listenRun = device.host.dialogRuns.at(0);
        EXPECT_EQ(listenRun.title, u"设置");
        // Returns the entry at the control's selection, or an empty string if the control is
        // missing or shows nothing.
        const auto shown = [](const DialogRun& run, std::uint16_t control) {
            const headless::HeadlessControl* c = run.Find(control);
            return c && c->selection >= 0 ? c->entries.at(static_cast<std::size_t>(c->selection))
                                          : std::u16string();
        };
        // Repeats byte 9 shows "10", because the byte holds the count minus one; cloze byte 3
        // shows "30%".
        EXPECT_EQ(shown(listenRun, id::kRepeatCount), u"10");
        EXPECT_EQ(shown(listenRun, id::kSpeed), u"正常");
        EXPECT_EQ(shown(listenRun, id::kPause), u"0");
        EXPECT_EQ(shown(listenRun, id::kClozeRatio), u"30%");
        const DialogRun& displayRun = device.host.dialogRuns.at(1);
        // The display dialog was run with the sentence screen as the mode, and this is the title
        // it then shows.
        EXPECT_EQ(displayRun.title, u"Frasio设置");
        EXPECT_EQ(shown(displayRun, id::kBackgroundColour), u"黄");
        EXPECT_EQ(shown(displayRun, id::kReadingLineColour), u"红");
        EXPECT_EQ(shown(displayRun, id::kLineSpacing), u"2");
        // The display dialog focuses its first control: the line spacing.
        EXPECT_EQ(displayRun.focus, id::kLineSpacing);
    }
}

}  // namespace
}  // namespace vane
