#include "download/centre_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/little_endian.h"
#include "base/time_random.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/message_table.h"
#include "core/mode_switch.h"
#include "core/settings.h"
#include "core/startup.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_cache.h"
#include "download/page_links.h"
#include "platform/ui_event.h"
#include "tests/core/menu_labels.h"
#include "tests/core/test_device.h"
#include "tools/netserver/test_server.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using testing::TestDevice;

// The main window on the headless host; the courseware server is a port on
// 127.0.0.1 nobody listens on (the screen never needs it to answer here).
class CentreScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        testing::WriteHostFile(device.ConfigPath(), config);
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        settings.values["CoursewareServerHost"] = u"127.0.0.1:9";
        settings.values["TariffOperatorName"] = u"运营商";
        ctx().settings = &settings;
        device.host.boxes.clear();
    }
    void TearDown() override { TearDownMainWindow(ctx()); }

    AppContext& ctx() { return device.ctx; }
    DownloadWork& Work() { return *ctx().downloadWork; }
    std::filesystem::path CentreFolder() const { return device.DataFolder() / "qelnet"; }

    UiEvent Event(std::uint32_t kind, std::int64_t code, std::uint32_t stamp, std::uint32_t bytesDone = 0) {
        UiEvent event;
        event.kind = UiEventKind::NetworkEvent;
        event.a = kind;
        event.b = code;
        event.stamp = stamp;
        for (int i = 0; i < 4; ++i) event.payload.push_back(static_cast<std::uint8_t>(bytesDone >> (8 * i)));
        for (int i = 0; i < 4; ++i) event.payload.push_back(0);
        return event;
    }

    TestDevice device;
    Settings settings;
};

// The main window's side of a running network thread, for a bounded
// number of rounds: posted events are handled until done() holds.
template <typename Done>
bool PumpUntil(TestDevice& device, Done done, int rounds = 4000) {
    for (int i = 0; i < rounds; ++i) {
        device.host.PumpPosted();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The main window's side of a running network thread, event by event:
// posted events are handled as they arrive until done() holds; false when
// it still does not after the bounded number of events. For what the
// thread's own events bring about, however slowly they come.
template <typename Done>
bool HandleEventsUntil(TestDevice& device, Done done, int events = 4000) {
    for (int handled = 0; !done(); handled += device.host.PumpPosted()) {
        if (handled >= events || !device.host.WaitForPosted()) return false;
    }
    return true;
}

TEST_F(CentreScreenTest, WithoutAServerItSaysSoAndStaysHome) {
    settings.values.erase("CoursewareServerHost");
    EXPECT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchRefused);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"下载中心服务器未设置！");
}

TEST_F(CentreScreenTest, AFailingDataConnectionGoesBackHomeAndReleasesEverything) {
    device.host.network.failDataConnection = true;
    EXPECT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchRefused);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"连接网络失败！");
    ASSERT_TRUE(ctx().downloadWork);
    EXPECT_FALSE(Work().setUp);
    EXPECT_FALSE(Work().client.started);
}

TEST_F(CentreScreenTest, AWorkObjectThatCannotBeEnlargedRefusesTheMode) {
    // Whichever allocation of entering fails, the mode is refused with
    // nothing set up; one of them is the work object's enlargement.
    bool enlargementFailed = false;
    for (int failing = 1; failing <= 8 && !enlargementFailed; ++failing) {
        SCOPED_TRACE(failing);
        ctx().courseFile.reset();
        device.host.failAllocationNumber = device.host.allocations + failing;
        const int result = SwitchMode(ctx(), kDownloadCentre, 0, 0);
        device.host.failAllocationNumber = 0;
        if (result == kSwitchDone) {
            SwitchMode(ctx(), kHomeScreen, 0, 0);
            continue;
        }
        EXPECT_EQ(ctx().screenMode, kHomeScreen);
        EXPECT_TRUE(!ctx().downloadWork || !Work().setUp);
        enlargementFailed = !ctx().courseFile || ctx().courseFile->allocationSize < kDownloadCentreWorkSize;
    }
    EXPECT_TRUE(enlargementFailed);
}

