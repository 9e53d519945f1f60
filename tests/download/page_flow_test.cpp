// The download centre's pages end to end on loopback: requested, fetched
// from our server into the page cache, shown, and acted on.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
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

using testing::AsText;

std::string HomePage() {
    PageBuilder b;
    b.Title(u"首页");
    b.CentredText({0, 0, 0}, u"centre");
    b.Link({0, 0, 255}, 0, 0, u"next", "/client/next.jsp");
    b.Link({0, 0, 255}, 0, 8, u"action", "/client/action.jsp");
    return AsText(b.Finish());
}

// Its link leads back to the home page's path. The download-manager request is served this page
// too.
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
    // Reads the whole audio fixture. A missing file gives an empty string, which the first clip
    // test asserts against.
    std::ifstream in(std::string(VANE_AUDIO_FIXTURES) + "/tones-8k-mono-8k.mp3", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 4×4 opaque picture that decodes, served for /ok.png.
std::string RedSquare() {
    return AsText(fixtures::EncodePngRgba(4, 4, std::vector<fixtures::Rgba>(16, fixtures::Rgba{255, 0, 0, 255})));
}

// A picture of distinct bytes, some thousand of them.
std::string NoisyPicture(std::uint32_t seed) {
    // Seeded, so each seed gives the same bytes on every run while seeds 1 and 2 differ. The tests
    // can then tell which picture lies where in a cache file. The random pixels keep the PNG
    // large, over the 3000 bytes the resume test asserts.
    std::mt19937 random(seed);
    std::vector<fixtures::Rgba> pixels(48 * 48);
    for (fixtures::Rgba& pixel : pixels)
        pixel = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 static_cast<std::uint8_t>(random()), 255};
    return AsText(fixtures::EncodePngRgba(48, 48, pixels));
}

// Two pictures in order; the tests check that their bytes follow the page in that same order.
std::string TwoPicturesPage() {
    PageBuilder b;
    b.Picture(0, 4, 20, "/noisy1.png");
    b.Picture(0, 4, 20, "/noisy2.png");
    return AsText(b.Finish());
}

