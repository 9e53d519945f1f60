// The selection pop-up under the real program on the desktop host: a list
// with a row too long for it, moved through with the keys, its whole text
// shown in the row text box, and left with the bar's "放弃".
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <array>
#include <string>
#include <string_view>

#include "platform/qt/soft_key_bar.h"
#include "tests/qt/program_on_qt.h"
#include "ui/selection_popup.h"

namespace vane::qt {
namespace {

constexpr std::array<std::u16string_view, 4> kRows = {
    u"第一章 Greetings",
    u"第二章 At the station",
    u"第三章 A very long chapter title that cannot fit on one row of the list, "
    u"so the list shows all of it below the cursor 长标题",
    u"第四章 Shopping",
};

bool FillChapters(SelectionPopup& popup) {
    for (std::u16string_view row : kRows) AddPopupRow(popup, row, popup_icon::kEntry, 0);
    return true;
}

class PopupOnQt : public ::testing::TestWithParam<ProfileId> {};

// The pop-up starts with its cursor on the first row, so two Down keys land on the third, long
// row; the wide VGA screen and the narrow pocket screen should both still wrap that row's full
// text in the box below the list.
TEST_P(PopupOnQt, KeysReachTheListAndItsBarClosesIt) {
    ProgramOnQt program(GetParam());
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    // Set before opening, so the pop-up fills itself with the four chapter rows through this
    // filler instead of the program's own.
    ctx.popupRowFiller = FillChapters;
    QWidget& window = *host.Window();

    ASSERT_EQ(OpenSelectionPopup(ctx, kListenChapterList), 2);
    // The pop-up must be drawn into the back buffer before the window is invalidated, or the
    // repaint would copy the frame from before it opened.
    RenderBackBuffer(ctx);
    host.InvalidateWindow();
    ASSERT_TRUE(host.TopBar());
    EXPECT_EQ(host.TopBar()->LeftButton().text(), QStringLiteral("放弃"));
    EXPECT_EQ(host.TopBar()->RightButton().text(), QStringLiteral("选择"));

    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Down);
    ASSERT_TRUE(ctx.selectionPopup);
    EXPECT_EQ(ctx.selectionPopup->rowList.cursorRow, 2);
    // More than one line proves the row text box wraps the whole long title rather than clipping
    // it as the list row does.
    EXPECT_GT(ctx.selectionPopup->rowTextBox.lineCount, 1u);
    KeepShot(window, "chapter_list_" + std::string(ctx.profile->name) + ".png");

    // Leaving goes through the bar's left button, not a key, so the wait covers the click's route
    // back into the core.
    QTest::mouseClick(&host.TopBar()->LeftButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.selectionPopup; }, 5000));
    // Closing must hand the key handler back; if the pop-up's handler stayed, the next key would
    // still go to a list that is gone.
    EXPECT_NE(ctx.handlers.key, &PopupKey);
    ASSERT_TRUE(host.TopBar());
    EXPECT_EQ(host.TopBar()->LeftButton().text(), QStringLiteral("Lexivo"));
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopupOnQt,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc),
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

}  // namespace
}  // namespace vane::qt