TEST_F(CentreScreenTest, TheHomePageArrivesFromTheScriptedServerAndItsWordsCanBePicked) {
    qelgen::PageBuilder b;
    b.Link({0, 0, 255}, 0, 0, u"first link", "/a");
    const auto page = b.Finish();
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n";
    std::vector<std::uint8_t> reply(head.begin(), head.end());
    reply.insert(reply.end(), page.begin(), page.end());
    device.host.network.scriptedReplies = true;
    device.host.network.QueueReply(reply);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    // The skin's download sheet (title piece and indicator icons) and page icons.
    EXPECT_EQ(Work().iconStrip.width, 77);
    EXPECT_EQ(Work().iconStrip.height, 47);
    EXPECT_EQ(Work().pageIcons.width, 26 * 13);
    HandleEventsUntil(device, [&] { return Work().pageView.layout.lineCount > 0; });
    ASSERT_EQ(Work().pageView.layout.lineCount, 1u);
    EXPECT_EQ(ctx().handlers.command(ctx(), cmd::kLookUp), kRepaint);  // word pick
    EXPECT_EQ(Work().pageView.wordLine, 0);
    EXPECT_EQ(Work().pageView.wordSpans.wordCount, 2);
    EXPECT_EQ(ctx().handlers.command(ctx(), cmd::kLookUp), kRepaint);
    EXPECT_EQ(Work().pageView.wordLine, -1);
}

TEST_F(CentreScreenTest, EnteringEnlargesTheWorkObjectAndLeavingKeepsTheSettings) {
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_GE(ctx().courseFile->allocationSize, kDownloadCentreWorkSize);
    EXPECT_TRUE(Work().setUp);
    EXPECT_EQ(ctx().handlers.command(ctx(), centre_cmd::kLargeFont), kRepaint);  // large font, without a user id
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_FALSE(Work().client.started);
    const auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    ASSERT_EQ(cfg.size(), 272u);
    const auto permissions = std::filesystem::status(CentreFolder() / "qelnet.cfg").permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(cfg[0], 1);
    EXPECT_EQ(cfg[2], 1);
}

std::uint16_t MenuState(AppContext& ctx, CommandId id) {
    MenuItemStates states;
    ctx.handlers.menuItems(ctx, states);
    for (std::size_t i = 0; i < states.count; ++i)
        if (states.items[i].id == id) return states.items[i].state;
    return 0xFFFF;
}

// An interrupted download in qelnet.cfg with its data in qelnet.tmp.
void StoreInterruptedDownload(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    TaskRecord record;
    record.total = 30000;
    record.received = 9000;
    record.inProgress = true;
    record.fileName = "x.qel";
    record.urlPath = "/d/x.qel";
    std::vector<std::uint8_t> cfg(272, 0);
    cfg[0] = 1;
    const auto bytes = EncodeTaskRecord(record);
    std::copy(bytes.begin(), bytes.end(), cfg.begin() + 32);
    testing::WriteHostFile(folder / "qelnet.cfg", cfg);
    testing::WriteHostFile(folder / "qelnet.tmp", std::vector<std::uint8_t>(9000, 7));
}

TEST_F(CentreScreenTest, AnInterruptedDownloadIsLoadedOnEntryAndOutlivesTheScreen) {
    StoreInterruptedDownload(CentreFolder());
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_TRUE(Work().task);
    EXPECT_EQ(Work().task->record.received, 9000u);
    EXPECT_TRUE(std::filesystem::exists(CentreFolder() / "qelnet.tmp"));
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), command_state::kEnabled);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStartDownload), command_state::kDisabled);

    // Leaving keeps the network thread and qelnet.cfg for the task.
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_TRUE(Work().client.started);
    EXPECT_TRUE(Work().configFile);
    // Shutdown keeps the download for the next run and stops the network.
    StopDownload(ctx());
    EXPECT_FALSE(Work().task);
    EXPECT_FALSE(Work().client.started);
    EXPECT_FALSE(Work().configFile);
    const auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    const std::optional<TaskRecord> stored = DecodeTaskRecord(std::span(cfg).subspan(32));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->inProgress);
    EXPECT_EQ(stored->received, 9000u);
    EXPECT_TRUE(std::filesystem::exists(CentreFolder() / "qelnet.tmp"));
}