// Pictures that load, fail to decode, and are refused, each two lines high.
std::string PicturesPage() {
    // /ok.png is used twice. /bad.png is served text that cannot decode, and /gone.png is answered
    // with a 404.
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
    // The handler picks a body by substring, and the first match wins. Requests that match nothing
    // get an empty body.
    PageFlowTest()
        : net([this](const std::string& request) {
              const std::string body = request.find("/client/localize.jsp") != std::string::npos ? HomePage()
                                       : request.find("/client/next.jsp") != std::string::npos   ? NextPage()
                                       : request.find("/client/pictures.jsp") != std::string::npos ? PicturesPage()
                                       : request.find("/ok.png") != std::string::npos              ? RedSquare()
                                       : request.find("/bad.png") != std::string::npos ? std::string("not a picture")
                                       : request.find("/client/clips.jsp") != std::string::npos ? ClipsPage()
                                       : request.find("/c.mp3") != std::string::npos ? ClipBytes()
                                       : request.find("/client/two.jsp") != std::string::npos ? TwoPicturesPage()
                                       : request.find("/noisy1.png") != std::string::npos ? NoisyPicture(1)
                                       : request.find("/noisy2.png") != std::string::npos ? NoisyPicture(2)
                                       : request.find("/client/downmag.jsp") != std::string::npos ? NextPage()
                                       : request.find("/client/action.jsp") != std::string::npos
                                           ? std::string("\x7D\x59\x00\x00", 2)  // "好"
                                           : std::string();
              // Answered before ServeBody with an empty 404, so this picture is refused rather
              // than failing to decode.
              if (request.find("/gone.png") != std::string::npos) {
                  return netserver::ServedReply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", ""};
              }
              netserver::ServedReply reply = netserver::ServeBody(request, body);
              if (request.find("/c.mp3") != std::string::npos) {
                  // exchange puts kNoLimit back, so only the next clip reply is cut and every
                  // later one arrives whole.
                  reply.cutAfter = clipCut.exchange(netserver::kNoLimit);
                  // A length far beyond the body, for a fresh request.
                  if (clipOverstatesLength && !netserver::RequestedRangeStart(request))
                      reply.header.insert(reply.header.find("Content-Length: ") + 16, "9");
              }
              return reply;
          }) {}

    // Hands the rig's loopback client to the centre's DownloadWork, so its transfers reach this
    // fixture's server. The qelnet folder is created first because cache and clip files are
    // written there.
    void SetUp() override {
        AppContext& ctx = net.device.ctx;
        testing::UseMetricFont(ctx.textPainter);
        ctx.fontMetrics[0] = {14, 9, 12, 10};
        std::filesystem::create_directories(net.device.DataFolder() / "qelnet");
        // This device folder is the one HostPath reads on the host, so tests can inspect t.N and
        // clip0.mp3 directly.
        DownloadWork& work = DownloadWorkFor(ctx, u"\\My Documents\\qelnet\\");
        work.client.host = net.client.host;
        work.client.network = net.client.network;
        work.client.addresses = net.client.addresses;
        work.client.serverAddress = net.client.serverAddress;
        // The centre's client gets its own waker from the shared network rather than reusing the
        // rig's.
        work.client.waker = net.client.network->CreateWaker();
        work.client.started = true;
        work.setUp = true;
        ctx.screenMode = kDownloadCentre;
    }
    // Drops the DownloadWork at the end of each test.
    void TearDown() override { net.device.ctx.downloadWork.reset(); }

    DownloadWork& Work() { return *net.device.ctx.downloadWork; }
    std::filesystem::path HostPath(const std::string& name) { return net.device.DataFolder() / "qelnet" / name; }
    // Matches only request lines beginning "GET " plus the path, so one resource's fetches can be
    // counted.
    std::vector<std::string> RequestsFor(const std::string& path) {
        std::vector<std::string> found;
        for (const std::string& request : net.server.Requests())
            if (request.starts_with("GET " + path)) found.push_back(request);
        return found;
    }

    // Runs the transfer to its end and hands every event posted to the
    // download centre; false when it did not end.
    bool Deliver(TransferState& transfer) {
        // Bounded at 4000 passes, so a stalled transfer ends the loop and the call returns false
        // instead of hanging.
        for (int i = 0; i < 4000 && transfer.phase != kPhaseIdle; ++i)
            testing::PassAt(Work().client, net.now, 50);
        const bool ended = transfer.phase == kPhaseIdle;
        // Posted work is pumped before the events are taken, so that whatever it posts is
        // included.
        net.device.host.PumpPosted();
        // Kept after delivery so a test can hand the same events over again.
        delivered = std::move(net.events);
        net.events.clear();
        for (const UiEvent& event : delivered) OnNetworkEvent(net.device.ctx, event);
        return ended;
    }

    // Set by the test and exchanged inside the server handler.
    std::atomic<std::size_t> clipCut = netserver::kNoLimit;  // body bytes the next clip reply sends
    std::atomic<bool> clipOverstatesLength = false;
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
    // After following the next link, previousPageLink is expected to be 0.
    EXPECT_EQ(view.previousPageLink, 0);

    // The home page's completion delivered again belongs to an earlier run.
    std::vector<UiEvent> old = delivered;
    // A new request starts a new run, so the replayed events are handled but change nothing.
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
    // kRepaint: the waiting text is shown while the action's reply is fetched.
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    EXPECT_EQ(view.message.text, u"操作中...");
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    EXPECT_EQ(view.message.text, u"好");
}

