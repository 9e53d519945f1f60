// The page cache's files as the program writes and reads them: the header's
// view position and picture entries, the slot record behind it, the ages a
// restart takes from the files, and files cut short.
#include "download/page_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_links.h"
#include "download/requests.h"
#include "tests/download/net_rig.h"
#include "tests/ui/layout_fixtures.h"
#include "tests/ui/picture_encoders.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using Bytes = std::vector<std::uint8_t>;

using testing::AsText;

std::string LinksPageText(int links) {
    PageBuilder b;
    for (int i = 0; i < links; ++i) b.Link({0, 0, 255}, 0, 0, u"link", "/l" + std::to_string(i));
    return AsText(b.Finish());
}

// Squares of different sizes, so that each picture's total differs.
std::string Square(int side) {
    return AsText(fixtures::EncodePngRgba(
        side, side, std::vector<fixtures::Rgba>(static_cast<std::size_t>(side * side), {0, 0, 255, 255})));
}

std::string SizedPicturesPage() {
    PageBuilder b;
    b.Picture(0, 4, 20, "/s4.png");
    b.Picture(0, 9, 20, "/s9.png");
    b.Picture(0, 16, 20, "/s16.png");
    b.Link({0, 0, 255}, 0, 0, u"next", "/other");
    return AsText(b.Finish());
}

std::string Served(const std::string& request) {
    for (int side : {16, 9, 4})
        if (request.find("/s" + std::to_string(side) + ".png") != std::string::npos) return Square(side);
    if (request.find("/pictures") != std::string::npos) return SizedPicturesPage();
    if (request.find("/long") != std::string::npos) return LinksPageText(80);
    return LinksPageText(3);
}

std::uint32_t Le32At(const Bytes& bytes, std::size_t at) { return ReadLe32(bytes.data() + at); }

// The download centre on screen against our server, its events handed to
// the screen as the main window would.
class PageCacheFileTest : public ::testing::Test {
protected:
    PageCacheFileTest() : rig([](const std::string& request) { return netserver::ServeBody(request, Served(request)); }) {
        AppContext& ctx = rig.net.device.ctx;
        testing::UseMetricFont(ctx.textPainter);
        ctx.fontMetrics[0] = {14, 9, 12, 10};
        rig.Work().setUp = true;
        ctx.screenMode = kDownloadCentre;
    }

    AppContext& ctx() { return rig.net.device.ctx; }
    DownloadWork& Work() { return rig.Work(); }

    // Runs the page transfer to its end and hands its events to the screen.
    bool Deliver() {
        const bool ended = rig.Run(Work().pageTransfer);
        rig.net.device.host.PumpPosted();
        std::vector<UiEvent> events = std::move(rig.net.events);
        rig.net.events.clear();
        for (const UiEvent& event : events) OnNetworkEvent(ctx(), event);
        return ended;
    }
    // Asks for a page; true when it was fetched (not found in the cache).
    bool Open(const std::string& url) {
        if (!SendRequest(ctx(), url, {}, kRequestPage, 0)) return false;
        EXPECT_TRUE(Deliver());
        return true;
    }
    Bytes CacheBytes(int slot) { return testing::ReadHostFile(rig.HostPath("t." + std::to_string(slot))); }

    testing::CentreRig rig;
};

TEST_F(PageCacheFileTest, LeavingAPageKeepsItsViewPositionAndTheSlotRecordLiesBehindTheHeader) {
    ASSERT_TRUE(Open("/long"));
    ASSERT_EQ(Work().cache.currentSlot, 0);
    PageView& view = Work().pageView;
    // Down to the bottom of the first screen and one line past it.
    for (std::uint32_t i = 0; i < view.layout.linesPerPage; ++i) ActivatePageItem(ctx(), kKeyDown, view);
    const std::uint32_t top = view.layout.firstVisibleLine;
    const std::uint16_t row = view.layout.cursorRow;
    ASSERT_GT(top, 0u);
    ASSERT_GT(row, 0u);
    const Bytes before = CacheBytes(0);

    ASSERT_TRUE(Open("/short"));
    const Bytes after = CacheBytes(0);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], row);
    EXPECT_EQ(after[2] | after[3] << 8, static_cast<int>(top));
    // Only the view position was written.
    EXPECT_TRUE(std::equal(before.begin() + 4, before.end(), after.begin() + 4));
    EXPECT_EQ(Le32At(after, 4), Le32At(after, 8));
    EXPECT_EQ(after.size(), 184 + Le32At(after, 4));
    // The slot record: reserved, age, URL length, reserved, the URL and its terminator.
    const std::string url = "/long";
    EXPECT_EQ(after[52], 0);
    EXPECT_EQ(after[53], 1);
    EXPECT_EQ(after[54], url.size());
    EXPECT_EQ(after[55], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.data() + 56)), url);

    // Back from the cache, at the place it was left.
    EXPECT_FALSE(Open("/long"));
    EXPECT_EQ(Work().cache.currentSlot, 0);
    EXPECT_EQ(view.layout.firstVisibleLine, top);
    EXPECT_EQ(view.layout.cursorRow, row);
}

