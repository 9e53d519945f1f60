/*
 * Runs a loopback HTTP server for tests and tools. Start binds the socket and spawns an accepting
 * thread. Each accepted connection gets its own thread, which reads one request, records it, asks
 * the responder for a ServedReply, sends it with optional pacing, cutting or stalling, then
 * closes. An eventfd written by Stop wakes the acceptor, request reads and pauses alike; Stop then
 * joins every thread. mutex_ guards the recorded requests and the open-socket list, while
 * connections_ is touched only by the acceptor and by Stop after joining it.
 */
#include "tools/netserver/test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace vane::netserver {

namespace {

constexpr std::size_t kMaxRequest = 16 * 1024;

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. The loop
        // resends the remainder after partial sends, and a return of 0 or less ends it.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

std::string WriteReplyHeader(const HeaderLines& lines) {
    // Any status not listed here gets the reason "Error".
    const char* reason = lines.status == 200   ? "OK"
                         : lines.status == 206 ? "Partial Content"
                         : lines.status == 302 ? "Found"
                         : lines.status == 404 ? "Not Found"
                         : lines.status == 416 ? "Range Not Satisfiable"
                                               : "Error";
    std::string header = "HTTP/1.1 " + std::to_string(lines.status) + " " + reason + "\r\n";
    header += "Content-Type: " + lines.contentType + "\r\n";
    if (lines.fileName) header += "Content-Disposition: attachment; filename=\"" + *lines.fileName + "\"\r\n";
    if (lines.contentRange) header += "Content-Range: " + *lines.contentRange + "\r\n";
    // Content-Length is omitted when length is unset. Connection: close is always sent, so the
    // client can read until the socket ends.
    if (lines.length) header += "Content-Length: " + std::to_string(*lines.length) + "\r\n";
    header += "Connection: close\r\n\r\n";
    return header;
}

// The second word of the request line. For example, "GET /a?b HTTP/1.1" gives "/a?b". The result
// is empty when there is no space.
std::string RequestTarget(const std::string& request) {
    const std::size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    const std::size_t end = request.find_first_of(" \r\n", start + 1);
    return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::optional<std::uint64_t> RequestedRangeStart(const std::string& request) {
    // Matches only the exact spelling "Range:bytes=" after a line break, and reads only the start.
    // 14 is the length of "\r\nRange:bytes=". For example, "Range:bytes=500-" gives 500.
    const std::size_t at = request.find("\r\nRange:bytes=");
    if (at == std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    std::size_t i = at + 14;
    if (i >= request.size() || request[i] < '0' || request[i] > '9') return std::nullopt;
    for (; i < request.size() && request[i] >= '0' && request[i] <= '9'; ++i)
        value = value * 10 + static_cast<std::uint64_t>(request[i] - '0');
    return value;
}

// With no range, the reply is the full body under HeaderLines' default status. A start at or past
// the end gives 416 with no body. Otherwise it gives 206: for a 1000-byte body from 400, "bytes
// 400-999/1000" with length 600.
ServedReply ServeBody(const std::string& request, const std::string& body,
                      std::optional<std::string> fileName) {
    ServedReply reply;
    HeaderLines lines;
    lines.fileName = std::move(fileName);
    const std::optional<std::uint64_t> from = RequestedRangeStart(request);
    if (!from) {
        lines.length = body.size();
        reply.body = body;
    } else if (*from >= body.size()) {
        lines.status = 416;
        lines.length = 0;
    } else {
        lines.status = 206;
        lines.length = body.size() - *from;
        lines.contentRange = "bytes " + std::to_string(*from) + "-" +
                             std::to_string(body.size() - 1) + "/" + std::to_string(body.size());
        reply.body = body.substr(*from);
    }
    reply.header = WriteReplyHeader(lines);
    return reply;
}

// Returns 0 on any failure. Port 0 lets the system pick a free port, which getsockname reads back
// into port_.
std::uint16_t TestServer::Start(Responder responder, std::uint16_t port, int requestWaitMs) {
    responder_ = std::move(responder);
    requestWaitMs_ = requestWaitMs;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Nonblocking and never read, so after Stop's single write it stays readable and wakes every
    // later poll.
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (listener_ < 0 || stopEvent_ < 0) return 0;
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
    return port_;
}

void TestServer::Stop() {
    if (stopEvent_ >= 0) {
        // stopping_ is set before the wake-up, so a Serve thread that finishes reading afterwards
        // skips its reply.
        stopping_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopEvent_, &one, sizeof one);
    }
    // The acceptor is joined first, so connections_ no longer changes while the connection threads
    // are joined. Their polls also see the event, so they end promptly.
    if (acceptor_.joinable()) acceptor_.join();
    for (Connection& connection : connections_) connection.thread.join();
    connections_.clear();
    if (listener_ >= 0) ::close(listener_);
    if (stopEvent_ >= 0) ::close(stopEvent_);
    listener_ = stopEvent_ = -1;
}

std::vector<std::string> TestServer::Requests() {
    std::lock_guard guard(mutex_);
    return requests_;
}

std::size_t TestServer::OpenConnections() {
    std::lock_guard guard(mutex_);
    // A socket counts as open when a zero-timeout poll reports nothing: no hang-up, error or
    // pending data.
    return static_cast<std::size_t>(std::ranges::count_if(served_, [](int connection) {
        pollfd peer{connection, POLLRDHUP, 0};
        return ::poll(&peer, 1, 0) == 0;
    }));
}

// True when the whole wait passed; false as soon as the stop event fires. With -1 it waits until
// Stop.
bool TestServer::Pause(int ms) {
    pollfd stop{stopEvent_, POLLIN, 0};
    return ::poll(&stop, 1, ms) == 0;
}

// Every client gets its own thread at once, however many others are still
// open, so a client that sends nothing never keeps the next one waiting.
void TestServer::Accept() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stopEvent_, POLLIN, 0}};
        // A poll error or the stop event ends the loop. The remaining connection threads are
        // joined by Stop.
        if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) return;
        // Finished threads are reaped before each accept, so the list only holds threads still
        // running.
        JoinFinished();
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        {
            std::lock_guard guard(mutex_);
            served_.push_back(connection);
        }
        Connection& served = connections_.emplace_back();
        served.thread = std::thread([this, connection, &served] {
            Serve(connection);
            served.finished = true;
        });
    }
}