TEST_F(PageFlowTest, TheDownloadManagerPageIsFetchedIntoTheCacheAndShown) {
    AppContext& ctx = net.device.ctx;
    // An action on a .qel path becomes a page request for downmag.jsp. The query carries
    // "&action=preurl&url=" followed by that path.
    ASSERT_TRUE(SendRequest(ctx, "/files/a.qel", {}, kRequestAction, 1));
    EXPECT_EQ(Work().pageTransfer.kind, kRequestPage);
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    ASSERT_EQ(RequestsFor("/client/downmag.jsp").size(), 1u);
    EXPECT_NE(RequestsFor("/client/downmag.jsp")[0].find("&action=preurl&url=/files/a.qel"), std::string::npos);
    EXPECT_EQ(Work().pageView.page.title, u"下一页");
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
    // State 1 follows a whole file; a cut reply leaves 0, as the next test shows.
    EXPECT_EQ(Work().clip.state, 1);
    const auto clipFile = net.device.DataFolder() / "qelnet" / "clip0.mp3";
    EXPECT_EQ(std::filesystem::file_size(clipFile), ClipBytes().size());
    EXPECT_TRUE(ctx.courseAudio);
    EXPECT_TRUE(view.message.text.empty());  // the waiting text went with the transfer
    // If the generation is unchanged on the next press, no new clip transfer was started.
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

// The learner presses a clip link, the reply is cut; pressed again, the
// link goes on from what is stored, and the clip ends whole and plays.
TEST_F(PageFlowTest, ACutClipResumesFromItsLinkToAWholeFile) {
    AppContext& ctx = net.device.ctx;
    const std::string clip = ClipBytes();
    ASSERT_GT(clip.size(), 2000u);
    ASSERT_TRUE(SendRequest(ctx, "/client/clips.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    // The first clip reply sends only 1500 body bytes.
    clipCut = 1500;
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    EXPECT_EQ(view.message.text, kClipWaitText);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    EXPECT_EQ(Work().clip.state, 0);
    EXPECT_EQ(view.message.text, u"网络错误!请稍候再试!");

    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    const std::vector<std::string> gets = RequestsFor("/c.mp3");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].find("Range:"), std::string::npos);
    // The resume starts 256 bytes before what was stored: 1500 − 256 = 1244.
    EXPECT_NE(gets[1].find("\r\nRange:bytes=1244-\r\n"), std::string::npos);
    EXPECT_EQ(AsText(testing::ReadHostFile(HostPath("clip0.mp3"))), clip);
    EXPECT_EQ(Work().clip.state, 1);
    EXPECT_TRUE(ctx.courseAudio);
    EXPECT_TRUE(view.message.text.empty());
}

// A reply that announced more than it sent: the next press resumes and
// takes the clip's total from the range, so the clip can still finish.
TEST_F(PageFlowTest, AClipWhoseReplyFellShortOfItsLengthFinishesOnTheNextPress) {
    AppContext& ctx = net.device.ctx;
    const std::string clip = ClipBytes();
    ASSERT_TRUE(SendRequest(ctx, "/client/clips.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    PageView& view = Work().pageView;
    // The first reply announces more than it sends, so it ends short and the state stays 0.
    clipOverstatesLength = true;
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    EXPECT_EQ(Work().clip.state, 0);
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, view), kRepaint);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    const std::vector<std::string> requests = RequestsFor("/c.mp3");
    ASSERT_EQ(requests.size(), 2u);
    // The whole clip arrived on the first try, yet the resume again backs off 256 bytes from what
    // is stored.
    EXPECT_NE(requests[1].find("Range:bytes=" + std::to_string(clip.size() - 256) + "-"), std::string::npos);
    EXPECT_EQ(Work().clip.state, 1);
    EXPECT_EQ(AsText(testing::ReadHostFile(HostPath("clip0.mp3"))), clip);
}

TEST_F(PageFlowTest, AFreshClipOverAnOlderLongerFileLeavesNoTail) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/clips.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    // A stale file 5000 bytes longer than the clip. The end check shows that a fresh download
    // leaves no trailing 0xEE bytes.
    testing::WriteHostFile(HostPath("clip0.mp3"), std::vector<std::uint8_t>(ClipBytes().size() + 5000, 0xEE));
    EXPECT_EQ(ActivatePageItem(ctx, kKeyEnter, Work().pageView), kRepaint);
    ASSERT_TRUE(Deliver(Work().clipTransfer));
    EXPECT_EQ(AsText(testing::ReadHostFile(HostPath("clip0.mp3"))), ClipBytes());
}

