/*
 * Tests that LoadPage lays out the page cache's displayed file at the position stored in its
 * header. Show writes an encoded page file header, padded to 184 bytes, then the compiled page
 * into the host file t.0. It opens that file as the cache's displayed file, makes slot 0 current
 * and calls LoadPage. The tests read the layout and the focused item, and one parametrised test
 * toggles the large font through the download centre's command handler.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/file_io.h"
#include "download/centre_screen.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using testing::TestDevice;

// The device path of the cache folder: SetUp creates its host side, and Show opens t.0 inside it.
constexpr std::u16string_view kNetFolder = u"\\My Documents\\qelnet\\";

// A download centre showing the page cache file t.0, written by the test.
class PageLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::UseMetricFont(device.ctx.textPainter);
        // Fixed metrics for both fonts make line heights, and so lines per page, the same on every
        // run, which lets the tests compute rows.
        device.ctx.fontMetrics[0] = {14, 9, 12, 10};
        device.ctx.fontMetrics[1] = {18, 11, 16, 14};
        // The host folder must exist before Show writes t.0 into it.
        std::filesystem::create_directories(device.DataFolder() / "qelnet");
        DownloadWorkFor(device.ctx, kNetFolder);
    }
    // Drops the download work, with the displayed file it holds open, while the device it was
    // built for still exists.
    void TearDown() override { device.ctx.downloadWork.reset(); }

    // Shows a cache file of page, whose header claims received bytes.
    void Show(const std::vector<std::uint8_t>& page, std::uint32_t received, PageFileHeader header = {}) {
        // Both counts are overwritten, so a caller's header only contributes its position fields.
        header.pageTotal = header.pageReceived = received;
        const auto head = EncodePageFileHeader(header);
        std::vector<std::uint8_t> file(head.begin(), head.end());
        // Pads the header so that the page body starts at byte 184 of the file.
        file.resize(184);
        file.insert(file.end(), page.begin(), page.end());
        testing::WriteHostFile(device.DataFolder() / "qelnet" / "t.0", file);
        PageCache& cache = Work().cache;
        cache.displayedFile = device.ctx.host->Files().Open(u"\\My Documents\\qelnet\\t.0", OpenMode::ReadWriteExisting);
        // An ASSERT inside a helper returns only from Show, so the calling test goes on unless it
        // checks for failure itself.
        ASSERT_TRUE(cache.displayedFile);
        cache.displayedHeader = header;
        cache.currentSlot = 0;
        // A nonzero URL length makes slot 0 look cached, which lets the status bar test see it
        // cleared.
        cache.slots[0].urlLength = 2;
        // With no position given, LoadPage takes the position from displayedHeader.
        LoadPage(device.ctx);
    }

    DownloadWork& Work() { return *device.ctx.downloadWork; }
    PageView& View() { return Work().pageView; }

    TestDevice device{ProfileId::Vga};
};

// Each line is a link to "/l" plus its index, so a focused URL names its line.
std::vector<std::uint8_t> LinksPage(int links) {
    PageBuilder b;
    for (int i = 0; i < links; ++i) b.Link({0, 0, 255}, 0, 0, u"link", "/l" + std::to_string(i));
    return b.Finish();
}

TEST_F(PageLoadTest, ShowsTheDisplayedPageAtItsStoredPosition) {
    const auto page = LinksPage(60);
    PageFileHeader header;
    header.topLine = 20;
    header.cursorRow = 3;
    Show(page, static_cast<std::uint32_t>(page.size()), header);
    EXPECT_EQ(View().layout.lineCount, 60u);
    EXPECT_EQ(View().layout.firstVisibleLine, 20u);
    EXPECT_EQ(View().layout.cursorRow, 3);
    EXPECT_EQ(FocusedPageItem(View())->url, "/l23");
}

TEST_F(PageLoadTest, AReceivedCountPastTheFileReadsOnlyWhatIsThere) {
    const auto page = LinksPage(3);
    // 122880 bytes are claimed against a file that holds three short links.
    Show(page, 30720 * 4);  // more than a page may hold, and than the file has
    EXPECT_EQ(View().layout.lineCount, 3u);
    EXPECT_LE(View().page.bytes.size(), page.size());
}

TEST_F(PageLoadTest, ADownloadStatusBarPageIsNeverFoundAgainAndTakesALine) {
    PageBuilder b;
    b.DownloadStatusBar();
    b.Link({0, 0, 255}, 0, 0, u"link", "/l");
    const auto page = b.Finish();
    Show(page, static_cast<std::uint32_t>(page.size()));
    EXPECT_TRUE(View().hasStatusBar);
    EXPECT_TRUE(Work().statusBarShown);
    // The slot's URL length drops from the 2 that Show set to 0, so the page is never found in the
    // cache again.
    EXPECT_EQ(Work().cache.slots[0].urlLength, 0);
    // At VGA this is 485 / 15 = 32 lines, less one for the status bar: 31.
    EXPECT_EQ(View().layout.linesPerPage, 485 / 15 - 1);
}

TEST_F(PageLoadTest, TheLargeFontKeepsThePositionOnTheShorterPage) {
    const auto page = LinksPage(40);
    Show(page, static_cast<std::uint32_t>(page.size()));
    Work().largeFont = true;
    LoadPage(device.ctx, PagePosition{39, 30});
    const TextLayout& l = View().layout;
    EXPECT_LT(l.firstVisibleLine + l.cursorRow, l.lineCount);
    EXPECT_LT(l.cursorRow, l.linesPerPage);
}

// The large font switched by its command with the focus on a row: the
// focused link stays focused and its row on the screen.
struct FontChangeCase {
    const char* name;
    bool largeBefore;
    // The focused row, from the lines per page of the font before (or, with
    // after set, of the font after) plus an offset.
    bool after;
    int offset;
};

class FontChangeFocusTest : public PageLoadTest, public ::testing::WithParamInterface<FontChangeCase> {};

// The font starts opposite to largeBefore, and the first command toggles it to largeBefore. The
// probe view then measures lines per page for both fonts without touching the shown page.
TEST_P(FontChangeFocusTest, KeepsTheFocusedLink) {
    const FontChangeCase& c = GetParam();
    InstallDownloadCentreScreen(device.ctx);
    device.ctx.screenMode = kDownloadCentre;
    Work().setUp = true;
    Work().largeFont = !c.largeBefore;
    ASSERT_EQ(device.ctx.handlers.command(device.ctx, centre_cmd::kLargeFont), kRepaint);
    ASSERT_EQ(Work().largeFont, c.largeBefore);
    PageView probe;
    ASSERT_TRUE(CreatePageView(device.ctx, probe));
    SetPageGeometry(device.ctx, probe, c.largeBefore, nullptr);
    const int perPageBefore = probe.layout.linesPerPage;
    SetPageGeometry(device.ctx, probe, !c.largeBefore, nullptr);
    const int perPageAfter = probe.layout.linesPerPage;

    const auto page = LinksPage(120);
    PageFileHeader header;
    header.topLine = 10;
    // For example, "LastVisibleRowToTheLargeFont" takes the small font's last row, 31 at VGA with
    // 32 lines.
    header.cursorRow = static_cast<std::uint8_t>((c.after ? perPageAfter : perPageBefore) + c.offset);
    // The row must be visible in the font before the switch, or the focus under test would not be
    // on screen.
    ASSERT_LT(header.cursorRow, perPageBefore);
    Show(page, static_cast<std::uint32_t>(page.size()), header);
    ASSERT_EQ(View().layout.cursorRow, header.cursorRow);
    const std::string focused(FocusedPageItem(View())->url);

    ASSERT_EQ(device.ctx.handlers.command(device.ctx, centre_cmd::kLargeFont), kRepaint);
    const TextLayout& l = View().layout;
    EXPECT_EQ(l.linesPerPage, perPageAfter);
    EXPECT_LT(l.cursorRow, l.linesPerPage);
    ASSERT_NE(FocusedPageItem(View()), nullptr);
    EXPECT_EQ(FocusedPageItem(View())->url, focused);
    // The focused absolute line, 10 plus the old row, is unchanged even if the row moved.
    EXPECT_EQ(l.firstVisibleLine + l.cursorRow, 10u + header.cursorRow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FontChangeFocusTest,
    ::testing::Values(FontChangeCase{"LastVisibleRowToTheLargeFont", false, false, -1},
                      FontChangeCase{"RowAtTheLargeFontsLinesPerPage", false, true, 0},
                      FontChangeCase{"LastRowTheLargeFontShows", false, true, -1},
                      FontChangeCase{"LastVisibleRowToTheSmallFont", true, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageLoadTest, NoCurrentPageLeavesTheViewEmpty) {
    const auto page = LinksPage(3);
    Show(page, static_cast<std::uint32_t>(page.size()));
    // Without a current slot, the reload has nothing to show and must leave the view empty.
    Work().cache.currentSlot = kNoSlot;
    LoadPage(device.ctx);
    EXPECT_EQ(View().layout.lineCount, 0u);
    EXPECT_EQ(FocusedPageItem(View()), nullptr);
}

}  // namespace
}  // namespace vane