std::size_t CountRequests(netserver::TestServer& server, const std::string& path) {
    std::size_t count = 0;
    for (const std::string& request : server.Requests()) count += request.starts_with("GET " + path) ? 1 : 0;
    return count;
}

// Stores an interrupted download and has server send the rest of its file,
// stalling 2000 bytes on: the download is still under way whatever the test
// does meanwhile. The settings name the server.
void ServeInterruptedDownload(netserver::TestServer& server, const std::filesystem::path& folder,
                              Settings& settings) {
    StoreInterruptedDownload(folder);
    const std::uint16_t port = server.Start([](const std::string& request) {
        if (!request.starts_with("GET /d/x.qel")) return netserver::ServedReply{"HTTP/1.1 404 Not Found\r\n\r\n", ""};
        netserver::ServedReply reply = netserver::ServeBody(request, std::string(30000, 7));
        reply.stallAfter = 2000;
        return reply;
    });
    const std::string address = "127.0.0.1:" + std::to_string(port);
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());
}

// The learner goes on with an interrupted download, leaves the download
// centre and comes back while it runs: no question, no second request.
TEST_F(CentreScreenTest, AnInterruptedDownloadRunningWhenTheCentreIsEnteredAgainGoesOnUntouched) {
    netserver::TestServer server;
    ServeInterruptedDownload(server, CentreFolder(), settings);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_TRUE(HandleEventsUntil(device, [&] { return CountRequests(server, "/d/x.qel") == 1; }));
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"是否继续上次未完成的下载?");

    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    PumpUntil(device, [] { return false; }, 50);
    for (std::size_t i = 1; i < device.host.boxes.size(); ++i)
        EXPECT_NE(device.host.boxes[i].request.text, u"是否继续上次未完成的下载?");
    EXPECT_EQ(CountRequests(server, "/d/x.qel"), 1u);
    ASSERT_TRUE(Work().task);
    EXPECT_EQ(Work().task->running, kRequestDownload);
}

// The learner stops a download under way from the menu: the transfer ends,
// nothing more is asked of the server, and the record keeps the place
// reached, for going on later.
TEST_F(CentreScreenTest, StoppingADownloadFromTheMenuEndsItsTransferAndKeepsItsPlace) {
    netserver::TestServer server;
    ServeInterruptedDownload(server, CentreFolder(), settings);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    // Going on with the stored part, the download gets past it.
    ASSERT_TRUE(HandleEventsUntil(device, [&] { return Work().task && Work().task->record.received > 9000; }));

    const std::u16string stop[] = {u"下载停止"};
    ASSERT_NO_FATAL_FAILURE(testing::Choose(device.host, stop));
    EXPECT_FALSE(Work().task);
    EXPECT_NE(Work().pageView.message.text, u"下载开始,期间您可以继续浏览...");
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), command_state::kDisabled);
    const auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    const std::optional<TaskRecord> stored = DecodeTaskRecord(std::span(cfg).subspan(32));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->inProgress);
    EXPECT_GT(stored->received, 9000u);
    EXPECT_EQ(stored->received, std::filesystem::file_size(CentreFolder() / "qelnet.tmp"));
    // The stalled reply's connection is let go, and no other request follows.
    EXPECT_TRUE(PumpUntil(device, [&] { return server.OpenConnections() == 0; }));
    EXPECT_EQ(CountRequests(server, "/d/x.qel"), 1u);
    EXPECT_FALSE(Work().task);
}