TEST_F(PageCacheFileTest, EachPictureHasItsOwnEntryAndItsBytesBehindTheOnesBefore) {
    ASSERT_TRUE(Open("/pictures"));
    for (int i = 0; i < 4 && Work().pageTransfer.phase != kPhaseIdle; ++i) ASSERT_TRUE(Deliver());
    ASSERT_EQ(Work().pageView.page.pictures.size(), 3u);
    for (const PagePicture& picture : Work().pageView.page.pictures) EXPECT_TRUE(picture.loaded);

    const Bytes file = CacheBytes(0);
    std::size_t at = 184 + Le32At(file, 8);
    const int sides[] = {4, 9, 16};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string picture = Square(sides[i]);
        EXPECT_EQ(Le32At(file, 12 + 8 * i), picture.size());
        EXPECT_EQ(Le32At(file, 16 + 8 * i), picture.size());
        ASSERT_GE(file.size(), at + picture.size());
        EXPECT_EQ(std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                              file.begin() + static_cast<std::ptrdiff_t>(at + picture.size())),
                  picture);
        at += picture.size();
    }
    EXPECT_EQ(Le32At(file, 12 + 8 * 3), 0u);

    // Shown again from the cache, every picture comes from the file.
    const std::size_t requests = rig.net.server.Requests().size();
    ASSERT_TRUE(Open("/other"));
    EXPECT_FALSE(Open("/pictures"));
    for (const PagePicture& picture : Work().pageView.page.pictures) EXPECT_TRUE(picture.loaded);
    EXPECT_EQ(rig.net.server.Requests().size(), requests + 1);
}

// A cache file as an earlier run left it: a whole page under url, with the
// slot's age, written byte by byte from the file's layout.
void WriteCacheFile(const std::filesystem::path& path, const std::string& url, std::uint8_t age) {
    const std::string page = LinksPageText(2);
    Bytes file(184, 0);
    StoreLe32(file, 4, static_cast<std::uint32_t>(page.size()));
    StoreLe32(file, 8, static_cast<std::uint32_t>(page.size()));
    file[53] = age;
    file[54] = static_cast<std::uint8_t>(url.size());
    std::copy(url.begin(), url.end(), file.begin() + 56);
    file.insert(file.end(), page.begin(), page.end());
    testing::WriteHostFile(path, file);
}

TEST_F(PageCacheFileTest, AfterARestartTheOldestSlotByItsFileGoesFirst) {
    WriteCacheFile(rig.HostPath("t.0"), "/a", 3);
    WriteCacheFile(rig.HostPath("t.1"), "/b", 7);
    WriteCacheFile(rig.HostPath("t.2"), "/c", 5);
    Work().storedCurrentSlot = 1;
    RebuildPageCache(ctx());
    ASSERT_EQ(Work().cache.currentSlot, 1);
    EXPECT_EQ(Work().cache.slots[0].age, 3);
    EXPECT_EQ(Work().cache.slots[1].age, 7);
    EXPECT_EQ(Work().cache.slots[2].age, 5);
    EXPECT_EQ(Work().cache.slots[2].Url(), "/c");

    // The page on screen stays; then the oldest goes first, ages counting on.
    std::vector<int> slots;
    for (const char* url : {"/n1", "/n2", "/n3"}) {
        ASSERT_TRUE(Open(url)) << url;
        slots.push_back(Work().cache.currentSlot);
    }
    EXPECT_EQ(slots, (std::vector<int>{2, 1, 0}));
}

struct TruncationCase {
    const char* name;
    std::size_t cut;  // bytes taken off the end of the cached page's file
    bool hit;
};

class TruncatedCacheFileTest : public PageCacheFileTest, public ::testing::WithParamInterface<TruncationCase> {};

TEST_P(TruncatedCacheFileTest, IsFetchedAgainIntoItsSlot) {
    const TruncationCase& c = GetParam();
    ASSERT_TRUE(Open("/long"));
    ASSERT_TRUE(Open("/short"));
    const Bytes whole = CacheBytes(0);
    std::filesystem::resize_file(rig.HostPath("t.0"), whole.size() - c.cut);

    EXPECT_EQ(Open("/long"), !c.hit);
    EXPECT_EQ(Work().cache.currentSlot, 0);
    EXPECT_EQ(Work().pageView.layout.lineCount, 80u);
    EXPECT_EQ(CacheBytes(0).size(), whole.size());
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedCacheFileTest,
                         ::testing::Values(TruncationCase{"Whole", 0, true}, TruncationCase{"OneByteShort", 1, false},
                                           TruncationCase{"PageGone", 80 * 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
