// Modal dialogs on the desktop host under the real program: a settings
// dialog over the screen with its own bar, its keys kept from the screen,
// timers running on, and the text input's digits-only edit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "core/settings_dialogs.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/soft_key_bar.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "tests/qt/text_input_run.h"
#include "ui/dialog_templates.h"
#include "ui/marquee.h"
#include "ui/text_input_dialog.h"

namespace vane::qt {
namespace {

// The limit for each qWaitFor poll.
constexpr int kWaitMs = 5000;

class DialogOnQt : public ::testing::TestWithParam<ProfileId> {};

TEST_P(DialogOnQt, TheListeningSettingsRunOverTheScreenWithTheirOwnBar) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    QWidget& window = *host.Window();
    // Kept to check the dialog leaves the window at its screen size.
    const QSize screenWindow = window.size();
    ctx.screenMode = kListeningScreen;
    // Byte 2 is the repeat combo's index: 9 shows as "10", and choosing index 4 stores 4.
    ctx.modeSettings = {1, 1, 9, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    const std::uint8_t icon = ctx.homeIcon;
    // A running marquee: the timer must go on while the dialog is open.
    ctx.marquee.state = kMarqueeScrolling;
    ctx.marquee.leftEdge = 10;
    ctx.marquee.boxWidth = 100;
    ctx.marquee.textWidth = 400;
    ctx.marquee.x = 10;
    SetMarqueeTimer(ctx, 20);

    bool checked = false;
    // The zero-delay shot runs from the event loop inside the dialog's modal run, since
    // RunListeningSettingsDialog blocks until the dialog ends.
    QTimer::singleShot(0, [&] {
        // If an ASSERT returns early, the guard ends the dialog so the blocking run returns and
        // the test fails instead of hanging.
        const EndLeftDialog guard{host};
        ModalDialog* dialog = host.TopDialog();
        SoftKeyBarWidget* bar = host.TopDialogBar();
        ASSERT_TRUE(dialog && bar);
        EXPECT_EQ(ctx.modalBoxOpen, 1);
        // The dialog covers the whole screen in host pixels, screen size × Scale.
        EXPECT_EQ(dialog->geometry(),
                  QRect(0, 0, ctx.profile->screenWidth * host.Scale(),
                        ctx.profile->screenHeight * host.Scale()));
        EXPECT_EQ(dialog->TitleLabel().text(), QStringLiteral("Audilo设置"));
        auto* repeats = qobject_cast<QComboBox*>(dialog->Control(dialog_control::kRepeatCount));
        auto* speed = qobject_cast<QComboBox*>(dialog->Control(dialog_control::kSpeed));
        auto* font = qobject_cast<QCheckBox*>(dialog->Control(dialog_control::kLargeFont));
        ASSERT_TRUE(repeats && speed && font);
        EXPECT_EQ(repeats->currentText(), QStringLiteral("10"));
        EXPECT_EQ(speed->currentText(), QStringLiteral("正常"));
        EXPECT_TRUE(font->isChecked());
        EXPECT_EQ(bar->LeftButton().text(), QStringLiteral("确认"));
        EXPECT_EQ(bar->RightButton().text(), QStringLiteral("放弃"));
        // Saves a screenshot per profile.
        KeepShot(window, std::string("listening_settings_") +
                             std::string(ctx.profile->name) + ".png");

        // Keys stay with the dialog: the screen behind it sees none.
        QTest::keyClick(dialog, Qt::Key_Down);
        // The home icon is unchanged, so the Down key never reached the screen behind.
        EXPECT_EQ(ctx.homeIcon, icon);
        EXPECT_EQ(host.TopDialog(), dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ctx.marquee.x < 0; }, kWaitMs));

        repeats->setCurrentIndex(4);
        // Index −1 means no choice, which the dialog stores as 0 in byte 3.
        speed->setCurrentIndex(-1);  // no choice: stored as 0
        // The left soft key confirms; the run returns 1 and writes the bytes checked below.
        QTest::mouseClick(&bar->LeftButton(), Qt::LeftButton);
        checked = true;
    });
    EXPECT_EQ(RunListeningSettingsDialog(ctx), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ctx.modeSettings, (ModeSettingsBytes{1, 1, 4, 0, 3, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ctx.modalBoxOpen, 0);
    EXPECT_EQ(host.TopDialog(), nullptr);
    EXPECT_EQ(window.size(), screenWindow);
    // The marquee is stopped and the screen set to home before the window is torn down.
    StopMarquee(ctx, 0);
    ctx.screenMode = kHomeScreen;
    TearDownMainWindow(ctx);
}

TEST_P(DialogOnQt, TheDisplaySettingsShowTheirListsAndCancelKeepsTheBytes) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    ctx.screenMode = kSentenceScreen;
    const ModeSettingsBytes bytes{1, 0, 3, 0, 0, 0, 1, 0, 4, 9, 0, 0};
    ctx.modeSettings = bytes;
    QTimer::singleShot(0, [&] {
        const EndLeftDialog guard{host};
        ModalDialog* dialog = host.TopDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->TitleLabel().text(), QStringLiteral("Frasio设置"));
        auto* chinese = qobject_cast<QComboBox*>(dialog->Control(dialog_control::kChineseColour));
        ASSERT_TRUE(chinese);
        // Byte 9 holds 9, which matches none of the seven colours, so the combo shows no choice.
        EXPECT_EQ(chinese->currentIndex(), -1);  // byte 9: no colour
        EXPECT_EQ(chinese->count(), 7);
        // The first control has the focus.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog->Control(dialog_control::kLargeFont)->hasFocus(); }, kWaitMs));
        KeepShot(*host.Window(),
                 std::string("display_settings_") + std::string(ctx.profile->name) + ".png");
        qobject_cast<QCheckBox*>(dialog->Control(dialog_control::kLargeFont))->setChecked(true);
        // The right soft key cancels: the run returns 2 and the bytes stay as they were, although
        // the checkbox was ticked.
        QTest::mouseClick(&host.TopDialogBar()->RightButton(), Qt::LeftButton);
    });
    EXPECT_EQ(RunDisplaySettingsDialog(ctx), 2);
    EXPECT_EQ(ctx.modeSettings, bytes);
    ctx.screenMode = kHomeScreen;
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DialogOnQt,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc),
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