// The learner leaves the download centre while the home page still
// arrives: the events already posted for it do nothing on the next screen.
TEST_F(CentreScreenTest, PageEventsQueuedWhenTheCentreIsLeftDoNothingOnTheNextScreen) {
    qelgen::PageBuilder b;
    b.Link({0, 0, 255}, 0, 0, u"first link", "/a");
    const auto pageBytes = b.Finish();
    const std::string page(pageBytes.begin(), pageBytes.end());
    netserver::TestServer server;
    const std::uint16_t port = server.Start([&](const std::string& request) {
        netserver::ServedReply reply = netserver::ServeBody(request, page);
        reply.chunk = 16;
        reply.chunkDelayMs = 2;
        reply.cutAfter = page.size() - 1;  // the page fails at its end
        return reply;
    });
    const std::string address = "127.0.0.1:" + std::to_string(port);
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());
    // The page's events are held back, unhandled, from the start until its
    // failure is posted; every other event reaches the main window.
    std::vector<UiEvent> held;
    device.host.SetEventSink([&](const UiEvent& event) {
        if (event.kind != UiEventKind::NetworkEvent || event.a != kRequestPage)
            return HandleMainWindowMessage(ctx(), event);
        held.push_back(event);
        return 0;
    });
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_TRUE(HandleEventsUntil(device, [&] {
        return std::any_of(held.begin(), held.end(), [](const UiEvent& event) { return event.b == kEventReceiveFailed; });
    }));
    EXPECT_EQ(CountRequests(server, "/client/localize.jsp"), 1u);
    device.host.boxes.clear();
    device.host.SetEventSink([this](const UiEvent& event) { return HandleMainWindowMessage(ctx(), event); });
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    ctx().repaintFlags = 0;
    for (const UiEvent& event : held) device.host.Deliver(event);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    EXPECT_EQ(ctx().repaintFlags, 0);
    EXPECT_TRUE(device.host.boxes.empty());
    EXPECT_TRUE(Work().pageView.message.text.empty());
}

// The download indicator and the status bar are drawn over and over while
// the network thread runs a clip and the background download (a check for
// the thread sanitizer: the drawing reads only what the UI owns, or asks
// under the network lock).
TEST_F(CentreScreenTest, ProgressIsDrawnWhileTheTransfersRun) {
    StoreInterruptedDownload(CentreFolder());
    qelgen::PageBuilder b;
    b.Link({0, 0, 255}, 5, kLinkClip, u"clip", "/c.mp3");
    b.DownloadStatusBar();
    const auto pageBytes = b.Finish();
    const std::string page(pageBytes.begin(), pageBytes.end());
    std::string clip(40000, '\0');
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<char>(i * 13 + i / 256);
    std::string download(30000, 7);
    netserver::TestServer server;
    const std::uint16_t port = server.Start([&](const std::string& request) {
        const std::string body = request.starts_with("GET /client/localize.jsp") ? page
                                 : request.starts_with("GET /c.mp3")              ? clip
                                 : request.starts_with("GET /d/x.qel")            ? download
                                                                                  : std::string();
        netserver::ServedReply reply = netserver::ServeBody(request, body);
        reply.chunk = 1024;
        reply.chunkDelayMs = 1;
        return reply;
    });
    const std::string address = "127.0.0.1:" + std::to_string(port);
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_TRUE(HandleEventsUntil(device, [&] { return Work().pageView.layout.lineCount > 0; }));
    ASSERT_EQ(ActivatePageItem(ctx(), kKeyEnter, Work().pageView), kRepaint);

    gfx::Surface surface(ctx().profile->screenWidth, ctx().profile->screenHeight);
    gfx::DeviceContext dc(&surface);
    // Rounds painted while a transfer was still running. The first round
    // comes before any of the network thread's events is handled, so at
    // least that one is painted during the clip however fast the thread is.
    int roundsWhileRunning = 0;
    const auto paintRound = [&] {
        const bool running = Work().task != nullptr || Work().clip.state != 1;
        for (const std::int32_t flags : {repaint::kAll, std::int32_t{0x400}, std::int32_t{8}}) {
            ctx().repaintFlags = flags;
            PaintScreen(ctx(), dc);
        }
        roundsWhileRunning += running ? 1 : 0;
    };
    paintRound();
    const bool done = HandleEventsUntil(device, [&] {
        paintRound();
        return Work().clip.state == 1 && !Work().task;
    });
    EXPECT_TRUE(done);
    EXPECT_GE(roundsWhileRunning, 1);
    const auto stored = testing::ReadHostFile(CentreFolder() / "clip0.mp3");
    EXPECT_EQ(std::string(stored.begin(), stored.end()), clip);
}

