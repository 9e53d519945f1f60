// Our HTTP server with clients that open a connection and send no whole
// request, as a browser's pre-opened connections do: the other clients are
// served all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/server_client.h"
#include "tools/netserver/test_server.h"

namespace vane {
namespace {

// A page long enough to take several sends, numbered so that a lost or
// repeated piece shows.
std::string Page() {
    std::string page;
    for (int i = 0; page.size() < 100 * 1024; ++i) page += std::to_string(i) + ',';
    return page;
}

// Twenty silent connections and one that has sent half its request stay
// open while twenty pages are asked for one after another.
TEST(ServerWithSilentClients, EveryPageComesBackWholeWhileSilentConnectionsAreOpen) {
    const std::string page = Page();
    netserver::TestServer server;
    const std::uint16_t port =
        server.Start([&](const std::string& request) { return netserver::ServeBody(request, page); });
    ASSERT_NE(port, 0);
    const posix::UniqueFd slow = testing::ConnectToServer(port);
    ASSERT_TRUE(slow.Valid());
    ASSERT_TRUE(testing::SendToServer(slow.Get(), "GET /slow HTTP/1.1\r\n"));
    std::vector<posix::UniqueFd> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(testing::ConnectToServer(port));
        ASSERT_TRUE(silent.back().Valid()) << i;
    }

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const std::string reply = testing::GetFromServer(port, "/page");
        ASSERT_TRUE(reply.starts_with("HTTP/1.1 200 ")) << reply.substr(0, 100);
        ASSERT_TRUE(reply.ends_with("\r\n\r\n" + page)) << reply.size();
    }
    // The client that was still sending its request is answered too.
    ASSERT_TRUE(testing::SendToServer(slow.Get(), "Host: 127.0.0.1\r\n\r\n"));
    const testing::Received reply = testing::ReceiveUntilClosed(slow.Get());
    EXPECT_TRUE(reply.closed);
    EXPECT_TRUE(reply.bytes.ends_with("\r\n\r\n" + page)) << reply.bytes.size();
}

// A connection that sends no whole request within the server's wait is
// closed unanswered, whatever part of a request it sent; the client sees
// the end of the connection.
TEST(ServerWithSilentClients, AConnectionWithoutAWholeRequestIsClosed) {
    netserver::TestServer server;
    const std::uint16_t port = server.Start(
        [](const std::string& request) { return netserver::ServeBody(request, "PAGE"); }, 0, 200);
    ASSERT_NE(port, 0);
    const struct {
        const char* name;
        std::string sent;
    } cases[] = {
        {"nothing", ""},
        {"half a request line", "GET /pa"},
        {"headers without their blank line", "GET /page HTTP/1.1\r\nHost: 127.0.0.1\r\n"},
    };
    for (const auto& sent : cases) {
        SCOPED_TRACE(sent.name);
        const posix::UniqueFd connection = testing::ConnectToServer(port);
        ASSERT_TRUE(connection.Valid());
        ASSERT_TRUE(testing::SendToServer(connection.Get(), sent.sent));
        const testing::Received received = testing::ReceiveUntilClosed(connection.Get());
        EXPECT_TRUE(received.closed);
        EXPECT_EQ(received.bytes, "");
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(testing::GetFromServer(port, "/page").ends_with("\r\n\r\nPAGE"));
}

}  // namespace
}  // namespace vane
