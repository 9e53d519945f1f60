/*
 * Tests how dialogs are routed, run and read back, using a headless host from TestDevice. The
 * DialogProc tests first attach a RecordingDialog with an Init message whose parameter points at
 * the dialog. They then send one message and compare the operation the dialog logged. The
 * RunDialog tests queue scripts in device.host.dialogScripts, each a failure flag plus steps. They
 * read results, focus, titles and control texts back from device.host.dialogRuns. app.modalBoxOpen
 * is checked to count the dialog and any message box opened inside it, and to fall back to zero
 * afterwards.
 */
#include "ui/dialog_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_box.h"
#include "tests/core/test_device.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"

namespace vane {
namespace {

using headless::DialogRun;
using headless::DialogScript;
using headless::DialogStep;
using headless::HeadlessDialogWindow;
using testing::TestDevice;

// A dialog that writes down which operation each message reached.
class RecordingDialog : public DialogBase {
public:
    explicit RecordingDialog(AppContext& app) : DialogBase(app, 0) {}

    // Answers 7, which no other operation returns, so a routing case can tell a message that fell
    // through to OnMessage (the back_key case: 7 and "message 27") from the 0 answers of the other
    // operations.
    int OnMessage(const DialogMessage& message) override {
        seen.push_back("message " + std::to_string(message.key));
        return 7;
    }
    void OnDestroy() override { seen.emplace_back("destroy"); }
    // DialogProc hands this value back as the Init answer (checked as 0 below). RunDialog reads 1
    // as a request to focus the first control (checked in InitResultOneFocusesTheFirstControl).
    int OnInit() override {
        seen.emplace_back("init");
        return initResult;
    }
    // Calls the base after logging, so a scripted OK still ends the run the way a plain DialogBase
    // does; the same holds for OnCancel below.
    void OnOk() override {
        seen.emplace_back("ok");
        DialogBase::OnOk();
    }
    void OnCancel() override {
        seen.emplace_back("cancel");
        DialogBase::OnCancel();
    }
    void OnCommand(std::uint16_t id) override { seen.push_back("command " + std::to_string(id)); }
    void OnControlNotify(std::uint16_t id, std::uint16_t code) override {
        seen.push_back("notify " + std::to_string(id) + " " + std::to_string(code));
    }

    // 1 by default, so the routing fixture's ASSERT_EQ on the Init answer expects 1.
    int initResult = 1;
    std::vector<std::string> seen;
};

// Only the four routing fields are set; parameter keeps its default, so Init messages fill it in
// afterwards.
DialogMessage Message(DialogMessageKind kind, std::uint16_t id = 0, std::uint16_t code = 0,
                      std::uint32_t key = 0) {
    DialogMessage message;
    message.kind = kind;
    message.id = id;
    message.code = code;
    message.key = key;
    return message;
}

// reached holds the single entry the dialog must log, or an empty string when nothing may be
// logged.
struct RouteCase {
    const char* name;
    DialogMessage message;
    int answer;
    const char* reached;  // the operation, "" for none
};

class DialogProcRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DialogProcRouting, EachMessageReachesItsOperation) {
    const RouteCase& c = GetParam();
    TestDevice device;
    RecordingDialog dialog(device.ctx);
    HeadlessDialogWindow window(
        *FindDialogTemplate(dialog_template::kTextInput, *device.ctx.profile));
    // Init must come first: its parameter is what ties the dialog to the window, and without it
    // the next message reaches nothing (see MessagesBeforeInitReachNothing).
    DialogMessage init = Message(DialogMessageKind::Init);
    init.parameter = &dialog;
    ASSERT_EQ(DialogProc(window, init), 1);
    // Drops the "init" entry so that only the routed message's entry is compared.
    dialog.seen.clear();