TEST_F(CentreScreenTest, WithoutAnInterruptedDownloadEnteringDropsTheTemporaryFile) {
    StoreInterruptedDownload(CentreFolder());
    auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    cfg[32 + 4] = 0;  // received 0: nothing to continue
    cfg[32 + 5] = 0;
    testing::WriteHostFile(CentreFolder() / "qelnet.cfg", cfg);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_FALSE(Work().task);
    EXPECT_FALSE(std::filesystem::exists(CentreFolder() / "qelnet.tmp"));
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), command_state::kDisabled);
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_FALSE(Work().client.started);
}

TEST_F(CentreScreenTest, StaleAndForeignEventsAreDropped) {
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    TransferState& page = Work().pageTransfer;
    page.kind = kRequestAction;
    page.generation = 7;
    const char16_t reply[] = u"好";
    std::memcpy(page.buffer.data(), reply, 2);
    // A reply of an earlier run: nothing happens.
    ctx().repaintFlags = 0;
    EXPECT_EQ(OnNetworkEvent(ctx(), Event(kRequestAction, kEventComplete, 6, 2)), kHandled);
    EXPECT_TRUE(Work().pageView.message.text.empty() ||
                Work().pageView.message.text != u"好");
    // The current one is shown.
    EXPECT_EQ(OnNetworkEvent(ctx(), Event(kRequestAction, kEventComplete, 7, 2)), kRepaint);
    EXPECT_EQ(Work().pageView.message.text, u"好");
}

TEST_F(CentreScreenTest, AnActionReplyOfOddLengthFails) {
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    TransferState& page = Work().pageTransfer;
    page.buffer.fill('a');
    for (std::uint32_t length : {3u, 0u, 2048u}) {
        Work().pageView.message = PageMessage{};
        page.kind = kRequestAction;
        page.generation = 3;
        OnNetworkEvent(ctx(), Event(kRequestAction, kEventComplete, 3, length));
        EXPECT_EQ(Work().pageView.message.text, u"操作失败！") << length;
    }
}

TEST_F(CentreScreenTest, EventsOutsideTheDownloadCentreTouchNothing) {
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    Work().pageTransfer.kind = kRequestPage;
    Work().pageTransfer.generation = 2;
    EXPECT_EQ(OnNetworkEvent(ctx(), Event(kRequestPage, kEventComplete, 2, 10)), kHandled);
    EXPECT_EQ(OnNetworkEvent(ctx(), Event(kRequestPage, kEventRunning, 0)), kHandled);
    EXPECT_FALSE(Work().statusBarShown);
    EXPECT_TRUE(device.host.boxes.empty());
}

TEST_F(CentreScreenTest, TheBackSoftKeyFollowsThePreviousPageLink) {
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    const auto* bar = device.host.TopBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->layout.left.command, cmd::kMainScreen);
    Work().pageView.previousPageLink = 0;
    SetBackSoftKey(ctx());
    EXPECT_EQ(bar->layout.left.label, u"上一页");
    EXPECT_EQ(bar->layout.left.command, 32826u);
    Work().pageView.previousPageLink = -1;
    SetBackSoftKey(ctx());
    EXPECT_EQ(bar->layout.left.label, u"主界面");
    EXPECT_EQ(bar->layout.left.command, cmd::kMainScreen);
}

