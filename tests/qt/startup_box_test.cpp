// The boxes start-up shows, on the desktop host as main() starts the
// program: each stands over the window already painted with the screen it
// speaks of, and is centred on that window wherever the window is, in both
// editions.
#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "apps/common/hand_over.h"
#include "platform/gfx/device_frame.h"
#include "tests/course/drill_fixtures.h"
#include "tests/qt/box_watch.h"
#include "tests/qt/program_on_qt.h"
#include "tools/qelgen/demo.h"

namespace vane::qt {
namespace {

namespace fs = std::filesystem;

// A drill whose first two words are due for review now, by the real clock.
void WriteDueDrill(const fs::path& myDocuments) {
    const auto unixMinutes = std::chrono::duration_cast<std::chrono::minutes>(
        std::chrono::system_clock::now().time_since_epoch());
    const auto now = static_cast<std::uint32_t>(testing::kMinutesAt1970 + unixMinutes.count());
    qelgen::DrillPlan plan = testing::NumberedDrill(4);
    plan.startMinute = now - 200;
    for (std::size_t i = 0; i < 2; ++i) {
        plan.words[i].state = 0x00;
        plan.words[i].review = 100u << 4;
    }
    fs::create_directories(myDocuments / "Verbanta");
    ASSERT_TRUE(qelgen::WriteFileBytes(myDocuments / "Verbanta" / "drill.qel",
                                       testing::BuildDrill(plan).bytes));
}

struct StartupBoxCase {
    const char* name;
    void (*prepare)(const fs::path& myDocuments);
    const char16_t* path;  // the courseware named on the command line
    const char16_t* text;  // what the first box says
    std::uint8_t mode;     // the screen under it
};

const StartupBoxCase kCases[] = {
    {"fresh_root", [](const fs::path& docs) { fs::remove(docs / "qel.cfg"); }, u"",
     u"没有可用课件！", kHomeScreen},
    {"missing_file", [](const fs::path&) {}, u"\\My Documents\\gone.qel",
     u"gone.qel\n\n操作失败！",
     kHomeScreen},
    // A folder where qel.cfg belongs cannot be opened, as in a read-only root.
    {"unusable_configuration",
     [](const fs::path& docs) {
         fs::remove(docs / "qel.cfg");
         fs::create_directory(docs / "qel.cfg");
     },
     u"", u"打开配置文件失败！", kHomeScreen},
    {"drill_review_question", WriteDueDrill, u"\\My Documents\\Verbanta\\drill.qel",
     u"有可以复习的单词,复习吗?", kDrillScreen},
};

void PrintTo(const StartupBoxCase& c, std::ostream* out) { *out << c.name; }

const ProfileId kEditions[] = {ProfileId::Vga, ProfileId::QvgaSmartphone};

// What was seen while the first box waited.
struct Seen {
    QString text;
    std::uint8_t mode = 0xFF;
    QPoint boxCentre;
    QPoint windowCentre;
    bool showsBuffer = false;
    int colours = 0;
};

// Whether the window shows the back buffer (sampled) where the screen lies:
// below the keypad frame's strip, above any soft-key bar over it, right of
// the scroll bar.
bool ShowsBuffer(QWidget& window, const gfx::Surface& buffer, const ScreenProfile& profile,
                 int scale) {
    const bool keypad = profile.edition == Edition::Smartphone;
    const int top = keypad ? gfx::KeypadFrameLayout(profile, false).view.top : 0;
    const int rows = keypad ? buffer.height / 2 : buffer.height;
    const int left = profile.hasScrollBar ? profile.scrollBarX + profile.scrollBarWidth : 0;
    const QImage shot = window.grab().toImage();
    for (int y = 0; y + top < rows; y += 7) {
        for (int x = left; x < buffer.width; x += 7) {
            if (shot.pixel(x * scale, (y + top) * scale) != (0xFF000000u | buffer.At(x, y)))
                return false;
        }
    }
    return true;
}

int Colours(const gfx::Surface& buffer) {
    std::set<gfx::Pixel> colours(buffer.pixels.begin(), buffer.pixels.end());
    return static_cast<int>(colours.size());
}

class StartupBoxOnQt
    : public ::testing::TestWithParam<std::tuple<StartupBoxCase, ProfileId>> {};

TEST_P(StartupBoxOnQt, StandsCentredOverTheWindowPaintedWithItsScreen) {
    const auto& [c, profileId] = GetParam();
    ProgramOnQt program(profileId);
    ASSERT_TRUE(program.root.isValid());
    c.prepare(program.rootPath / "My Documents");
    QWidget& window = *program.host.Window();
    // Away from the screen's centre, where the toolkit would put a box of its own.
    window.move(23, 17);

    Seen seen;
    int boxes = 0;
    BoxWatch watch([&](QMessageBox& box) {
        if (++boxes == 1) {
            seen.text = box.text();
            seen.mode = program.ctx->screenMode;
            seen.boxCentre = box.frameGeometry().center();
            seen.windowCentre = window.frameGeometry().center();
            const gfx::Surface* buffer = program.ctx->shell.backBuffer.get();
            if (buffer != nullptr) {
                seen.showsBuffer = ShowsBuffer(window, *buffer, program.profile, program.host.Scale());
                seen.colours = Colours(*buffer);
            }
            KeepShot(window, std::string("startup_box_") + c.name + "_" +
                                 std::string(ProgramName(program.profile.edition)) + ".png");
        }
        AnswerNo(box);
    });
    HandOverQueue handOver(program.host, [] {});
    const bool started = StartRunningProgram(*program.ctx, c.path, handOver);

    ASSERT_GE(boxes, 1);
    EXPECT_EQ(seen.text.toStdU16String(), c.text);
    EXPECT_EQ(seen.mode, c.mode);
    EXPECT_TRUE(seen.showsBuffer) << "the window shows what the back buffer holds";
    EXPECT_GT(seen.colours, 2) << "the back buffer holds a painted screen";
    EXPECT_LE((seen.boxCentre - seen.windowCentre).manhattanLength(), 2)
        << "box centre " << seen.boxCentre.x() << "," << seen.boxCentre.y() << " window centre "
        << seen.windowCentre.x() << "," << seen.windowCentre.y();
    if (started) TearDownMainWindow(*program.ctx);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StartupBoxOnQt, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kEditions)),
    [](const auto& info) {
        const ScreenProfile& profile = GetProfile(std::get<1>(info.param));
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(ProgramName(profile.edition)) + "_" + std::string(profile.name);
    });

}  // namespace
}  // namespace vane::qt
