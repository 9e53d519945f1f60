// Which transfer the download indicator shows: in the download centre its
// clip or page, else the background download, in every screen, unless the
// download centre's status bar shows that one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

// Red with the first component in the lowest byte, as the page colours pack. Any pixel of this
// value counts as the indicator being drawn.
constexpr gfx::Pixel kRedPixel = gfx::PixelFromColour(0x0000FF);

struct IndicatorCase {
    const char* name;
    ScreenMode mode;
    bool centreSetUp;
    bool task;
    RequestKind taskKind;
    bool statusBar;
    bool drawn;
};

class DownloadIndicatorTest : public ::testing::TestWithParam<IndicatorCase> {};

TEST_P(DownloadIndicatorTest, ShowsTheRightTransfer) {
    const IndicatorCase& c = GetParam();
    testing::TestDevice device;
    AppContext& ctx = device.ctx;
    std::filesystem::create_directories(device.DataFolder() / "qelnet");
    DownloadWork& work = DownloadWorkFor(ctx, u"\\My Documents\\qelnet\\");
    ctx.screenMode = c.mode;
    work.setUp = c.centreSetUp;
    work.statusBarShown = c.statusBar;
    // Without c.task no task is loaded. kRequestFree marks a task that is loaded but not running,
    // and neither case draws.
    if (c.task) LoadDownloadTask(ctx, nullptr)->running = c.taskKind;
    work.taskTransfer.percentShown = 100;

    gfx::Surface surface(ctx.profile->screenWidth, ctx.profile->screenHeight);
    gfx::DeviceContext dc(&surface);
    // The painter draws into dc only while this is set. It is cleared before dc and surface go out
    // of scope, so nothing keeps pointing at them.
    ctx.textPainter.drawDc = &dc;
    DrawDownloadIndicator(ctx);
    ctx.textPainter.drawDc = nullptr;
    const bool red = std::ranges::find(surface.pixels, kRedPixel) != surface.pixels.end();
    EXPECT_EQ(red, c.drawn);
    // Drops the work so that the next case builds its own.
    ctx.downloadWork.reset();
}

// Outside the download centre, a running download or report is drawn in either screen. Inside it,
// the transfer is drawn unless the centre's status bar already shows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadIndicatorTest,
    ::testing::Values(IndicatorCase{"DownloadUnderTheReadingScreen", kReadingScreen, false, true, kRequestDownload, false, true},
                      IndicatorCase{"ReportUnderTheDrillScreen", kDrillScreen, false, true, kRequestReport, false, true},
                      IndicatorCase{"NothingRunning", kReadingScreen, false, true, kRequestFree, false, false},
                      IndicatorCase{"NoTask", kReadingScreen, false, false, kRequestDownload, false, false},
                      IndicatorCase{"CentreWithoutStatusBar", kDownloadCentre, true, true, kRequestDownload, false, true},
                      IndicatorCase{"CentreStatusBarShowsIt", kDownloadCentre, true, true, kRequestDownload, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
