// The keypad edition's device frame on the desktop host: the window is the
// handheld's screen, the view shows the back buffer's top below the top
// strip, and full screen shows the whole back buffer.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>

#include "keypad/full_screen.h"
#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"
#include "tests/qt/program_on_qt.h"

namespace vane::qt {
namespace {

struct FrameCase {
    const char* name;
    ProfileId profile;
    int strip;  // the top strip's height
};

class KeyvaneFrameOnQt : public ::testing::TestWithParam<FrameCase> {};

// Whether the window shows colour at back-buffer point (x, y) drawn at top.
bool ShowsAt(QWidget& window, int scale, int x, int y, int top, QRgb colour) {
    return window.grab().toImage().pixel(x * scale + scale / 2, (top + y) * scale + scale / 2) == colour;
}

TEST_P(KeyvaneFrameOnQt, TheViewSitsBelowTheStripAndFullScreenShowsTheWholeBuffer) {
    const FrameCase& c = GetParam();
    ProgramOnQt program(c.profile);
    ASSERT_TRUE(program.SetUpAndShow());
    QWidget& window = *program.host.Window();
    const int scale = program.host.Scale();
    EXPECT_EQ(window.size(), QSize(program.profile.screenWidth * scale, program.profile.screenHeight * scale));
    EXPECT_EQ(program.ctx->shell.keptDialogTop, c.strip);

    gfx::Surface& buffer = *program.ctx->shell.backBuffer;
    constexpr QRgb kBlue = 0xFF0000FFu;
    gfx::FillRect(buffer, {0, 0, 20, 20}, 0xFF0000);  // blue: colours are 0x00BBGGRR
    program.host.InvalidateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsAt(window, scale, 5, 5, c.strip, kBlue); }, 5000));
    EXPECT_FALSE(ShowsAt(window, scale, 5, 5, 0, kBlue)) << "the strip covers the window's top";

    EnterFullScreen(*program.ctx);
    program.host.InvalidateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsAt(window, scale, 5, 5, 0, kBlue); }, 5000));
    EXPECT_EQ(window.size(), QSize(program.profile.screenWidth * scale, program.profile.screenHeight * scale));

    LeaveFullScreen(*program.ctx);
    program.host.InvalidateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsAt(window, scale, 5, 5, c.strip, kBlue); }, 5000));
    KeepShot(window, std::string("keyvane_frame_") + c.name + ".png");
    TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeyvaneFrameOnQt,
                         ::testing::Values(FrameCase{"qvga", ProfileId::QvgaSmartphone, 26},
                                           FrameCase{"landscape", ProfileId::Landscape, 26},
                                           FrameCase{"176x220", ProfileId::Small, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::qt