TEST(TextInputOnQt, ADigitsOnlyEditTakesDigitsAndOkReadsIt) {
    ProgramOnQt program;
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    const TextInputOutcome outcome =
        RunTextInput(program, u"页码：", u"7", kInputDigits, [&](ModalDialog& shown, QLineEdit& edit) {
            EXPECT_EQ(edit.text(), QStringLiteral("7"));
            EXPECT_EQ(qobject_cast<QLabel*>(shown.Control(dialog_control::kPrompt))->text(),
                      QStringLiteral("页码："));
            EXPECT_EQ(shown.TitleLabel().text(), QStringLiteral("输入:"));
            QTest::keyClicks(&edit, QStringLiteral("a1b2"));
            // The letters of "a1b2" are dropped and the digits appended, giving "712".
            EXPECT_EQ(edit.text(), QStringLiteral("712"));
            QTest::mouseClick(&host.TopDialogBar()->LeftButton(), Qt::LeftButton);
        });
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.text, u"712");
    TearDownMainWindow(*program.ctx);
}

// The touch edition has no Back key: Escape cancels a dialog and Enter
// confirms it, even with the focus in its edit.
struct DialogKeyCase {
    const char* name;
    Qt::Key key;
    int result;
    const char16_t* text;  // the buffer afterwards
};

class DialogKeysOnQt : public ::testing::TestWithParam<DialogKeyCase> {};

TEST_P(DialogKeysOnQt, EscapeCancelsAndEnterConfirmsInTheTouchEdition) {
    // Each key case runs on both touch profiles, with a fresh program for each.
    for (ProfileId profile : {ProfileId::Vga, ProfileId::QvgaPocketPc}) {
        SCOPED_TRACE(GetProfile(profile).name);
        ProgramOnQt program(profile);
        ASSERT_TRUE(program.SetUpAndShow());
        const TextInputOutcome outcome =
            RunTextInput(program, u"页码：", u"7", kInputDigits, [&](ModalDialog&, QLineEdit& edit) {
                QTest::keyClicks(&edit, QStringLiteral("12"));
                QTest::keyClick(&edit, GetParam().key);
            });
        EXPECT_EQ(outcome.result, GetParam().result);
        EXPECT_EQ(outcome.text, GetParam().text);
        TearDownMainWindow(*program.ctx);
    }
}

// Escape returns 2 and leaves the buffer at "7". Return and the keypad's Enter both return 1 with
// the typed "712".
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeysOnQt,
                         ::testing::Values(DialogKeyCase{"escape", Qt::Key_Escape, 2, u"7"},
                                           DialogKeyCase{"enter", Qt::Key_Return, 1, u"712"},
                                           DialogKeyCase{"keypad_enter", Qt::Key_Enter, 1, u"712"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::qt
