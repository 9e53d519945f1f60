// The keypad edition's dialogs on the desktop host, in each keypad profile
// and template, driven by real key events: every control on the screen and
// the caret in sight while typing; the focus shown on every control; the
// soft keys before any control has the focus; the focus kept on its control
// when the window takes the focus back; Left and Right acting only on a spin
// list and on an edit's caret.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/settings_dialogs.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/spin_list.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "tests/qt/text_input_run.h"
#include "ui/dialog_base.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"

namespace vane::qt {
namespace {

// The download centre's longest input form prompt.
constexpr std::u16string_view kFormPrompt = u"手机号码 Phone number (digits)";

// A key as the keyboard gives it: to the window, which hands it to its focus widget.
void PressKeyOnKeypad(QtHost& host, Qt::Key key) {
    QTest::keyClick(host.Window()->windowHandle(), key);
}

// Runs a dialog of the template as the program does, with act run inside
// it once it is up; returns the dialog's result.
int RunKeypadTemplate(ProgramOnQt& program, std::uint16_t templateId,
                      const std::function<void(ModalDialog&)>& act) {
    if (templateId == dialog_template::kTextInput)
        return RunTextInput(program, kFormPrompt, u"", kInputText,
                            [&](ModalDialog& dialog, QLineEdit&) { act(dialog); })
            .result;
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    QTimer::singleShot(0, [&] {
        const EndLeftDialog guard{host};
        ModalDialog* dialog = host.TopDialog();
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
    int result = -1;
    if (templateId == dialog_template::kDisplaySettings) {
        ctx.screenMode = kReadingScreen;
        ctx.modeSettings = {1, 0, 3, 0, 0, 0, 1, 0, 4, 2, 0, 0};
        result = RunDisplaySettingsDialog(ctx);
    } else {
        ctx.screenMode = kListeningScreen;
        ctx.modeSettings = {1, 0, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0};
        result = RunListeningSettingsDialog(ctx);
    }
    ctx.screenMode = kHomeScreen;
    return result;
}

struct KeypadTemplateCase {
    const char* name;
    std::uint16_t id;
};

constexpr KeypadTemplateCase kDisplaySettingsCase{"display_settings",
                                                  dialog_template::kDisplaySettings};
constexpr KeypadTemplateCase kListeningSettingsCase{"listening_settings",
                                                    dialog_template::kListeningSettings};
constexpr KeypadTemplateCase kTextInputCase{"text_input", dialog_template::kTextInput};

const auto kKeypadProfiles =
    ::testing::Values(ProfileId::QvgaSmartphone, ProfileId::Landscape, ProfileId::Small);

using ProfileAndTemplate = std::tuple<ProfileId, KeypadTemplateCase>;

std::string ProfileAndTemplateName(const ::testing::TestParamInfo<ProfileAndTemplate>& info) {
    return std::string(GetProfile(std::get<0>(info.param)).name) + "_" +
           std::get<1>(info.param).name;
}

class KeypadTemplateOnQt : public ::testing::TestWithParam<ProfileAndTemplate> {
protected:
    KeypadTemplateOnQt() : program(std::get<0>(GetParam())) {}
    void SetUp() override { ASSERT_TRUE(program.SetUpAndShow()); }
    void TearDown() override { TearDownMainWindow(*program.ctx); }

    std::uint16_t TemplateId() const { return std::get<1>(GetParam()).id; }

    ProgramOnQt program;
};

// Whether a text label shows all of its text in its place.
bool ShowsWholeText(const QLabel& label) {
    const QRect inside = label.contentsRect();
    if (label.wordWrap()) return label.heightForWidth(label.width()) <= label.height();
    return label.fontMetrics().horizontalAdvance(label.text()) <= inside.width();
}

TEST_P(KeypadTemplateOnQt, EveryControlStaysOnTheScreenAndTheCaretInSight) {
    QtHost& host = program.host;
    bool checked = false;
    RunKeypadTemplate(program, TemplateId(), [&](ModalDialog& dialog) {
        KeepShot(*host.Window(), "keypad_dialog_" + ProfileAndTemplateName({GetParam(), 0}) + ".png");
        const QRect window = host.Window()->rect();
        EXPECT_TRUE(window.contains(dialog.geometry())) << "the dialog leaves the window";
        const QRect inside = dialog.rect();
        for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(control->metaObject()->className());
            EXPECT_TRUE(inside.contains(control->geometry()))
                << "control at (" << control->x() << "," << control->y() << ") "
                << control->width() << "x" << control->height() << " in a dialog "
                << inside.width() << "x" << inside.height();
            if (auto* label = qobject_cast<QLabel*>(control)) {
                EXPECT_TRUE(ShowsWholeText(*label)) << label->text().toStdString();
            }
        }
        if (auto* edit = qobject_cast<QLineEdit*>(dialog.Control(dialog_control::kInput))) {
            for (int i = 0; i < 40; ++i)
                PressKeyOnKeypad(host, static_cast<Qt::Key>(Qt::Key_A + i % 26));
            EXPECT_EQ(edit->text().size(), 40);
            // The edit scrolls its text to the caret as it is painted.
            edit->repaint();
            const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_TRUE(edit->rect().contains(caret.center()))
                << "caret at " << caret.x() << " in an edit " << edit->width() << " wide";
        }
        checked = true;
        PressKeyOnKeypad(host, Qt::Key_F2);
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Templates, KeypadTemplateOnQt,
                         ::testing::Combine(kKeypadProfiles,
                                            ::testing::Values(kDisplaySettingsCase,
                                                              kListeningSettingsCase,
                                                              kTextInputCase)),
                         ProfileAndTemplateName);

// The look of every control that takes the focus, with the focus and without.
struct FocusLooks {
    std::map<QWidget*, QImage> focused;
    std::map<QWidget*, QImage> unfocused;

    void Take(ModalDialog& dialog) {
        for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!(control->focusPolicy() & Qt::TabFocus)) continue;
            const QImage look = control->grab().toImage();
            if (control->hasFocus())
                focused.try_emplace(control, look);
            else
                unfocused.try_emplace(control, look);
        }
    }
};

class KeypadSettingsFocusOnQt : public KeypadTemplateOnQt {};

// Down through every control and Up once: each is seen with the focus and
// without, and looks different with it.
TEST_P(KeypadSettingsFocusOnQt, EveryControlShowsItsFocus) {
    QtHost& host = program.host;
    FocusLooks looks;
    RunKeypadTemplate(program, TemplateId(), [&](ModalDialog& dialog) {
        looks.Take(dialog);
        for (std::size_t i = 0; i <= looks.unfocused.size(); ++i) {
            PressKeyOnKeypad(host, Qt::Key_Down);
            looks.Take(dialog);
        }
        PressKeyOnKeypad(host, Qt::Key_Up);
        looks.Take(dialog);
        EXPECT_GE(looks.focused.size(), 2u);
        for (const auto& [control, look] : looks.focused) {
            SCOPED_TRACE(control->metaObject()->className());
            ASSERT_EQ(looks.unfocused.count(control), 1u);
            EXPECT_NE(look, looks.unfocused[control]) << "the focus does not show";
        }
        PressKeyOnKeypad(host, Qt::Key_F2);
    });
}

INSTANTIATE_TEST_SUITE_P(Templates, KeypadSettingsFocusOnQt,
                         ::testing::Combine(kKeypadProfiles,
                                            ::testing::Values(kDisplaySettingsCase,
                                                              kListeningSettingsCase)),
                         ProfileAndTemplateName);

// What Left and Right may change on each control: a spin list's selection
// and a check box's check.
std::map<QWidget*, int> ControlValues(ModalDialog& dialog) {
    std::map<QWidget*, int> values;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* spin = dynamic_cast<SpinList*>(control)) values[control] = spin->Selection();
        if (auto* box = qobject_cast<QCheckBox*>(control)) values[control] = box->isChecked();
    }
    return values;
}

struct LeftRightCase {
    const char* name;
    std::uint16_t id;
    // The settings stored by F1 after Left, Right and Right on every control
    // (from the bytes RunKeypadTemplate opens the dialog with).
    ModeSettingsBytes stored;
};

class KeypadLeftRightOnQt
    : public ::testing::TestWithParam<std::tuple<ProfileId, LeftRightCase>> {};

// Down from control to control; on each, Left, Right and Right leave the
// focus where it is and change nothing but a focused spin list. F1 then
// stores each list one step on from where it opened (none left of the first
// entry) and the check box as it was.
TEST_P(KeypadLeftRightOnQt, LeftAndRightStepOnlyTheFocusedSpinList) {
    const auto& [profile, plan] = GetParam();
    ProgramOnQt program(profile);
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    std::set<QWidget*> visited;
    std::size_t controls = 0;
    const int result = RunKeypadTemplate(program, plan.id, [&](ModalDialog& dialog) {
        controls = ControlValues(dialog).size();
        if (dialog.FocusedControl() == &dialog) PressKeyOnKeypad(host, Qt::Key_Down);
        // Down at the last control keeps the focus there, where the walk ends.
        for (QWidget* control = dialog.FocusedControl(); visited.insert(control).second;
             control = dialog.FocusedControl()) {
            ASSERT_EQ(ControlValues(dialog).count(control), 1u) << "no control has the focus";
            SCOPED_TRACE(control->metaObject()->className());
            const bool spin = dynamic_cast<SpinList*>(control) != nullptr;
            for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}) {
                std::map<QWidget*, int> values = ControlValues(dialog);
                PressKeyOnKeypad(host, key);
                ASSERT_EQ(dialog.FocusedControl(), control)
                    << (key == Qt::Key_Left ? "Left" : "Right") << " moved the focus";
                if (spin) values[control] = ControlValues(dialog)[control];
                ASSERT_EQ(ControlValues(dialog), values) << "another control changed";
            }
            PressKeyOnKeypad(host, Qt::Key_Down);
        }
        PressKeyOnKeypad(host, Qt::Key_F1);
    });
    EXPECT_EQ(visited.size(), controls);
    EXPECT_EQ(result, kDialogOk);
    EXPECT_EQ(program.ctx->modeSettings, plan.stored);
    TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, KeypadLeftRightOnQt,
    ::testing::Combine(
        kKeypadProfiles,
        ::testing::Values(LeftRightCase{"display_settings", dialog_template::kDisplaySettings,
                                        {1, 0, 4, 0, 0, 0, 2, 2, 5, 3, 0, 0}},
                          LeftRightCase{"listening_settings", dialog_template::kListeningSettings,
                                        {1, 0, 6, 3, 2, 4, 0, 0, 0, 0, 0, 0}})),
    [](const auto& info) {
        return std::string(GetProfile(std::get<0>(info.param)).name) + "_" +
               std::get<1>(info.param).name;
    });

