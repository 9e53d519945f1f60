/*
 * Tests the download centre's status line and its title-bar indicator. GetDownloadStatusText picks
 * text from the background task's running request kind and its record name. SetStatusLineText
 * measures that text against the bar, and when it is too wide marks it scrolling and arms the
 * screen timer, which DownloadCentreTick steps. ShowDownloadStatus and DrawDownloadIndicator act
 * only on screen mode, setUp and statusBarShown as the cases set them. Fixtures get the
 * DownloadWork through DownloadWorkFor and reset ctx.downloadWork afterwards, so each case starts
 * without one.
 */
#include "download/status_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/main_window.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_paint.h"
#include "download/progress.h"
#include "tests/core/test_device.h"
#include "tests/profile_cases.h"
#include "tests/ui/layout_fixtures.h"

namespace vane {
namespace {

using testing::TestDevice;

// Red sits in the low byte, as the icon tests' "column x has red x" relies on.
constexpr gfx::Pixel kBarRed = gfx::PixelFromColour(0x0000FF);
constexpr gfx::Pixel kBarWhite = gfx::PixelFromColour(0xFFFFFF);

// name16 becomes the task record's displayName; expected is the exact text returned.
struct StatusTextCase {
    const char* name;
    RequestKind kind;
    std::u16string name16;
    std::u16string expected;
};

// The background download with its request under way.
void RunTask(DownloadWork& work, RequestKind running) {
    // Replaces any task already there and sets only running, so record and transfer fields keep
    // their defaults.
    work.task = std::make_unique<DownloadTask>();
    work.task->running = running;
}

class StatusText : public ::testing::TestWithParam<StatusTextCase> {};

TEST_P(StatusText, FollowsTheBackgroundTransfer) {
    const StatusTextCase& c = GetParam();
    DownloadWork work;
    work.task = std::make_unique<DownloadTask>();
    work.task->running = c.kind;
    work.task->record.displayName = c.name16;
    // A free slot and a page transfer both give the not-started text. A download shows its record
    // name, or the fixed exchange text when the name is empty, and a report always shows that
    // exchange text.
    EXPECT_EQ(GetDownloadStatusText(work), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StatusText,
    ::testing::Values(StatusTextCase{"NothingRuns", kRequestFree, u"课程", u"下载没有启动或已停止!"},
                      StatusTextCase{"DownloadWithName", kRequestDownload, u"课程", u"课程"},
                      StatusTextCase{"DownloadWithoutName", kRequestDownload, u"", u"正与服务器交换数据..."},
                      StatusTextCase{"Report", kRequestReport, u"课程", u"正与服务器交换数据..."},
                      StatusTextCase{"PageTransferIsNotTheDownload", kRequestPage, u"课程",
                                     u"下载没有启动或已停止!"}),
    [](const auto& info) { return std::string(info.param.name); });

class StatusLine : public ::testing::Test {
protected:
    // The metric font makes widths predictable; the first test below relies on 12 pixels per
    // character.
    void SetUp() override {
        testing::UseMetricFont(device.ctx.textPainter);
        work = &DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
        device.ctx.screenMode = kDownloadCentre;
    }
    // Drops the work DownloadWorkFor put in the context, so the pointer kept in work is not used
    // after the test.
    void TearDown() override { device.ctx.downloadWork.reset(); }
    TestDevice device{ProfileId::Vga};
    DownloadWork* work = nullptr;
};

// Each character is 12 pixels wide. 41 of them take 492 pixels, more than the bar's 480, so the
// state becomes kMarqueeScrolling with 4 in its low bits, and the screen timer is armed at 1000.
TEST_F(StatusLine, ATextWiderThanTheBarScrollsAfterFourTicksOfTheScreenTimer) {
    // 40 characters of 12 pixels: exactly the bar's 480 pixels, standing still.
    SetStatusLineText(device.ctx, *work, std::u16string(40, u'长'));
    EXPECT_EQ(work->statusLine.state, 0);
    EXPECT_EQ(device.host.timerPeriods.count(kScreenTimerId), 0u);
    SetStatusLineText(device.ctx, *work, std::u16string(41, u'长'));
    EXPECT_EQ(work->statusLine.state, kMarqueeScrolling | 4);
    EXPECT_EQ(work->statusLine.boxWidth, 480);
    ASSERT_EQ(device.host.timerPeriods.count(kScreenTimerId), 1u);
    EXPECT_EQ(device.host.timerPeriods[kScreenTimerId], 1000u);
    // Under another screen its timer is left alone.
    device.host.timerPeriods.clear();
    // The text is still set under the home screen, but the timer belongs to that screen and is not
    // armed.
    device.ctx.screenMode = kHomeScreen;
    SetStatusLineText(device.ctx, *work, std::u16string(41, u'长'));
    EXPECT_EQ(device.host.timerPeriods.count(kScreenTimerId), 0u);
    device.ctx.screenMode = kDownloadCentre;
    // Only the screen that is set up steps it.
    work->setUp = true;
    // The four ticks count down without a repaint. The fifth returns kRepaint, moves x left of
    // zero and sets repaint flag 8.
    for (int tick = 0; tick < 4; ++tick) EXPECT_EQ(DownloadCentreTick(device.ctx, kScreenTimerId, 0), 0);
    EXPECT_EQ(DownloadCentreTick(device.ctx, kScreenTimerId, 0), kRepaint);
    EXPECT_LT(work->statusLine.x, 0);
    EXPECT_EQ(device.ctx.repaintFlags & 8, 8);
}

// Without statusBarShown the call changes neither the flags nor the text. With it, the call sets
// flags 1 and 8 and copies in the report text.
TEST_F(StatusLine, ShowDownloadStatusOnlyActsWhileThePageShowsTheBar) {
    work->setUp = true;
    device.ctx.screenMode = kDownloadCentre;
    RunTask(*work, kRequestReport);
    device.ctx.repaintFlags = 0;
    ShowDownloadStatus(device.ctx);
    EXPECT_EQ(device.ctx.repaintFlags, 0);
    EXPECT_EQ(work->statusLine.textLength, 0);
    work->statusBarShown = true;
    ShowDownloadStatus(device.ctx);
    EXPECT_EQ(device.ctx.repaintFlags, 1 | 8);
    EXPECT_EQ(work->statusLine.Text(), u"正与服务器交换数据...");
    // Under another screen the flag left behind changes nothing there.
    device.ctx.screenMode = kHomeScreen;
    device.ctx.repaintFlags = 0;
    ShowDownloadStatus(device.ctx);
    EXPECT_EQ(device.ctx.repaintFlags, 0);
}

// The indicator of the background download in each profile's title bar.
class Indicator : public ::testing::TestWithParam<ProfileId> {
protected:
    // The title area is filled black, so any kBarRed pixel counted later came from the indicator.
    void SetUp() override {
        work = &DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
        surface = gfx::Surface(device.ctx.profile->screenWidth, device.ctx.profile->screenHeight);
        gfx::DeviceContext dc(&surface);
        gfx::FillRect(dc, surface.Bounds(), 0x000000);
    }
    void TearDown() override { device.ctx.downloadWork.reset(); }

    // Points the painter at a local context only for the draw and clears it afterwards, so no
    // pointer to dc outlives it. It counts kBarRed pixels in the top 60 rows.
    int RedPixelsInTitle() {
        gfx::DeviceContext dc(&surface);
        device.ctx.textPainter.drawDc = &dc;
        DrawDownloadIndicator(device.ctx);
        device.ctx.textPainter.drawDc = nullptr;
        int red = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < surface.width; ++x) red += surface.At(x, y) == kBarRed ? 1 : 0;
        return red;
    }

    TestDevice device{GetParam()};
    DownloadWork* work = nullptr;
    gfx::Surface surface;
};

// At 50 percent, each of the two rows runs from the line's start to half its length: a length of
// 100 gives about 100 red pixels, within 2. Landscape draws none, and setting statusBarShown also
// stops the drawing.
TEST_P(Indicator, ShowsTheDownloadUnlessTheStatusBarDoes) {
    RunTask(*work, kRequestDownload);
    work->taskTransfer.percentShown = 50;
    device.ctx.screenMode = kHomeScreen;
    const int length = IndicatorLength(device.ctx);
    const int red = RedPixelsInTitle();
    if (GetParam() == ProfileId::Landscape) {
        EXPECT_EQ(red, 0);
        return;
    }
    // Two rows, each from the line's start to half its length (both ends drawn or not, by one).
    EXPECT_NEAR(red, 2 * (length / 2), 2);
    work->statusBarShown = true;
    gfx::DeviceContext dc(&surface);
    gfx::FillRect(dc, surface.Bounds(), 0x000000);
    EXPECT_EQ(RedPixelsInTitle(), 0);
}

// At 0 percent nothing is red. The rightmost column still shows exactly two white pixels, one per
// row, from the line being cleared before it is drawn.
TEST_P(Indicator, ClearsTheLineBeforeDrawingIt) {
    RunTask(*work, kRequestReport);
    work->taskTransfer.percentShown = 0;
    RedPixelsInTitle();
    if (GetParam() == ProfileId::Landscape) return;
    int white = 0;
    for (int y = 0; y < 60; ++y) white += surface.At(surface.width - 1, y) == kBarWhite ? 1 : 0;
    EXPECT_EQ(white, 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Indicator, testing::AllProfileIds(), testing::ProfileCaseName);

// In the download centre the clip comes before a page being fetched, and
// either before the background download; each with its own icon, taken
// from its column of the strip at the height it is drawn.
TEST(IndicatorIcon, ShowsWhatTransfersWithItsIcon) {
    struct Case {
        const char* name;
        bool clip, page, task;
        int column;  // of the strip at VGA; 0: nothing drawn
    };
    const Case cases[] = {
        {"clip before page", true, true, true, 43},
        {"page before download", false, true, true, 65},
        {"download alone", false, false, true, 54},
        {"nothing", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice device(ProfileId::Vga);
        DownloadWork& work = DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
        work.setUp = true;
        device.ctx.screenMode = kDownloadCentre;
        // Every column of the strip in a colour of its own: column x has red x.
        work.iconStrip.width = 77;
        work.iconStrip.height = 47;
        work.iconStrip.bitmap = std::make_unique<gfx::Surface>(77, 47);
        {
            gfx::DeviceContext strip(work.iconStrip.bitmap.get());
            for (int x = 0; x < 77; ++x) gfx::FillRect(strip, {x, 0, x + 1, 47}, static_cast<gfx::Colour>(x));
        }
        // Transfers the network thread works on.
        if (c.clip) {
            work.clipTransfer.kind = kRequestClip;
            // The indicator finds the clip in slot 0 and the page in slot 1 of the client.
            work.client.slots[0] = &work.clipTransfer;
        }
        if (c.page) {
            work.pageTransfer.kind = kRequestPage;
            work.client.slots[1] = &work.pageTransfer;
        }
        if (c.task) RunTask(work, kRequestDownload);
        gfx::Surface surface(480, 640);
        gfx::DeviceContext dc(&surface);
        // A white page lets the "nothing" case expect kBarWhite at the sample point.
        gfx::FillRect(dc, surface.Bounds(), 0xFFFFFF);
        device.ctx.textPainter.drawDc = &dc;
        DrawDownloadIndicator(device.ctx);
        device.ctx.textPainter.drawDc = nullptr;
        const gfx::Pixel icon = surface.At(469, 30);
        if (c.column == 0) {
            EXPECT_EQ(icon, kBarWhite);
        } else {
            EXPECT_EQ(icon, gfx::PixelFromColour(static_cast<gfx::Colour>(c.column)));
            // The point 10 pixels right shows column + 10, so the icon is copied column for column
            // without scaling.
            EXPECT_EQ(surface.At(469 + 10, 40), gfx::PixelFromColour(static_cast<gfx::Colour>(c.column + 10)));
        }
        device.ctx.downloadWork.reset();
    }
}

// The image holds 26 by 3 cells of kPageIconSize. Cell n, for n from 0 to 77, is filled with
// colour n + 1, so colour 0 at a sample means nothing was drawn there.
TEST(PageItemIcon, TheBulletAndTheIconComeFromTheirCellsOfTheIconImage) {
    // Each 13x13 cell of the image in a colour of its own: cell n has red n.
    ImageHandle icons;
    icons.width = 26 * kPageIconSize;
    icons.height = 3 * kPageIconSize;
    icons.bitmap = std::make_unique<gfx::Surface>(icons.width, icons.height);
    {
        gfx::DeviceContext dc(icons.bitmap.get());
        for (int n = 0; n < 78; ++n) {
            const int x = n % 26 * kPageIconSize;
            const int y = n / 26 * kPageIconSize;
            gfx::FillRect(dc, {x, y, x + kPageIconSize, y + kPageIconSize}, static_cast<gfx::Colour>(n + 1));
        }
    }
    struct Case {
        const char* name;
        int icon;
        bool bullet;
        int at2;   // cell drawn at x 2 (0: nothing)
        int at16;  // cell drawn at x 16
    };
    // Icon index i is drawn from the cell with colour i + 1 (30 gives 31, 53 gives 54). A link's
    // bullet is colour 1 at x 2, which pushes the icon to x 16; text draws its icon at x 2.
    const Case cases[] = {
        {"link with an icon", 30, true, 1, 31},
        {"link without an icon", 0, true, 1, 0},
        {"text with an icon", 53, false, 54, 0},
        {"text without an icon", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Surface surface(100, 40);
        gfx::DeviceContext dc(&surface);
        gfx::FillRect(dc, surface.Bounds(), 0);
        DrawPageItemIcon(icons, dc, c.icon, 10, c.bullet);
        // Samples six pixels right of x, at row 18, inside whatever cell was drawn at y 10.
        const auto cellAt = [&](int x) { return static_cast<int>(testing::ColourAt(surface, x + 6, 12 + 6)); };
        EXPECT_EQ(cellAt(2), c.at2);
        EXPECT_EQ(cellAt(16), c.at16);
    }
}

}  // namespace
}  // namespace vane
