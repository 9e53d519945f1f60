// The real program on the desktop host: set up on a fresh device root, keys
// and taps reach the core, the window shows exactly the back buffer, and the
// close button shuts the program down and ends the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "core/startup.h"
#include "platform/posix/desktop_registration.h"
#include "tests/qt/program_on_qt.h"

namespace vane::qt {
namespace {

// Every back-buffer pixel shows as a scale x scale block in the window.
bool WindowShows(QWidget& window, const gfx::Surface& buffer, int scale) {
    const QImage shot = window.grab().toImage();
    for (int y = 0; y < buffer.height; ++y) {
        for (int x = 0; x < buffer.width; ++x) {
            const QRgb expected = 0xFF000000u | buffer.At(x, y);
            if (shot.pixel(x * scale, y * scale) != expected ||
                shot.pixel(x * scale + scale - 1, y * scale + scale - 1) != expected)
                return false;
        }
    }
    return true;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PenvaneSmokeTest, StartingRegistersTheFileTypesForThisProgramInTheUsersDataFolder) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    const std::filesystem::path data(dataHome);
    ASSERT_EQ(data.filename().string().rfind("vane-xdg-data-", 0), 0u);
    ProgramOnQt program;
    ASSERT_TRUE(program.SetUpAndShow());

    const std::string entry = ReadText(data / "applications" / "penvane.desktop");
    EXPECT_NE(entry.find("\nExec=\"" + posix::RunningExecutable() + "\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/qel;application/qep;\n"), std::string::npos) << entry;
    EXPECT_NE(ReadText(data / "mime" / "packages" / "penvane.xml").find("<glob pattern=\"*.qep\"/>"),
              std::string::npos);
    QFile icon(QStringLiteral(":/icons/vane.svg"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadText(data / "icons" / "hicolor" / "scalable" / "apps" / "penvane.svg"),
              icon.readAll().toStdString());
    TearDownMainWindow(*program.ctx);
}

TEST(PenvaneSmokeTest, RunsShowsTheBackBufferAndClosesCleanly) {
    ProgramOnQt program;
    ASSERT_TRUE(program.root.isValid());
    QtHost& host = program.host;
    const std::unique_ptr<AppContext>& ctx = program.ctx;

    ASSERT_TRUE(SetUpMainWindow(*ctx, u""));
    host.ShowMainWindow();
    QWidget& window = *host.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(host.Scale(), 2);
    gfx::Surface& buffer = *ctx->shell.backBuffer;
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowShows(window, buffer, 2); }, 5000));

    // A key and a tap reach the core's handlers, in back-buffer pixels.
    ctx->pressedButton = 0;
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(ctx->pressedButton, kNoButton);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(61, 81));
    EXPECT_EQ(ctx->penDownX, 30);
    EXPECT_EQ(ctx->penDownY, 40);

    // Paint copies the back buffer as it stands, through the core.
    gfx::FillRect(buffer, {10, 20, 50, 90}, 0x0000FF);
    host.InvalidateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowShows(window, buffer, 2); }, 5000));
    EXPECT_EQ(window.grab().toImage().pixel(2 * 30, 2 * 50), 0xFFFF0000u);

    // The close button runs the core's shutdown, which ends the loop with 0.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ctx->shell.instance);
    EXPECT_FALSE(host.IsMainWindowVisible());
    EXPECT_EQ(std::filesystem::file_size(program.rootPath / "My Documents" / "qel.cfg"), 14867u);
}

}  // namespace
}  // namespace vane::qt
