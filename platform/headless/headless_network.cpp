#include "platform/headless/headless_network.h"

#include <fcntl.h>
#include <unistd.h>

namespace vane::headless {

SocketId HeadlessNetwork::StartConnect(const NetAddress& address, ConnectStart& outcome) {
    ++connectCalls;
    if (!hangConnects) return PosixNetwork::StartConnect(address, outcome);
    int ends[2] = {-1, -1};
    outcome = ConnectStart::Failed;
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return kNoSocket;
    outcome = ConnectStart::InProgress;
    std::lock_guard guard(mutex_);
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
