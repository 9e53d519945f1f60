// The download centre's pages end to end on loopback: requested, fetched
// from our server into the page cache, shown, and acted on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_links.h"
#include "download/requests.h"
#include "tests/download/net_rig.h"
#include "tests/ui/layout_fixtures.h"
#include "tests/ui/picture_encoders.h"
#include "download/page_paint.h"
#include "core/main_window.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string HomePage() {
    PageBuilder b;
    b.Title(u"首页");
    b.CentredText({0, 0, 0}, u"centre");
    b.Link({0, 0, 255}, 0, 0, u"next", "/client/next.jsp");
    b.Link({0, 0, 255}, 0, 8, u"action", "/client/action.jsp");
    return AsText(b.Finish());
}

std::string NextPage() {
    PageBuilder b;
    b.Title(u"下一页");
    b.Link({0, 0, 255}, 0, 11, u"back", "/client/localize.jsp");
    return AsText(b.Finish());
}

std::string ClipsPage() {
    PageBuilder b;
    b.Link({0, 0, 255}, 5, kLinkClip, u"clip", "/c.mp3");
    b.Link({0, 0, 255}, 0, 0, u"next", "/client/next.jsp");
    return AsText(b.Finish());
}

std::string ClipBytes() {
    std::ifstream in(std::string(VANE_AUDIO_FIXTURES) + "/tones-8k-mono-8k.mp3", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string RedSquare() {
    return AsText(fixtures::EncodePngRgba(4, 4, std::vector<fixtures::Rgba>(16, fixtures::Rgba{255, 0, 0, 255})));
}

// Pictures that load, fail to decode, and are refused, each two lines high.
std::string PicturesPage() {
    PageBuilder b;
    b.Picture(0, 4, 20, "/ok.png");
    b.Picture(0, 4, 20, "/bad.png");
    b.Picture(0, 4, 20, "/ok.png");
    b.Picture(0, 4, 20, "/gone.png");
    b.Link({0, 0, 255}, 0, 0, u"next", "/client/next.jsp");
    return AsText(b.Finish());
}

// The download centre on screen, its client the rig's, driven pass by pass.
class PageFlowTest : public ::testing::Test {
protected:
    PageFlowTest()
        : net([](const std::string& request) {
              const std::string body = request.find("/client/localize.jsp") != std::string::npos ? HomePage()
                                       : request.find("/client/next.jsp") != std::string::npos   ? NextPage()
                                       : request.find("/client/pictures.jsp") != std::string::npos ? PicturesPage()
                                       : request.find("/ok.png") != std::string::npos              ? RedSquare()
                                       : request.find("/bad.png") != std::string::npos ? std::string("not a picture")
                                       : request.find("/client/clips.jsp") != std::string::npos ? ClipsPage()
                                       : request.find("/c.mp3") != std::string::npos ? ClipBytes()
                                       : request.find("/client/action.jsp") != std::string::npos
                                           ? std::string("\x7D\x59\x00\x00", 2)  // "好"
                                           : std::string();
              if (request.find("/gone.png") != std::string::npos) {
                  return netserver::ServedReply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", ""};
              }
              return netserver::ServeBody(request, body);
          }) {}

    void SetUp() override {
        AppContext& ctx = net.device.ctx;
        testing::UseMetricFont(ctx.textPainter);
        ctx.fontMetrics[0] = {14, 9, 12, 10};
        std::filesystem::create_directories(net.device.DataFolder() / "qelnet");
        DownloadWork& work = DownloadWorkFor(ctx, u"\\My Documents\\qelnet\\");
        work.client.host = net.client.host;
        work.client.network = net.client.network;
        work.client.addresses = net.client.addresses;
        work.client.serverAddress = net.client.serverAddress;
        work.client.waker = net.client.network->CreateWaker();
        work.client.started = true;
        work.setUp = true;
        ctx.screenMode = kDownloadCentre;
    }
    void TearDown() override { net.device.ctx.downloadWork.reset(); }

    DownloadWork& Work() { return *net.device.ctx.downloadWork; }

    // Runs the transfer to its end and hands every event posted to the
    // download centre; false when it did not end.
    bool Deliver(TransferState& transfer) {
        for (int i = 0; i < 4000 && transfer.phase != kPhaseIdle; ++i) RunNetworkPass(Work().client, net.now, 50);
        const bool ended = transfer.phase == kPhaseIdle;
        net.device.host.PumpPosted();
        delivered = std::move(net.events);
        net.events.clear();
        for (const UiEvent& event : delivered) OnNetworkEvent(net.device.ctx, event);
        return ended;
    }

    testing::NetRig net;
    std::vector<UiEvent> delivered;
};

TEST_F(PageFlowTest, TheHomePageIsFetchedShownAndItsLinksFollowed) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, -1));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    ASSERT_EQ(view.layout.lineCount, 3u);
    EXPECT_EQ(view.page.title, u"首页");
    ASSERT_NE(FocusedPageItem(view), nullptr);
    EXPECT_EQ(FocusedPageItem(view)->url, "/client/next.jsp");

    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kHandled);
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    EXPECT_EQ(view.page.title, u"下一页");
    EXPECT_EQ(view.previousPageLink, 0);

    // The home page's completion delivered again belongs to an earlier run.
    std::vector<UiEvent> old = delivered;
    ASSERT_TRUE(SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, 12));
    for (const UiEvent& event : old) EXPECT_EQ(OnNetworkEvent(ctx, event), kHandled);
    EXPECT_EQ(view.page.title, u"下一页");
}