// qelnet.cfg of an earlier visit that left at exitMinutes with user id
// "u42" and the page of cache slot `shown` on show, cached in its file.
void WriteEarlierVisit(const std::filesystem::path& folder, std::uint32_t exitMinutes, std::uint8_t shown = 0) {
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> cfg(272, 0);
    cfg[0] = 1;
    cfg[1] = shown;
    for (int i = 0; i < 4; ++i) cfg[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(exitMinutes >> (8 * i));
    cfg[8] = 'u';
    cfg[9] = '4';
    cfg[10] = '2';
    testing::WriteHostFile(folder / "qelnet.cfg", cfg);
    PageFileHeader header;
    header.pageTotal = header.pageReceived = 8;
    PageCacheSlot slot;
    const std::string url = "/client/localize.jsp";
    std::copy(url.begin(), url.end(), slot.url.begin());
    slot.urlLength = static_cast<std::uint8_t>(url.size());
    const auto head = EncodePageFileHeader(header);
    const auto slotBytes = EncodePageCacheSlot(slot);
    std::vector<std::uint8_t> page(head.begin(), head.end());
    page.insert(page.end(), slotBytes.begin(), slotBytes.end());
    page.resize(page.size() + 8, '$');
    testing::WriteHostFile(folder / ("t." + std::to_string(shown)), page);
}

TEST_F(CentreScreenTest, TheCacheIsReusedWithin720MinutesOfTheLastVisit) {
    for (const auto& [minutes, reused] : {std::pair{719u, true}, std::pair{721u, false}}) {
        const std::uint32_t now = MinutesSince1601(device.host.SystemClock());
        WriteEarlierVisit(CentreFolder(), now - minutes);
        ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone) << minutes;
        EXPECT_EQ(Work().userId, "u42");
        EXPECT_EQ(Work().cache.slots[0].urlLength != 0, reused) << minutes;
        ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    }
}

// The last visit's page sat in the cache slot of the parameter, the first,
// one between or the last.
class LastPageTest : public CentreScreenTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(LastPageTest, TheNextVisitShowsTheLastPageInTheLastFontSize) {
    const std::uint8_t shown = GetParam();
    WriteEarlierVisit(CentreFolder(), MinutesSince1601(device.host.SystemClock()) - 10, shown);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_EQ(Work().cache.currentSlot, shown);
    EXPECT_EQ(ctx().handlers.command(ctx(), 42000), kRepaint);  // large font
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    const auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    EXPECT_EQ(cfg[1], shown);
    EXPECT_EQ(cfg[2], 1);

    ctx().downloadWork.reset();  // the next run knows only the files
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_EQ(Work().cache.currentSlot, shown);
    EXPECT_TRUE(Work().largeFont);
}

constexpr std::uint8_t kShownSlots[] = {0, 4, kPageCacheSlots - 1};

INSTANTIATE_TEST_SUITE_P(Slots, LastPageTest, ::testing::ValuesIn(kShownSlots),
                         [](const auto& info) {
                             return info.param == kPageCacheSlots - 1 ? std::string("LastSlot")
                                                                      : "Slot" + std::to_string(info.param);
                         });

// Entering with a download record in qelnet.cfg: only one with part of
// its file received is continued; one with every byte is finished.
struct StoredRecordCase {
    const char* name;
    std::uint32_t received;
    bool continued;
};

class StoredRecordTest : public CentreScreenTest, public ::testing::WithParamInterface<StoredRecordCase> {};

