// The keypad edition's dialogs on the desktop host: spin lists drawn with
// their arrows and stepped by Left and Right, Up and Down between the
// controls, Enter on a check box, and Escape as the Back key.
#include <gtest/gtest.h>

#include <QCheckBox>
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
#include "platform/qt/spin_list.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "tests/qt/text_input_run.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"

namespace vane::qt {
namespace {

constexpr int kWaitMs = 5000;

// Pixels of the spin list as drawn.
QImage Drawn(SpinList& spin) { return spin.grab().toImage(); }

// The colour inside an arrow: the left one (-1) or the right one (1).
QRgb ArrowInside(const QImage& image, int direction) {
    const int y = image.height() / 2;
    // A few pixels in from the edge, where the arrow is widest.
    const int x = direction < 0 ? 5 : image.width() - 6;
    return image.pixel(x, y);
}

int DarkPixels(const QImage& image, int left, int right) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
}

class SpinListOnQt : public ::testing::TestWithParam<ProfileId> {};

TEST_P(SpinListOnQt, TheListeningSettingsStepWithoutWrappingAndConfirm) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    ctx.screenMode = kListeningScreen;
    ctx.modeSettings = {1, 0, 9, 2, 0, 3, 0, 0, 0, 0, 0, 0};
    bool checked = false;
    QTimer::singleShot(0, [&] {
        const EndLeftDialog guard{host};
        ModalDialog* dialog = host.TopDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->TitleLabel().text(), QStringLiteral("设置"));
        auto* repeats = dynamic_cast<SpinList*>(dialog->Control(dialog_control::kRepeatCount));
        auto* speed = dynamic_cast<SpinList*>(dialog->Control(dialog_control::kSpeed));
        ASSERT_TRUE(repeats && speed);
        EXPECT_EQ(repeats->Text(), QStringLiteral("10"));
        EXPECT_EQ(repeats->Count(), 10);
        EXPECT_EQ(speed->Text(), QStringLiteral("正常"));

        // Drawn: the entry between two arrows, the right one greyed at the
        // last entry.
        const QImage last = Drawn(*repeats);
        EXPECT_GT(DarkPixels(last, last.width() / 4, last.width() * 3 / 4), 0);
        EXPECT_LT(qGray(ArrowInside(last, -1)), 96);
        EXPECT_GT(qGray(ArrowInside(last, 1)), 96);
        EXPECT_LT(qGray(ArrowInside(last, 1)), 255);
        KeepShot(*host.Window(), "spin_list_" + std::string(ctx.profile->name) + ".png");

        // Nothing has the focus: Down reaches the check box, which Enter
        // clicks, then the repeats.
        QTest::keyClick(dialog, Qt::Key_Down);
        auto* font = qobject_cast<QCheckBox*>(dialog->Control(dialog_control::kLargeFont));
        ASSERT_TRUE(font && font->hasFocus());
        QTest::keyClick(font, Qt::Key_Up);  // the first control: the focus stays
        EXPECT_TRUE(font->hasFocus());
        QTest::keyClick(font, Qt::Key_Return);
        EXPECT_TRUE(font->isChecked());
        QTest::keyClick(font, Qt::Key_Down);
        EXPECT_TRUE(repeats->hasFocus());
        QTest::keyClick(repeats, Qt::Key_Right);  // at "10" already
        EXPECT_EQ(repeats->Text(), QStringLiteral("10"));
        QTest::keyClick(repeats, Qt::Key_Left);
        EXPECT_EQ(repeats->Text(), QStringLiteral("9"));
        const QImage inside = Drawn(*repeats);
        EXPECT_LT(qGray(ArrowInside(inside, 1)), 96);
        QTest::keyClick(repeats, Qt::Key_Down);
        EXPECT_TRUE(speed->hasFocus());
        for (int i = 0; i < 4; ++i) QTest::keyClick(speed, Qt::Key_Right);
        EXPECT_EQ(speed->Text(), QStringLiteral("快"));
        QTest::mouseClick(&host.TopDialogBar()->LeftButton(), Qt::LeftButton);
        checked = true;
    });
    EXPECT_EQ(RunListeningSettingsDialog(ctx), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ctx.modeSettings, (ModeSettingsBytes{1, 1, 8, 4, 0, 3, 0, 0, 0, 0, 0, 0}));
    ctx.screenMode = kHomeScreen;
    TearDownMainWindow(ctx);
}

// Escape is the Back key: it deletes in the focused edit of the text input
// and cancels a settings dialog, which then stores nothing.
TEST_P(SpinListOnQt, EscapeDeletesInTheEditOrCancels) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    const TextInputOutcome outcome =
        RunTextInput(program, u"页码：", u"7", kInputText, [&](ModalDialog& shown, QLineEdit& edit) {
            QTest::keyClicks(&edit, QStringLiteral("ab"));
            QTest::keyClick(&edit, Qt::Key_Escape);
            EXPECT_EQ(host.TopDialog(), &shown);
            EXPECT_EQ(edit.text(), QStringLiteral("7a"));
            QTest::mouseClick(&host.TopDialogBar()->LeftButton(), Qt::LeftButton);
        });
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.text, u"7a");

    ctx.screenMode = kReadingScreen;
    const ModeSettingsBytes bytes{1, 0, 3, 0, 0, 0, 1, 0, 4, 2, 0, 0};
    ctx.modeSettings = bytes;
    QTimer::singleShot(0, [&] {
        const EndLeftDialog guard{host};
        ModalDialog* shown = host.TopDialog();
        ASSERT_TRUE(shown);
        auto* spacing = dynamic_cast<SpinList*>(shown->Control(dialog_control::kLineSpacing));
        ASSERT_TRUE(spacing);
        EXPECT_TRUE(QTest::qWaitFor([&] { return spacing->hasFocus(); }, kWaitMs));
        KeepShot(*host.Window(),
                 "keypad_display_settings_" + std::string(ctx.profile->name) + ".png");
        QTest::keyClick(spacing, Qt::Key_Right);
        EXPECT_EQ(spacing->Text(), QStringLiteral("4"));
        QTest::keyClick(spacing, Qt::Key_Escape);
    });
    EXPECT_EQ(RunDisplaySettingsDialog(ctx), 0);
    EXPECT_EQ(ctx.modeSettings, bytes);
    ctx.screenMode = kHomeScreen;
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SpinListOnQt,
                         ::testing::Values(ProfileId::QvgaSmartphone, ProfileId::Landscape,
                                           ProfileId::Small),
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

}  // namespace
}  // namespace vane::qt