class KeypadTextInputCaretOnQt : public ::testing::TestWithParam<ProfileId> {};

// In the text input's edit Left and Right move the caret and keep the focus:
// a letter typed after them goes where the caret went.
TEST_P(KeypadTextInputCaretOnQt, LeftAndRightMoveTheCaretInTheEdit) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    const TextInputOutcome outcome =
        RunTextInput(program, kFormPrompt, u"7", kInputText, [&](ModalDialog& dialog, QLineEdit& edit) {
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Left, Qt::Key_Left,
                                      Qt::Key_Right, Qt::Key_X}) {
                PressKeyOnKeypad(host, key);
                ASSERT_EQ(dialog.FocusedControl(), &edit);
            }
            PressKeyOnKeypad(host, Qt::Key_F1);
        });
    EXPECT_EQ(outcome.result, kDialogOk);
    EXPECT_EQ(outcome.text, u"7axb");
    TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeypadTextInputCaretOnQt, kKeypadProfiles,
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

// The listening settings open with no control focused: the soft keys reach
// the bar from the dialog itself.
struct SoftKeyAtOpenCase {
    const char* name;
    Qt::Key key;
    int result;
};

class KeypadSoftKeyAtOpenOnQt
    : public ::testing::TestWithParam<std::tuple<ProfileId, SoftKeyAtOpenCase>> {};

