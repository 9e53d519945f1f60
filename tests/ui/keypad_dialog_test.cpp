// The keypad edition's side of the dialog framework: the Back key in the
// dialog procedure, spin lists and the per-profile templates.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/core/test_device.h"
#include "ui/dialog_base.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"

namespace vane {
namespace {

using headless::DialogRun;
using headless::DialogStep;
using headless::HeadlessDialogWindow;
using testing::TestDevice;
namespace id = dialog_control;

// One scripted run of the Back key: the profile picks the edition, the steps drive the dialog, and
// the result and text are checked afterwards.
struct BackCase {
    const char* name;
    ProfileId profile;
    int backEditsText;  // 1: the text-input dialog; 0: a dialog that does not edit
    std::vector<DialogStep> steps;
    // 1 where the final OK closes the dialog, 0 where Back has already cancelled it.
    int result;
    std::u16string text;  // the buffer afterwards
};

class KeypadBackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(KeypadBackKey, DeletesInAFocusedEditOrCancels) {
    const BackCase& c = GetParam();
    TestDevice device(c.profile);
    // The buffer starts as "old" with zeros after it, so it reads back as a terminated string. A
    // cancelled run must leave it unchanged, which is why each cancel case expects "old".
    std::array<char16_t, 40> buffer{u'o', u'l', u'd'};
    device.host.dialogScripts.push_back({false, c.steps});
    int result = 0;
    // Both branches use the text-input template, so an edit control exists either way. Only the
    // text-input dialog treats Back as deleting.
    if (c.backEditsText) {
        TextInputDialog dialog(device.ctx, u"?", u"", buffer, kInputText, 40);
        result = RunDialog(dialog, dialog_template::kTextInput);
    } else {
        DialogBase dialog(device.ctx, 0);
        // A plain DialogBase has the edit control but no text behind it, so Back cancels even
        // while the edit has the focus.
        result = RunDialog(dialog, dialog_template::kTextInput);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(std::u16string(buffer.data()), c.text);
    // No run may leave a modal box counted as open, however it ended.
    EXPECT_EQ(device.ctx.modalBoxOpen, 0);
}

const std::vector<DialogStep> kTypeAbc{DialogStep::Type(id::kInput, u"abc")};

// Prefixes typing "abc", after which the edit keeps the focus. The no-focus case moves the focus
// away explicitly.
std::vector<DialogStep> AfterAbc(std::vector<DialogStep> steps) {
    steps.insert(steps.begin(), kTypeAbc.begin(), kTypeAbc.end());
    return steps;
}

// Example: typing gives "abc", two Backs delete c and then b, and OK returns 1 with "a". In the
// Small profile one Back leaves "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeypadBackKey,
    ::testing::Values(
        BackCase{"edit_focused_loses_a_character", ProfileId::QvgaSmartphone, 1,
                 AfterAbc({DialogStep::Back(), DialogStep::Back(), DialogStep::Ok()}), 1, u"a"},
        BackCase{"edit_focused_in_small", ProfileId::Small, 1,
                 AfterAbc({DialogStep::Back(), DialogStep::Ok()}), 1, u"ab"},
        // An empty edit takes the key and stays open; the cancel key closes it.
        BackCase{"empty_edit_stays_open", ProfileId::Landscape, 1,
                 {DialogStep::Type(id::kInput, u"x"), DialogStep::Back(), DialogStep::Back(),
                  DialogStep::Type(id::kInput, u"y"), DialogStep::Ok()},
                 1, u"y"},
        BackCase{"no_focus_cancels", ProfileId::QvgaSmartphone, 1,
                 AfterAbc({DialogStep::Focus(0), DialogStep::Back(), DialogStep::Ok()}), 0,
                 u"old"},
        BackCase{"not_editing_cancels_with_edit_focused", ProfileId::QvgaSmartphone, 0,
                 {DialogStep::Focus(id::kInput), DialogStep::Back(), DialogStep::Ok()}, 0, u"old"},
        // The touch edition has no Back key: the procedure leaves it alone.
        BackCase{"touch_edition_ignores_it", ProfileId::QvgaPocketPc, 1,
                 AfterAbc({DialogStep::Back(), DialogStep::Ok()}), 1, u"abc"},
        BackCase{"touch_edition_not_editing", ProfileId::Vga, 0,
                 {DialogStep::Focus(id::kInput), DialogStep::Back(), DialogStep::Ok()}, 1, u"old"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog that notes whether a message reached its own handling.
class NotingDialog : public DialogBase {
public:
    explicit NotingDialog(AppContext& app) : DialogBase(app, 1) {}
    // Counts every message that reaches the dialog's own handling and answers 5, so a 5 coming out
    // of DialogProc would show that a message got through.
    int OnMessage(const DialogMessage&) override {
        ++messages;
        return 5;
    }
    int messages = 0;
};

TEST(KeypadBackKey, OtherHotKeysEndNothingAndReachNoOperation) {
    TestDevice device(ProfileId::QvgaSmartphone);
    NotingDialog dialog(device.ctx);
    HeadlessDialogWindow window(
        *FindDialogTemplate(dialog_template::kTextInput, *device.ctx.profile));
    DialogMessage message;
    message.kind = DialogMessageKind::Init;
    message.parameter = &dialog;
    // Init carries the dialog in its parameter, which binds it to the window before any hot key is
    // sent.
    DialogProc(window, message);
    message.kind = DialogMessageKind::HotKey;
    message.key = vk::F1;
    // F1 yields 0 rather than the handler's 5, so it did not reach OnMessage.
    EXPECT_EQ(DialogProc(window, message), 0);
    message.key = vk::Back;
    EXPECT_EQ(DialogProc(window, message), 0);  // no edit has the focus: a cancel
    // A zero count covers Init as well: none of the three messages reached OnMessage.
    EXPECT_EQ(dialog.messages, 0);
    EXPECT_TRUE(window.ended);
    EXPECT_EQ(window.result, 0);
}

// A selection of -1 means none, count is the number of entries, and direction is -1 or +1.
struct StepCase {
    const char* name;
    int selection;
    int count;
    int direction;
    int next;
};

class SpinListStepTest : public ::testing::TestWithParam<StepCase> {};

// Steps never wrap: at 0 going left, or at count-1 going right, the selection stays put. Any
// selection outside 0..count-1 lands on 0, except in an empty list, which keeps -1.
TEST_P(SpinListStepTest, StopsAtBothEnds) {
    const StepCase& c = GetParam();
    EXPECT_EQ(SpinListStep(c.selection, c.count, c.direction), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinListStepTest,
    ::testing::Values(StepCase{"right_inside", 2, 5, 1, 3}, StepCase{"left_inside", 2, 5, -1, 1},
                      StepCase{"left_at_first", 0, 5, -1, 0}, StepCase{"right_at_last", 4, 5, 1, 4},
                      StepCase{"single_entry", 0, 1, 1, 0},
                      StepCase{"none_left_shows_first", -1, 5, -1, 0},
                      StepCase{"none_right_shows_first", -1, 5, 1, 0},
                      StepCase{"past_the_end_shows_first", 9, 5, -1, 0},
                      StepCase{"empty_stays_empty", -1, 0, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Down the keypad's listening dialog: repeat count, speed, pause, cloze
// ratio (the touch edition puts the pause before the speed).
TEST(KeypadTemplates, ListsStandInTheirKeyOrderInEveryProfile) {
    // The control kind that carries the lists in this profile, and the ids of those controls in
    // template order.
    struct Case {
        ProfileId profile;
        DialogControlKind kind;
        std::vector<std::uint16_t> listening;
    };
    const std::vector<std::uint16_t> keypadOrder{id::kRepeatCount, id::kSpeed, id::kPause,
                                                 id::kClozeRatio};
    // The three keypad profiles use spin lists in one order. Vga, a touch profile, uses drop-down
    // lists with the pause before the speed.
    const Case cases[] = {
        {ProfileId::QvgaSmartphone, DialogControlKind::SpinList, keypadOrder},
        {ProfileId::Landscape, DialogControlKind::SpinList, keypadOrder},
        {ProfileId::Small, DialogControlKind::SpinList, keypadOrder},
        {ProfileId::Vga, DialogControlKind::DropDownList,
         {id::kRepeatCount, id::kPause, id::kSpeed, id::kClozeRatio}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetProfile(c.profile).name);
        const DialogDescription* plan =
            FindDialogTemplate(dialog_template::kListeningSettings, GetProfile(c.profile));
        ASSERT_NE(plan, nullptr);
        std::vector<std::uint16_t> lists;
        // Keeps template order, so a list of the wrong kind or in the wrong order fails the
        // comparison.
        for (const DialogControlDescription& control : plan->controls)
            if (control.kind == c.kind) lists.push_back(control.id);
        EXPECT_EQ(lists, c.listening);
        // Every profile must also provide the display-settings and text-input templates.
        for (std::uint16_t templateId :
             {dialog_template::kDisplaySettings, dialog_template::kTextInput})
            EXPECT_NE(FindDialogTemplate(templateId, GetProfile(c.profile)), nullptr);
    }
}

}  // namespace
}  // namespace vane