TEST_P(StoredRecordTest, OnlyAPartReceivedIsContinued) {
    const StoredRecordCase& c = GetParam();
    StoreInterruptedDownload(CentreFolder());
    auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    StoreLe32(cfg, 32 + 4, c.received);
    testing::WriteHostFile(CentreFolder() / "qelnet.cfg", cfg);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_EQ(Work().task != nullptr, c.continued);
    OnNetworkEvent(ctx(), Event(0, kEventRunning, 0));
    const bool asked = std::any_of(device.host.boxes.begin(), device.host.boxes.end(), [](const auto& box) {
        return box.request.text == u"是否继续上次未完成的下载?";
    });
    EXPECT_EQ(asked, c.continued);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), c.continued ? command_state::kEnabled : command_state::kDisabled);
}

INSTANTIATE_TEST_SUITE_P(Records, StoredRecordTest,
                         ::testing::Values(StoredRecordCase{"PartReceived", 29999, true},
                                           StoredRecordCase{"EveryByteReceived", 30000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CentreScreenTest, StartingADownloadIsOfferedOnlyWhileNoneRuns) {
    WriteEarlierVisit(CentreFolder(), 0);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    ASSERT_EQ(Work().userId, "u42");
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStartDownload), command_state::kEnabled);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), command_state::kDisabled);

    EXPECT_EQ(ctx().handlers.command(ctx(), centre_cmd::kStartDownload), kRepaint);
    ASSERT_TRUE(Work().task);
    EXPECT_NE(Work().task->running, kRequestFree);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStartDownload), command_state::kDisabled);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStopDownload), command_state::kEnabled);

    ctx().handlers.command(ctx(), centre_cmd::kStopDownload);
    EXPECT_FALSE(Work().task);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStartDownload), command_state::kEnabled);
}

TEST_F(CentreScreenTest, WithoutAUserIdNothingOfTheLastVisitIsReusedOrKept) {
    const std::uint32_t left = MinutesSince1601(device.host.SystemClock()) - 10;
    WriteEarlierVisit(CentreFolder(), left);
    auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    std::fill(cfg.begin() + 8, cfg.begin() + 32, 0);
    testing::WriteHostFile(CentreFolder() / "qelnet.cfg", cfg);

    // A server that answers every request with an empty page and keeps
    // what it was asked, so the request is checked where it arrived rather
    // than in a transfer state the network thread may already have moved on.
    netserver::TestServer server;
    const std::uint16_t port =
        server.Start([](const std::string& request) { return netserver::ServeBody(request, std::string()); });
    const std::string address = "127.0.0.1:" + std::to_string(port);
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());

    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    EXPECT_TRUE(Work().userId.empty());
    EXPECT_EQ(Work().cache.slots[0].urlLength, 0);  // the cache of a recent visit is not reused
    EXPECT_EQ(Work().cache.currentSlot, kNoSlot);
    EXPECT_EQ(MenuState(ctx(), centre_cmd::kStartDownload), command_state::kDisabled);
    // The home page is asked for all the same.
    EXPECT_TRUE(HandleEventsUntil(device, [&] { return CountRequests(server, "/client/localize.jsp") == 1; }));

    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    const auto kept = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
    EXPECT_EQ(ReadLe32(kept.data() + 4), left);
    EXPECT_EQ(kept[8], 0);
}

TEST_F(CentreScreenTest, TheTariffNoticeIsShownOnce) {
    settings.values["TariffServiceNumber"] = u"10000";
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    OnNetworkEvent(ctx(), Event(0, kEventRunning, 0));
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_NE(device.host.boxes[0].request.text.find(u"运营商"), std::u16string::npos);
    EXPECT_NE(device.host.boxes[0].request.text.find(u"10000"), std::u16string::npos);
    ASSERT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_EQ(testing::ReadHostFile(CentreFolder() / "qelnet.cfg")[3], 123);
    ASSERT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
    OnNetworkEvent(ctx(), Event(0, kEventRunning, 0));
    EXPECT_EQ(device.host.boxes.size(), 1u);
}