    EXPECT_EQ(DialogProc(window, c.message), c.answer);
    EXPECT_EQ(dialog.seen, c.reached[0] ? std::vector<std::string>{c.reached}
                                        : std::vector<std::string>{});
}

// Command id 1 with code 0 is OK and id 2 with code 0 is Cancel; any non-zero code turns it into a
// notification. The code is logged in decimal, so 0x300 shows as 768.
INSTANTIATE_TEST_SUITE_P(
    Messages, DialogProcRouting,
    ::testing::Values(
        RouteCase{"ok", Message(DialogMessageKind::Command, 1), 0, "ok"},
        RouteCase{"cancel", Message(DialogMessageKind::Command, 2), 0, "cancel"},
        RouteCase{"other_click", Message(DialogMessageKind::Command, 1017), 0, "command 1017"},
        // A notification of a control whose id is 1 or 2 is no OK or Cancel.
        RouteCase{"notify_id_1", Message(DialogMessageKind::Command, 1, 1), 0, "notify 1 1"},
        RouteCase{"notify_id_2", Message(DialogMessageKind::Command, 2, 0x300), 0,
                  "notify 2 768"},
        // The touch edition leaves the Back key to the dialog's other messages.
        RouteCase{"back_key", Message(DialogMessageKind::HotKey, 0, 0, 27), 7, "message 27"},
        RouteCase{"destroy", Message(DialogMessageKind::Destroy), 0, "destroy"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no Init, the window holds no dialog, so every kind answers 0, nothing is logged and
// dialog.window stays null.
TEST(DialogProc, MessagesBeforeInitReachNothing) {
    TestDevice device;
    RecordingDialog dialog(device.ctx);
    HeadlessDialogWindow window(
        *FindDialogTemplate(dialog_template::kTextInput, *device.ctx.profile));
    for (DialogMessageKind kind :
         {DialogMessageKind::Command, DialogMessageKind::HotKey, DialogMessageKind::Destroy})
        EXPECT_EQ(DialogProc(window, Message(kind, 1, 0, 27)), 0);
    EXPECT_TRUE(dialog.seen.empty());
    EXPECT_EQ(dialog.window, nullptr);
}

TEST(DialogProc, InitAttachesTheDialogAndAsksForAFullRepaint) {
    TestDevice device;
    // Cleared first so that finding kAll afterwards proves Init set it.
    device.ctx.repaintFlags = 0;
    RecordingDialog dialog(device.ctx);
    // 0 rather than the default 1, so the answer at the check below is shown to come from OnInit
    // and not from a fixed value.
    dialog.initResult = 0;
    HeadlessDialogWindow window(
        *FindDialogTemplate(dialog_template::kTextInput, *device.ctx.profile));
    DialogMessage init = Message(DialogMessageKind::Init);
    init.parameter = &dialog;
    EXPECT_EQ(DialogProc(window, init), 0);  // the operation's answer
    EXPECT_EQ(window.user, &dialog);
    EXPECT_EQ(dialog.window, &window);
    EXPECT_EQ(device.ctx.repaintFlags, repaint::kAll);
}

TEST(RunDialog, TheDefaultsEndWithOkAndCancelAndIgnoreTheBackKey) {
    struct Case {
        std::vector<DialogStep> steps;
        int result;
    };
    // Back followed by Ok giving 1 shows that Back alone does not end the run. The empty script
    // shows that running out of steps ends with 2, the Cancel result.
    const Case cases[] = {
        {{DialogStep::Ok()}, 1},
        {{DialogStep::Cancel()}, 2},
        {{DialogStep::Back(), DialogStep::Ok()}, 1},
        {{}, 2},  // a run without a script cancels
    };
    for (const Case& c : cases) {
        TestDevice device;
        DialogBase dialog(device.ctx, 0);
        // false lets the host open the dialog; true (as in ADialogThatCannotBeMadeFails) makes
        // opening fail.
        device.host.dialogScripts.push_back({false, c.steps});
        EXPECT_EQ(RunDialog(dialog, dialog_template::kTextInput), c.result);
        // After each run the dialog is detached again, whatever the result was.
        EXPECT_EQ(dialog.window, nullptr);
    }
}

TEST(RunDialog, InitResultOneFocusesTheFirstControl) {
    TestDevice device;
    RecordingDialog focusing(device.ctx);
    RunDialog(focusing, dialog_template::kDisplaySettings);
    RecordingDialog leaving(device.ctx);
    leaving.initResult = 0;
    RunDialog(leaving, dialog_template::kDisplaySettings);
    ASSERT_EQ(device.host.dialogRuns.size(), 2u);
    // kLargeFont is what the first control of kDisplaySettings turns out to be. A focus of 0 means
    // RunDialog focused nothing because OnInit answered 0.
    EXPECT_EQ(device.host.dialogRuns[0].focus, dialog_control::kLargeFont);
    EXPECT_EQ(device.host.dialogRuns[1].focus, 0);
    // Destroy is the last operation a run reaches.
    EXPECT_EQ(focusing.seen.back(), "destroy");
}

// A dialog whose OK asks a question before it ends.
class AskingDialog : public DialogBase {
public:
    explicit AskingDialog(AppContext& app) : DialogBase(app, 0) {}
    // Reads the modal count after the question box has closed but before the dialog ends.
    void OnOk() override {
        ShowMessage(app, u"?", kMessageQuestion);
        countAfterBox = app.modalBoxOpen;
        DialogBase::OnOk();
    }
    int countAfterBox = -1;
};

TEST(RunDialog, StaysCountedAsModalAcrossAMessageBoxInside) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    AskingDialog dialog(ctx);
    int countInside = -1;
    device.host.onBoxShown = [&](const MessageBoxRequest&) { countInside = ctx.modalBoxOpen; };
    device.host.dialogScripts.push_back({false, {DialogStep::Ok()}});
    EXPECT_EQ(RunDialog(dialog, dialog_template::kTextInput), 1);
    // 2 while the box is up; 1 again once it closes inside OnOk; 0 after RunDialog returns.
    EXPECT_EQ(countInside, 2);  // the dialog and the box
    EXPECT_EQ(dialog.countAfterBox, 1);
    EXPECT_EQ(ctx.modalBoxOpen, 0);
}

TEST(RunDialog, ADialogThatCannotBeMadeFails) {
    TestDevice device;
    DialogBase dialog(device.ctx, 0);
    device.host.dialogScripts.push_back({true, {}});
    EXPECT_EQ(RunDialog(dialog, dialog_template::kTextInput), kDialogFailed);
    // The unknown template id fails before reaching the host, so only the first call adds a run.
    EXPECT_EQ(RunDialog(dialog, 4711), kDialogFailed);  // no such template
    EXPECT_EQ(device.ctx.modalBoxOpen, 0);
    ASSERT_EQ(device.host.dialogRuns.size(), 1u);  // the unknown template reached no host
    EXPECT_FALSE(device.host.dialogRuns[0].opened);
}

struct InputCase {
    const char* name;
    std::uint8_t inputMode;
    std::u16string typed;
    int result;
    std::u16string text;  // the buffer afterwards, up to its terminator
};

class TextInputDialogTest : public ::testing::TestWithParam<InputCase> {};

// Buffer holds 60 units but the maximum passed is 40, so 45 typed units keep 39. The buffer starts
// as "old", yet after an empty (cancelling) run it reads "". resultLength must match the text left
// in the buffer.
TEST_P(TextInputDialogTest, ReadsAtMostOneLessThanItsMaximum) {
    const InputCase& c = GetParam();
    TestDevice device;
    // Zero-filled so that the three copied units are terminated.
    std::array<char16_t, 60> buffer{};
    std::u16string_view{u"old"}.copy(buffer.data(), 3);
    TextInputDialog dialog(device.ctx, u"Prompt", u"Title", buffer, c.inputMode, 40);
    device.host.dialogScripts.push_back(
        {false, {DialogStep::Type(dialog_control::kInput, c.typed), DialogStep::Ok()}});

    EXPECT_EQ(RunDialog(dialog, dialog_template::kTextInput), c.result);

    EXPECT_EQ(std::u16string(buffer.data()), c.text);
    EXPECT_EQ(dialog.resultLength, c.text.size());
    const DialogRun& run = device.host.dialogRuns.at(0);
    EXPECT_EQ(run.title, u"Title");
    EXPECT_EQ(run.Find(dialog_control::kPrompt)->text, u"Prompt");
    EXPECT_EQ(run.focus, dialog_control::kInput);
}

// In digit mode letters are dropped ("a1b2c3" gives "123"). When nothing is left ("abc"), the run
// ends with 2 like an empty entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextInputDialogTest,
    ::testing::Values(
        InputCase{"forty_five_give_thirty_nine", kInputText, std::u16string(45, u'x'), 1,
                  std::u16string(39, u'x')},
        InputCase{"empty_cancels", kInputText, u"", 2, u""},
        InputCase{"digits_only_refuses_letters", kInputDigits, u"a1b2c3", 1, u"123"},
        InputCase{"letters_only_refused_cancels", kInputDigits, u"abc", 2, u""},
        InputCase{"text_takes_letters", kInputText, u"a1b2c3", 1, u"a1b2c3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The third argument is how much of the buffer counts as the previous search: 5 of "apple pie"
// shows "apple". OK writes the text back with a terminator.
TEST(RunSearchDialog, ShowsThePreviousTextAndKeepsToTheBuffer) {
    TestDevice device;
    std::array<char16_t, 40> buffer{};
    std::u16string_view{u"apple pie"}.copy(buffer.data(), 9);
    device.host.dialogScripts.push_back({false, {DialogStep::Ok()}});
    // The previous search was "apple".
    EXPECT_EQ(RunSearchDialog(device.ctx, buffer, 5), u"apple");
    const DialogRun& run = device.host.dialogRuns.at(0);
    EXPECT_EQ(run.templateId, dialog_template::kTextInput);
    EXPECT_EQ(run.title, u"搜索...");
    EXPECT_EQ(run.Find(dialog_control::kPrompt)->text, u"请输入搜索信息：");
    EXPECT_EQ(run.Find(dialog_control::kInput)->text, u"apple");
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(std::u16string(buffer.data()), u"apple");

    // A buffer smaller than a search text gets at most what it holds.
    std::array<char16_t, 8> small{};
    device.host.dialogScripts.push_back(
        {false, {DialogStep::Type(dialog_control::kInput, std::u16string(45, u'q')),
                 DialogStep::Ok()}});
    // The 8-unit buffer bounds the result to 7 units plus the terminator, although 200 is passed
    // and 45 are typed.
    EXPECT_EQ(RunSearchDialog(device.ctx, small, 200), std::u16string(7, u'q'));
    EXPECT_EQ(std::u16string(small.data(), 7), std::u16string(7, u'q'));
    EXPECT_EQ(small[7], u'\0');

    // Cancelled: nothing to search for.
    device.host.dialogScripts.push_back({false, {DialogStep::Cancel()}});
    // A cancelled run returns an empty text.
    EXPECT_TRUE(RunSearchDialog(device.ctx, buffer, 5).empty());
}

}  // namespace
}  // namespace vane