void TestServer::JoinFinished() {
    for (auto at = connections_.begin(); at != connections_.end();) {
        if (at->finished) {
            at->thread.join();
            at = connections_.erase(at);
        } else {
            ++at;
        }
    }
}

// The bytes received until the request's blank line, the size limit, the
// client's end, the server's stop or the request wait's end, whichever
// comes first.
std::string TestServer::ReadRequest(int connection) {
    // One deadline covers the whole request, not each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(requestWaitMs_);
    std::string request;
    char block[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd fds[2] = {{connection, POLLIN, 0}, {stopEvent_, POLLIN, 0}};
        // Ends on the deadline, a poll error or timeout, or the stop event. Serve then ignores a
        // request that lacks its blank line.
        if (left <= 0 || ::poll(fds, 2, static_cast<int>(left)) <= 0 || fds[1].revents != 0) break;
        const ssize_t got = ::recv(connection, block, sizeof block, 0);
        if (got <= 0) break;
        request.append(block, static_cast<std::size_t>(got));
    }
    return request;
}

void TestServer::Serve(int connection) {
    const std::string request = ReadRequest(connection);
    // Only a complete request, received before Stop, is recorded and answered.
    if (request.find("\r\n\r\n") != std::string::npos && !stopping_) {
        {
            std::lock_guard guard(mutex_);
            requests_.push_back(request);
        }
        const ServedReply reply = responder_(request);
        bool open = SendAll(connection, reply.header.data(), reply.header.size());
        // The body is sent up to the smallest of its size, cutAfter and stallAfter. For example, a
        // 1000-byte body with cutAfter 300 sends 300 bytes, then closes.
        const std::size_t end = std::min({reply.body.size(), reply.cutAfter, reply.stallAfter});
        // With chunk 0 the body goes in a single send. An empty end skips the loop entirely.
        const std::size_t chunk = reply.chunk == 0 ? end : reply.chunk;
        for (std::size_t at = 0; open && at < end; at += chunk) {
            // The delay comes before every chunk but the first. A Stop during a delay abandons the
            // rest of the body.
            if (at > 0 && reply.chunkDelayMs > 0 && !Pause(reply.chunkDelayMs)) open = false;
            if (open) open = SendAll(connection, reply.body.data() + at, std::min(chunk, end - at));
        }
        // A stall holds the socket open without sending more, until Stop. For example, stallAfter
        // 300 with no cut sends 300 bytes, then waits.
        if (open && reply.stallAfter != kNoLimit && reply.stallAfter <= reply.cutAfter)
            Pause(-1);
    }
    {
        // The socket is removed from served_ under the mutex before close, so OpenConnections
        // never polls a closed descriptor.
        std::lock_guard guard(mutex_);
        std::erase(served_, connection);
    }
    ::close(connection);
}

}  // namespace vane::netserver