// Two pictures of the page lie one behind the other in its cache file;
// the second is never asked for before the first's size is known.
TEST_F(PageFlowTest, PicturesGoOneBehindTheOtherAndNeverOverEachOther) {
    AppContext& ctx = net.device.ctx;
    ASSERT_TRUE(SendRequest(ctx, "/client/two.jsp", {}, kRequestPage, 0));
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    ASSERT_EQ(Work().pageView.page.pictures.size(), 2u);
    // The first picture is on its way; the second has no place yet.
    EXPECT_FALSE(SendRequest(ctx, "/noisy2.png", {}, kRequestPicture, 1));
    EXPECT_NE(Work().pageTransfer.phase, kPhaseIdle);
    for (int i = 0; i < 4 && Work().pageTransfer.phase != kPhaseIdle; ++i) ASSERT_TRUE(Deliver(Work().pageTransfer));
    EXPECT_EQ(RequestsFor("/noisy2.png").size(), 1u);
    const auto& pictures = Work().pageView.page.pictures;
    EXPECT_TRUE(pictures[0].loaded);
    EXPECT_TRUE(pictures[1].loaded);
    const PageFileHeader& header = Work().cache.displayedHeader;
    const std::string file =
        AsText(testing::ReadHostFile(HostPath("t." + std::to_string(Work().cache.currentSlot))));
    // Pictures start after the 184-byte header and the page bytes received, each directly behind
    // the one before.
    const std::size_t first = 184 + header.pageReceived;
    EXPECT_EQ(file.substr(first, header.pictures[0].total), NoisyPicture(1));
    EXPECT_EQ(file.substr(first + header.pictures[0].total), NoisyPicture(2));
}

// A cache file holding the first part of a picture: the rest is fetched
// with a range and lands behind the part kept.
TEST_F(PageFlowTest, AStoredPartOfAPictureIsKeptAndTheRestFetched) {
    AppContext& ctx = net.device.ctx;
    const std::string page = TwoPicturesPage();
    const std::string picture = NoisyPicture(1);
    ASSERT_GT(picture.size(), 3000u);
    // The header claims the whole page plus 3000 of the picture's bytes. The file is the header
    // padded to 184 bytes, then the page, then that part of the picture.
    PageFileHeader header;
    header.pageTotal = header.pageReceived = static_cast<std::uint32_t>(page.size());
    header.pictures[0] = {static_cast<std::uint32_t>(picture.size()), 3000};
    const auto head = EncodePageFileHeader(header);
    std::string file(head.begin(), head.end());
    file.resize(184);
    file += page + picture.substr(0, 3000);
    testing::WriteHostFile(HostPath("t.0"), std::vector<std::uint8_t>(file.begin(), file.end()));
    PageCache& cache = Work().cache;
    // Sets up the cache as if slot 0 were on screen, so that LoadPage carries on from the stored
    // part.
    cache.displayedFile = ctx.host->Files().Open(u"\\My Documents\\qelnet\\t.0", OpenMode::ReadWriteExisting);
    ASSERT_TRUE(cache.displayedFile);
    cache.displayedHeader = header;
    cache.currentSlot = 0;
    LoadPage(ctx);
    ASSERT_TRUE(Deliver(Work().pageTransfer));
    const std::vector<std::string> gets = RequestsFor("/noisy1.png");
    ASSERT_EQ(gets.size(), 1u);
    // Again 256 bytes before what is stored: 3000 − 256 = 2744.
    EXPECT_NE(gets[0].find("Range:bytes=2744-"), std::string::npos);
    const std::string stored = AsText(testing::ReadHostFile(HostPath("t.0")));
    // The whole picture now lies directly behind the page, with the overlap rewritten to the same
    // bytes.
    EXPECT_EQ(stored.substr(184 + page.size(), picture.size()), picture);
    EXPECT_TRUE(Work().pageView.page.pictures[0].loaded);
}

}  // namespace
}  // namespace vane