TEST_F(PageFlowTest, AServerActionShowsItsReply) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, -1));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    ASSERT_EQ(MovePageFocus(view, true), 1);
    EXPECT_EQ(FocusedPageItem(view)->url, "/client/action.jsp");
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    EXPECT_EQ(view.message.text, u"操作中...");
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    EXPECT_EQ(view.message.text, u"好");
}

TEST_F(PageFlowTest, ATapActsOnFocusableLinesOnly) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, -1));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    const TextLayout& l = view.layout;
    // The centred text on line 0 is inert.
    EXPECT_EQ(TapPageItem(ctx, 10, l.top + 2, view), 0);
    EXPECT_EQ(l.cursorRow, 1);
    // The action link on line 2 is focused and run at once.
    EXPECT_EQ(TapPageItem(ctx, 10, l.top + 2 * l.lineHeight + 2, view), kRepaint);
    EXPECT_EQ(l.cursorRow, 2);
    EXPECT_EQ(view.message.text, u"操作中...");
}

TEST_F(PageFlowTest, PicturesLoadOneAtATimeAndOnesGivenUpKeepTheirPlaceholder) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/pictures.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    ASSERT_EQ(view.page.pictures.size(), 4u);
    // Each picture's events ask for the next one.
    for (int i = 0; i < 6 && Work().pageTransfer.phase != kPhaseIdle; ++i) ASSERT_TRUE(Deliver(Work().pageTransfer));
    const auto& pictures = view.page.pictures;
    EXPECT_TRUE(pictures[0].loaded);
    EXPECT_TRUE(pictures[1].failed);
    EXPECT_FALSE(pictures[1].loaded);
    EXPECT_TRUE(pictures[2].loaded);
    EXPECT_FALSE(pictures[3].loaded);  // refused: the page shows the network error
    EXPECT_EQ(view.message.text, u"网络错误!请稍候再试!");
    // Painted: the loaded pictures, the placeholders of the others.
    gfx::Surface surface(ctx.profile->screenWidth, ctx.profile->screenHeight);
    gfx::DeviceContext dc(&surface);
    ctx.handlers.paint = PaintDownloadCentre;
    PaintScreen(ctx, dc);
    const TextLayout& l = view.layout;
    EXPECT_EQ(surface.At(l.left + 1, l.top + 1), gfx::PixelFromColour(0x0000FF));
    EXPECT_EQ(surface.At(l.left + 1, l.top + 2 * l.lineHeight + 1), gfx::PixelFromColour(0xE8BC8E));
}

TEST_F(PageFlowTest, AClipIsDownloadedOnceThenPlayedAgainAndDeletedWithThePage) {
    AppContext& ctx = net.device.ctx;
    ASSERT_FALSE(ClipBytes().empty());
    ASSERT_TRUE(SendRequest(ctx, "/client/clips.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    ASSERT_EQ(view.clipLines, std::vector<int>{0});
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    EXPECT_EQ(Work().clip.state, 1);
    const auto clipFile = net.device.DataFolder() / "qelnet" / "clip0.mp3";
    EXPECT_EQ(std::filesystem::file_size(clipFile), ClipBytes().size());
    EXPECT_TRUE(ctx.courseAudio);
    const std::uint32_t generation = Work().clipTransfer.generation;
    // Pressed again: played from the start, not fetched again.
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kHandled);
    EXPECT_EQ(Work().clipTransfer.generation, generation);
    // The next page takes the clip file with it.
    ASSERT_EQ(MovePageFocus(view, true), 1);
    ActivatePageItem(ctx, kKeyEnter, view);
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    EXPECT_FALSE(std::filesystem::exists(clipFile));
    EXPECT_FALSE(ctx.courseAudio);
}

}  // namespace
}  // namespace vane
