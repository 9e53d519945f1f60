/*
 * Tests when ShowTransferProgress asks for a repaint and with which repaint flags, for each
 * request kind. It also checks that TransferPercent never decreases and reaches 100, including at
 * the largest total. For picture requests, progress is written into the target picture's percent,
 * and the whole screen is repainted near the end.
 */
#include "download/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_context.h"
#include "download/download_work.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::TestDevice;

struct RepaintCase {
    const char* name;
    RequestKind kind;
    bool statusBar;
    // The repaint flags expected with every repaint; 0 where no repaint may happen.
    std::int32_t flag;
    int atMost;  // repaints asked for over the whole transfer
};

class RepaintRule : public ::testing::TestWithParam<RepaintCase> {};

// 1,000,000 bytes in 2048-byte blocks at VGA.
TEST_P(RepaintRule, RepaintsOnlyWhenABarMoves) {
    const RepaintCase& c = GetParam();
    TestDevice device(ProfileId::Vga);
    DownloadWork& work = DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
    work.statusBarShown = c.statusBar;
    TransferState transfer;
    constexpr std::uint32_t kTotal = 1000000;
    int repaints = 0;
    // 489 calls in steps of 2048 bytes. The last call is clamped to 1000000, so the transfer ends
    // at exactly 100 percent.
    for (std::uint32_t done = 2048; done < kTotal + 2048; done += 2048) {
        // Cleared before each call, so each check sees only that call's flags.
        device.ctx.repaintFlags = 0;
        if (ShowTransferProgress(device.ctx, transfer, c.kind, std::min(done, kTotal), kTotal) == kRepaint) {
            ++repaints;
            EXPECT_EQ(device.ctx.repaintFlags, c.flag);
        } else {
            EXPECT_EQ(device.ctx.repaintFlags, 0);
        }
    }
    EXPECT_LE(repaints, c.atMost);
    // Kinds that repaint at all must repaint at least once and end showing 100 percent.
    if (c.atMost > 0) {
        EXPECT_GT(repaints, 0);
        EXPECT_EQ(transfer.percentShown, 100);
    }
    device.ctx.downloadWork.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RepaintRule,
    ::testing::Values(RepaintCase{"Page", kRequestPage, false, 0x400, 120},
                      RepaintCase{"Clip", kRequestClip, false, 0x400, 120},
                      RepaintCase{"DownloadWithIndicator", kRequestDownload, false, 0x400, 120},
                      RepaintCase{"DownloadWithStatusBar", kRequestDownload, true, 8, 480},
                      RepaintCase{"Action", kRequestAction, false, 0, 0},
                      RepaintCase{"Report", kRequestReport, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransferPercent, IsMonotonicForLargeTotals) {
    constexpr std::uint32_t kTotal = 100u * 1024 * 1024;
    std::uint8_t last = 0;
    // 1 MiB steps over a 100 MiB total check that the percentage never drops as done grows.
    for (std::uint64_t done = 0; done <= kTotal; done += 1024 * 1024) {
        const std::uint8_t percent = TransferPercent(static_cast<std::uint32_t>(done), kTotal);
        EXPECT_GE(percent, last);
        last = percent;
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(TransferPercent(0xFFFFFFFFu, 0xFFFFFFFFu), 100);
    // A zero total yields 0 rather than a division.
    EXPECT_EQ(TransferPercent(5, 0), 0);
}

TEST(TransferProgressPictures, SetThePicturesPercentAndRedrawWholeNearTheEnd) {
    TestDevice device(ProfileId::Vga);
    DownloadWork& work = DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
    work.pageView.page.pictures.resize(2);
    TransferState transfer;
    // Picture index 1 exists because two pictures were made.
    transfer.target = 1;
    device.ctx.repaintFlags = 0;
    EXPECT_EQ(ShowTransferProgress(device.ctx, transfer, kRequestPicture, 50, 100), kRepaint);
    EXPECT_EQ(device.ctx.repaintFlags, 0x10);
    EXPECT_EQ(work.pageView.page.pictures[1].percent, 50);
    EXPECT_EQ(ShowTransferProgress(device.ctx, transfer, kRequestPicture, 95, 100), kRepaint);
    // 95 of 100 is near the end, so the whole screen is flagged, not just the picture.
    EXPECT_EQ(device.ctx.repaintFlags, repaint::kAll);
    transfer.target = 7;  // no such picture: nothing is written
    EXPECT_EQ(ShowTransferProgress(device.ctx, transfer, kRequestPicture, 99, 100), kRepaint);
    device.ctx.downloadWork.reset();
}

}  // namespace
}  // namespace vane