// The tariff settings left out of the settings file, or given empty, read
// as not configured in the notice: the sentence has no holes.
TEST_F(CentreScreenTest, TheTariffNoticeSaysWhatIsNotConfigured) {
    // The notice shown on entering the download centre for the first time.
    const auto noticeOnEntering = [&] {
        device.host.boxes.clear();
        auto cfg = testing::ReadHostFile(CentreFolder() / "qelnet.cfg");
        if (cfg.size() > 3) cfg[3] = 0;  // the notice is not marked as shown
        if (!cfg.empty()) testing::WriteHostFile(CentreFolder() / "qelnet.cfg", cfg);
        EXPECT_EQ(SwitchMode(ctx(), kDownloadCentre, 0, 0), kSwitchDone);
        EXPECT_TRUE(HandleEventsUntil(device, [&] { return !device.host.boxes.empty(); }));
        const std::u16string text = device.host.boxes.empty() ? u"" : device.host.boxes[0].request.text;
        EXPECT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
        return text;
    };
    const std::u16string marked(kNotConfigured);
    settings.values["TariffOperatorName"] = marked;
    settings.values["TariffServiceNumber"] = marked;
    const std::u16string filled = noticeOnEntering();
    ASSERT_TRUE(filled.starts_with(u"资费说明："));

    settings.values.erase("TariffOperatorName");
    settings.values.erase("TariffServiceNumber");
    EXPECT_EQ(noticeOnEntering(), filled) << "missing";
    settings.values["TariffOperatorName"] = u"";
    settings.values["TariffServiceNumber"] = u"";
    EXPECT_EQ(noticeOnEntering(), filled) << "empty";
}

struct UrlCase {
    const char* name;
    std::string base;
    std::uint32_t coursewareId;
    std::optional<std::string> expected;
};

class PageUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(PageUrlTest, IsBuiltWithinItsBuffer) {
    TestDevice device;
    device.ctx.coursewareId = GetParam().coursewareId;
    EXPECT_EQ(BuildPageUrl(device.ctx, GetParam().base), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, PageUrlTest,
    ::testing::Values(
        UrlCase{"PlainBase", "http://c.example/home.jsp", 0, "http://c.example/home.jsp?clientid=602&ver=2500"},
        UrlCase{"BaseWithAQuery", "http://c.example/p.jsp?a=1", 0, "http://c.example/p.jsp?a=1&clientid=602&ver=2500"},
        UrlCase{"GroupPage", "http://c.example/group/visit.jsp", 42,
                "http://c.example/group/visit.jsp?clientid=602&ver=2500&lid=42"},
        UrlCase{"GroupPageWithoutCourseware", "http://c.example/group/visit.jsp", 0, std::nullopt},
        UrlCase{"TooLong", "http://c.example/" + std::string(180, 'x'), 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// An outside page's address reaches the browser byte for byte: each byte is
// the character of its own code, never one widened with its sign.
TEST(OutsidePageLink, EachByteReachesTheBrowserAsItsOwnCode) {
    struct Case {
        const char* name;
        std::string link;
        std::vector<std::vector<std::string>> launches;
        std::u16string refusal;  // the box shown, if any
    };
    const Case cases[] = {
        {"bytes above 0x7F", "http://c.example/\xC2\xA9.jsp",
         {{"xdg-open", "http://c.example/\u00C2\u00A9.jsp?clientid=602&ver=2500"}}, u""},
        {"a byte that is a control character", "http://c.example/a\x85" "b.jsp", {}, u"网页地址无效！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice device;
        OpenPageInBrowser(device.ctx, c.link);
        EXPECT_EQ(device.host.launches, c.launches);
        std::vector<std::u16string> boxes;
        for (const auto& box : device.host.boxes) boxes.push_back(box.request.text);
        EXPECT_EQ(boxes, c.refusal.empty() ? std::vector<std::u16string>{}
                                           : std::vector<std::u16string>{c.refusal});
    }
}

}  // namespace
}  // namespace vane
