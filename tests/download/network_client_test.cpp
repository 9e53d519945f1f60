/*
 * Drives NetworkClient through NetRig, whose passes run the network thread's loop at a made-up
 * time against a local test server. The tests check what the server received and which event codes
 * the client posted. Cases cover the exact request bytes and replies that end normally, early,
 * oversized or refused. They also cover a notice page answered once, timeouts measured from each
 * transfer's own last activity, connect retries and server addresses read from the settings. The
 * last tests start and stop the real thread instead of single passes.
 */
#include "download/network_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/settings.h"
#include "tests/download/net_rig.h"

namespace vane {
namespace {

using testing::NetRig;
using testing::Text;
using netserver::ServedReply;

// A responder that serves the same body to every request through ServeBody.
netserver::Responder Fixed(std::string body) {
    return [body](const std::string& request) { return netserver::ServeBody(request, body); };
}

struct RequestCase {
    const char* name;
    bool gateway;
    std::uint32_t bytesDone;
    std::string expected;  // with PORT for the server's port
};

class RequestBytesTest : public ::testing::TestWithParam<RequestCase> {};

// The gateway case sends the gateway as Host and the server as X-Online-Host, while the direct
// case names the server in both. With bytesDone 744 the request carries Range:bytes=744-, so the
// server sends the rest from there.
TEST_P(RequestBytesTest, TheServerSeesTheDesignedRequest) {
    const RequestCase& c = GetParam();
    NetRig rig(Fixed(std::string(5000, 'x')), c.gateway);
    TransferState transfer;
    transfer.bytesDone = c.bytesDone;
    transfer.total = c.bytesDone == 0 ? 0 : 5000;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/client/action.jsp?userid=7"));
    rig.RunUntilClosed(transfer);
    std::string expected = c.expected;
    // The server's port is only known once it starts, so each PORT mark is replaced here.
    for (std::size_t at; (at = expected.find("PORT")) != std::string::npos;)
        expected.replace(at, 4, std::to_string(rig.port));
    ASSERT_EQ(rig.server.Requests().size(), 1u);
    EXPECT_EQ(rig.server.Requests()[0], expected);
}

const RequestCase kRequestCases[] = {
    {"Gateway", true, 0,
     "GET /client/action.jsp?userid=7 HTTP/1.1\r\nAccept: */*\r\nHost:127.0.0.1:PORT\r\n"
     "X-Online-Host:courses.example:8080\r\nUser-Agent: Profile/MIDP2.0 Configuration/CLDC1.0\r\n"
     "Connection: close\r\n\r\n"},
    {"DirectWithRange", false, 744,
     "GET /client/action.jsp?userid=7 HTTP/1.1\r\nAccept: */*\r\nHost:127.0.0.1:PORT\r\n"
     "X-Online-Host:127.0.0.1:PORT\r\nUser-Agent: Profile/MIDP2.0 Configuration/CLDC1.0\r\n"
     "Range:bytes=744-\r\nConnection: close\r\n\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Requests, RequestBytesTest, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 1500-byte body comes in five chunks of 300. Between ConnectStarted and Complete only
// Connected or BlockStored may appear, and the whole body must land in the buffer.
TEST(NetworkClientTest, AKeptReplyArrivesWholeWithEventsInOrder) {
    const std::string body(1500, 'r');
    NetRig rig([&](const std::string& request) {
        ServedReply reply = netserver::ServeBody(request, body);
        reply.chunk = 300;
        reply.chunkDelayMs = 2;
        return reply;
    });
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    ASSERT_TRUE(rig.RunUntilClosed(transfer));
    const std::vector<int> codes = rig.Codes(transfer);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.front(), kEventConnectStarted);
    EXPECT_EQ(codes.back(), kEventComplete);
    for (std::size_t i = 1; i + 1 < codes.size(); ++i)
        EXPECT_TRUE(codes[i] == kEventConnected || codes[i] == kEventBlockStored) << codes[i];
    EXPECT_EQ(transfer.bytesDone, body.size());
    EXPECT_EQ(Text(transfer, body.size()), body);
}

struct EndingCase {
    const char* name;
    std::function<ServedReply(const std::string&)> responder;
    int code;
    std::uint32_t bytesDone;
};

class TransferEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TransferEndingTest, EndsWithItsCode) {
    const EndingCase& c = GetParam();
    NetRig rig(c.responder);
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    ASSERT_TRUE(rig.RunUntilClosed(transfer));
    ASSERT_FALSE(rig.Codes(transfer).empty());
    EXPECT_EQ(rig.Codes(transfer).back(), c.code);
    EXPECT_EQ(transfer.bytesDone, c.bytesDone);
}

ServedReply Raw(std::string header, std::string body = {}) {
    ServedReply reply;
    reply.header = std::move(header);
    reply.body = std::move(body);
    return reply;
}

// Content-Length caps the body, keeping 5 of 10 bytes. A body shorter than its length fails with
// the 5 bytes received, and a 3000-byte header fails before any body. A 2047-byte reply is refused
// as too long to keep. A redirect, a wml notice served every time, and bytes with no status line
// are refused.
const EndingCase kEndings[] = {
    {"LongerBodyIsClamped", [](const std::string&) {
         return Raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", "HELLOEXTRA");
     }, kEventComplete, 5},
    {"EarlyEndIsNeverComplete", [](const std::string&) {
         return Raw("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n", "HELLO");
     }, kEventReceiveFailed, 5},
    {"OversizedHeader", [](const std::string&) {
         return Raw("HTTP/1.1 200 OK\r\nX: " + std::string(3000, 'h') + "\r\nContent-Length: 5\r\n\r\n", "HELLO");
     }, kEventReceiveFailed, 0},
    {"ReplyTooLongToKeep", [](const std::string&) {
         return Raw("HTTP/1.1 200 OK\r\nContent-Length: 2047\r\n\r\n", std::string(2047, 'k'));
     }, kEventRefused, 0},
    {"Redirect", [](const std::string&) {
         return Raw("HTTP/1.1 302 Found\r\nLocation: /a\r\nContent-Length: 0\r\n\r\n");
     }, kEventRefused, 0},
    {"NoticePageTwice", [](const std::string&) {
         return Raw("HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nContent-Length: 4\r\n\r\n", "wml!");
     }, kEventRefused, 0},
    {"Garbage", [](const std::string&) { return Raw(std::string("\x00\xff garbage\r\n\r\n", 14)); },
     kEventRefused, 0},
};
INSTANTIATE_TEST_SUITE_P(Endings, TransferEndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The first reply is a wml notice page. The client sends the identical request again and the
// second reply completes, so the server logs two equal requests.
TEST(NetworkClientTest, ANoticePageIsAnsweredOnceOnAFreshConnection) {
    std::atomic<int> served = 0;
    NetRig rig([&](const std::string& request) {
        if (served++ == 0)
            return Raw("HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nContent-Length: 4\r\n\r\n", "wml!");
        return netserver::ServeBody(request, "REAL");
    });
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    ASSERT_TRUE(rig.RunUntilClosed(transfer));
    EXPECT_EQ(rig.Codes(transfer).back(), kEventComplete);
    EXPECT_EQ(Text(transfer, 4), "REAL");
    const std::vector<std::string> requests = rig.server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], requests[1]);
}

// Body bytes a stalled reply sends before it stalls.
constexpr std::uint32_t kBytesBeforeStall = 10;

// Sends 10 of the 100 body bytes and then stops sending.
ServedReply Stalled(const std::string& request) {
    ServedReply reply = netserver::ServeBody(request, std::string(100, 's'));
    reply.stallAfter = kBytesBeforeStall;
    return reply;
}

// Drives a stalled transfer until every body byte sent before the stall has
// arrived, which the server sends after the header and which may come in a
// later pass; returns its last activity.
std::uint64_t UntilBody(NetRig& rig, const TransferState& transfer) {
    // Bounded at 400 passes and left early if the transfer closes, so a fault fails the
    // expectations below instead of hanging.
    for (int i = 0; i < 400 && transfer.bytesDone < kBytesBeforeStall && transfer.phase != kPhaseIdle; ++i)
        testing::PassAt(rig.client, rig.now, 50);
    EXPECT_EQ(transfer.phase, kPhaseBody);
    EXPECT_EQ(transfer.bytesDone, kBytesBeforeStall);
    return transfer.lastActivity;
}

TEST(NetworkClientTest, ASilentTransferTimesOutAfterMoreThanTenSeconds) {
    NetRig rig(Stalled);
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    const std::uint64_t last = UntilBody(rig, transfer);
    // Exactly 10000 ms after the last activity the transfer is still open. One more millisecond
    // closes it with ReceiveFailed, so the limit is strictly more than 10 s.
    testing::PassAt(rig.client, last + 10000, 0);
    EXPECT_EQ(transfer.phase, kPhaseBody);
    testing::PassAt(rig.client, last + 10001, 0);
    EXPECT_EQ(transfer.phase, kPhaseIdle);
    EXPECT_EQ(rig.Codes(transfer).back(), kEventReceiveFailed);
}

// Each outer pass moves time by 1 s, then passes until the streaming transfer gains bytes. Data
// keeps arriving on one socket while the other stays silent, and the stalled one must still time
// out within 30 passes. This shows the timer is kept per transfer.
TEST(NetworkClientTest, AStalledTransferTimesOutWhileAnotherStreams) {
    NetRig rig([](const std::string& request) {
        if (request.starts_with("GET /stall")) return Stalled(request);
        ServedReply reply = netserver::ServeBody(request, std::string(1000, 'q'));
        reply.chunk = 5;
        reply.chunkDelayMs = 10;
        return reply;
    });
    TransferState stalled;
    TransferState streaming;
    ASSERT_TRUE(rig.Queue(stalled, kRequestAction, "/stall"));
    ASSERT_TRUE(rig.Queue(streaming, kRequestAction, "/stream"));
    UntilBody(rig, stalled);
    // Made-up time moves 1 s per pass; the streaming one has data in each.
    for (int pass = 0; pass < 30 && stalled.phase != kPhaseIdle; ++pass) {
        rig.now += 1000;
        const std::uint32_t before = streaming.bytesDone;
        for (int i = 0; i < 100 && streaming.bytesDone == before && streaming.phase != kPhaseIdle; ++i)
            testing::PassAt(rig.client, rig.now, 50);
    }
    EXPECT_EQ(stalled.phase, kPhaseIdle);
    EXPECT_EQ(rig.Codes(stalled).back(), kEventReceiveFailed);
    // 1000 bytes at 5 bytes per 10 ms chunk are still arriving when the stalled transfer closes.
    EXPECT_EQ(streaming.phase, kPhaseBody);
}

// Each pass moves time by 10001 ms, so every hanging connect times out. The client makes six
// connects and five data-connection ensure calls, then fails the transfer with ConnectFailed.
TEST(NetworkClientTest, AHangingConnectIsTriedSixTimesThenFails) {
    NetRig rig(Fixed("x"));
    rig.device.host.network.hangConnects = true;
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    for (int pass = 0; pass < 40 && transfer.phase != kPhaseIdle; ++pass) {
        testing::PassAt(rig.client, rig.now, 0);
        rig.now += 10001;
    }
    EXPECT_EQ(rig.device.host.network.connectCalls, 6);
    EXPECT_EQ(rig.device.host.network.ensureCalls, 5);
    EXPECT_EQ(rig.Codes(transfer).back(), kEventConnectFailed);
}

// Once ensuring the data connection fails after the first hang, no retry follows: one connect,
// then ConnectFailed.
TEST(NetworkClientTest, WithoutTheDataConnectionAHangingConnectFails) {
    NetRig rig(Fixed("x"));
    rig.device.host.network.hangConnects = true;
    rig.device.host.network.failDataConnection = true;
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    for (int pass = 0; pass < 10 && transfer.phase != kPhaseIdle; ++pass) {
        testing::PassAt(rig.client, rig.now, 0);
        rig.now += 10001;
    }
    EXPECT_EQ(rig.device.host.network.connectCalls, 1);
    EXPECT_EQ(rig.Codes(transfer).back(), kEventConnectFailed);
}

// A pass that sees stopping returns false, which ends the loop, before the queued transfer
// connects.
TEST(NetworkClientTest, OnceStoppingAPassEndsTheLoopWithoutConnecting) {
    NetRig rig(Fixed("x"));
    TransferState transfer;
    ASSERT_TRUE(rig.Queue(transfer, kRequestAction, "/a"));
    rig.client.stopping = true;  // as StopNetwork sets it before it joins the thread
    EXPECT_FALSE(testing::PassAt(rig.client, rig.now, 0));
    EXPECT_EQ(rig.device.host.network.connectCalls, 0);
}

// "GET " plus a 1901-byte target is refused and leaves the transfer idle, while a 1801-byte target
// is queued.
TEST(NetworkClientTest, ARequestThatDoesNotFitIsNotQueued) {
    NetRig rig(Fixed("x"));
    TransferState transfer;
    EXPECT_FALSE(rig.Queue(transfer, kRequestAction, "/" + std::string(1900, 'a')));
    EXPECT_EQ(transfer.phase, kPhaseIdle);
    EXPECT_TRUE(rig.Queue(transfer, kRequestAction, "/" + std::string(1800, 'a')));
}

// No CoursewareServerHost gives no addresses, and without WapGatewayAddress the gateway is empty.
// A host containing CR LF is rejected. A host without a port gets 80, and brackets are stripped
// from an IPv6 host. Port 0, 65536 or a port with non-digits is rejected.
TEST(NetworkClientTest, AddressesComeFromTheSettings) {
    Settings settings;
    EXPECT_FALSE(AddressesFromSettings(settings));
    settings.values["CoursewareServerHost"] = u"courses.example";
    ASSERT_TRUE(AddressesFromSettings(settings));
    EXPECT_EQ(AddressesFromSettings(settings)->gateway, "");
    settings.values["WapGatewayAddress"] = u"10.0.0.172:9201";
    EXPECT_EQ(AddressesFromSettings(settings)->gateway, "10.0.0.172:9201");
    settings.values["CoursewareServerHost"] = u"bad host\r\nX: y";
    EXPECT_FALSE(AddressesFromSettings(settings));
    EXPECT_EQ(SplitHostAndPort("example.org")->port, 80);
    EXPECT_EQ(SplitHostAndPort("127.0.0.1:8080")->port, 8080);
    EXPECT_EQ(SplitHostAndPort("[::1]:81")->host, "::1");
    EXPECT_FALSE(SplitHostAndPort("h:0"));
    EXPECT_FALSE(SplitHostAndPort("h:65536"));
    EXPECT_FALSE(SplitHostAndPort("h:8x"));
}

// The thread itself: started from the settings, stopped with transfers in flight.
TEST(NetworkThreadTest, StopJoinsTheThreadWithTransfersInFlight) {
    // Three transfers to the stalling server are in flight when one is cancelled and the thread is
    // stopped. Each must end with its socket closed and its phase idle, and the thread must be
    // joined.
    testing::TestDevice device;
    netserver::TestServer server;
    const std::uint16_t port = server.Start(Stalled);
    Settings settings;
    const std::string address = "127.0.0.1:" + std::to_string(port);
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());
    NetworkClient client;
    ASSERT_TRUE(StartNetwork(client, device.host, settings));
    std::array<TransferState, 3> transfers;
    for (TransferState& transfer : transfers) {
        transfer.kind = kRequestAction;
        std::memcpy(transfer.buffer.data(), "GET /a", 6);
        ASSERT_TRUE(QueueTransfer(client, transfer, 6));
    }
    // Until every request reached the server (bounded).
    for (int i = 0; i < 500 && server.Requests().size() < transfers.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    CancelTransfer(client, transfers[1]);
    StopNetwork(client);
    EXPECT_FALSE(client.thread.joinable());
    for (const TransferState& transfer : transfers) {
        EXPECT_EQ(transfer.socket, kNoSocket);
        EXPECT_EQ(transfer.phase, kPhaseIdle);
    }
    // Delivers the events posted before and during the stop while the device still exists.
    device.host.PumpPosted();
}

// The resolver fails, so the thread ends by itself after posting exactly one event, kNoServer. It
// is joined directly, and StopNetwork is still called afterwards.
TEST(NetworkThreadTest, AnUnresolvableServerEndsTheThreadWithEventTwo) {
    testing::TestDevice device;
    device.host.network.failResolver = true;
    std::vector<UiEvent> events;
    device.host.SetEventSink([&](const UiEvent& event) {
        events.push_back(event);
        return 0;
    });
    Settings settings;
    settings.values["CoursewareServerHost"] = u"127.0.0.1:9";
    NetworkClient client;
    ASSERT_TRUE(StartNetwork(client, device.host, settings));
    client.thread.join();
    device.host.PumpPosted();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].b, kEventNoServer);
    StopNetwork(client);
}

// When the data connection cannot be set up, StartNetwork returns false and no thread is started.
TEST(NetworkThreadTest, NoDataConnectionStartsNothing) {
    testing::TestDevice device;
    device.host.network.failDataConnection = true;
    Settings settings;
    settings.values["CoursewareServerHost"] = u"127.0.0.1:9";
    NetworkClient client;
    EXPECT_FALSE(StartNetwork(client, device.host, settings));
    EXPECT_FALSE(client.thread.joinable());
    TransferState transfer;
    CancelTransfer(client, transfer);  // nothing started: nothing happens
}

}  // namespace
}  // namespace vane
