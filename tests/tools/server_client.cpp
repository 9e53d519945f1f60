#include "tests/tools/server_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace vane::testing {
namespace {

// Far longer than a reply over loopback takes, even in a sanitized build
// under load; only a server that never answers reaches it.
constexpr timeval kGiveUp{5, 0};

}  // namespace

posix::UniqueFd ConnectToServer(std::uint16_t port) {
    posix::UniqueFd connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.Valid()) return connection;
    // The send timeout also bounds connect, which waits while the server's
    // listen queue is full.
    ::setsockopt(connection.Get(), SOL_SOCKET, SO_RCVTIMEO, &kGiveUp, sizeof kGiveUp);
    ::setsockopt(connection.Get(), SOL_SOCKET, SO_SNDTIMEO, &kGiveUp, sizeof kGiveUp);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(connection.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) connection.Reset();
    return connection;
}

bool SendToServer(int connection, const std::string& bytes) {
    return ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

Received ReceiveUntilClosed(int connection) {
    Received received;
    char block[4096];
    for (;;) {
        const ssize_t got = ::recv(connection, block, sizeof block, 0);
        if (got <= 0) {
            received.closed = got == 0;
            return received;
        }
        received.bytes.append(block, static_cast<std::size_t>(got));
    }
}

std::string GetFromServer(std::uint16_t port, const std::string& target) {
    const posix::UniqueFd connection = ConnectToServer(port);
    if (!connection.Valid() ||
        !SendToServer(connection.Get(), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"))
        return {};
    return ReceiveUntilClosed(connection.Get()).bytes;
}

}  // namespace vane::testing