TEST_P(KeypadSoftKeyAtOpenOnQt, TheSoftKeyEndsTheListeningSettingsAsSoonAsTheyOpen) {
    const auto& [profile, press] = GetParam();
    ProgramOnQt program(profile);
    ASSERT_TRUE(program.SetUpAndShow());
    QWidget* focusedAtOpen = nullptr;
    QWidget* openDialog = nullptr;
    const int result =
        RunKeypadTemplate(program, dialog_template::kListeningSettings, [&](ModalDialog& dialog) {
            focusedAtOpen = dialog.FocusedControl();
            openDialog = &dialog;
            PressKeyOnKeypad(program.host, press.key);
        });
    EXPECT_EQ(focusedAtOpen, openDialog) << "a control had the focus";
    EXPECT_EQ(result, press.result);
    TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadSoftKeyAtOpenOnQt,
    ::testing::Combine(kKeypadProfiles,
                       ::testing::Values(SoftKeyAtOpenCase{"F1", Qt::Key_F1, kDialogOk},
                                         SoftKeyAtOpenCase{"F2", Qt::Key_F2, kDialogCancel})),
    [](const auto& info) {
        return std::string(GetProfile(std::get<0>(info.param)).name) + "_" +
               std::get<1>(info.param).name;
    });

class KeypadDialogFocusOnQt : public ::testing::TestWithParam<ProfileId> {};

// The window taking the focus during a dialog (the desktop activating it)
// gives it back to the focused control: the next Left steps its list.
TEST_P(KeypadDialogFocusOnQt, TheWindowTakingTheFocusLeavesItOnTheFocusedControl) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    int before = -1;
    int after = -1;
    RunKeypadTemplate(program, dialog_template::kListeningSettings, [&](ModalDialog& dialog) {
        auto* repeats = dynamic_cast<SpinList*>(dialog.Control(dialog_control::kRepeatCount));
        ASSERT_TRUE(repeats);
        PressKeyOnKeypad(host, Qt::Key_Down);
        PressKeyOnKeypad(host, Qt::Key_Down);
        ASSERT_TRUE(repeats->hasFocus());
        before = repeats->Selection();
        host.Window()->setFocus(Qt::ActiveWindowFocusReason);
        PressKeyOnKeypad(host, Qt::Key_Left);
        after = repeats->Selection();
        PressKeyOnKeypad(host, Qt::Key_F2);
    });
    ASSERT_GT(before, 0);
    EXPECT_EQ(after, before - 1) << "Left was lost";
    TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeypadDialogFocusOnQt, kKeypadProfiles,
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

}  // namespace
}  // namespace vane::qt
