#include "platform/headless/headless_network.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vane::headless {

void HeadlessNetwork::QueueReply(std::vector<std::uint8_t> reply) {
    std::lock_guard guard(mutex_);
    replies_.push_back(std::move(reply));
}

SocketId HeadlessNetwork::ConnectToScriptedReply(ConnectStart& outcome) {
    // Set first so that every early return below reports a failure; with no reply queued the
    // connect fails.
    outcome = ConnectStart::Failed;
    std::lock_guard guard(mutex_);
    if (replies_.empty()) return kNoSocket;
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return kNoSocket;
    // As much of the reply as the socket takes at once; the rest is cut off.
    const std::vector<std::uint8_t>& reply = replies_.front();
    std::size_t written = 0;
    while (written < reply.size()) {
        const ssize_t n = ::write(ends[1], reply.data() + written, reply.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    replies_.pop_front();
    ::shutdown(ends[1], SHUT_WR);
    hangingWriteEnds_[ends[0]] = ends[1];
    outcome = ConnectStart::Connected;
    return ends[0];
}

SocketId HeadlessNetwork::StartConnect(const NetAddress& address, ConnectStart& outcome) {
    ++connectCalls;
    // connectCalls counts every attempt, whichever path handles it; scriptedReplies takes
    // precedence over hangConnects.
    if (scriptedReplies) return ConnectToScriptedReply(outcome);
    if (!hangConnects) return PosixNetwork::StartConnect(address, outcome);
    int ends[2] = {-1, -1};
    outcome = ConnectStart::Failed;
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return kNoSocket;
    outcome = ConnectStart::InProgress;
    std::lock_guard guard(mutex_);
    // The write end stays open and nothing writes to it, so the returned read end yields neither
    // data nor end of stream until Close.
    hangingWriteEnds_[ends[0]] = ends[1];
    return ends[0];
}

void HeadlessNetwork::Close(SocketId socket) {
    {
        std::lock_guard guard(mutex_);
        if (const auto found = hangingWriteEnds_.find(socket); found != hangingWriteEnds_.end()) {
            ::close(found->second);
            hangingWriteEnds_.erase(found);
        }
    }
    PosixNetwork::Close(socket);
}

}  // namespace vane::headless
