// The test host's network: real sockets (for a server the test starts on
// the loopback address) behind a data connection and a resolver that a test
// can make fail, with counts of the calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/posix/posix_network.h"

namespace vane::headless {

class HeadlessNetwork : public posix::PosixNetwork {
public:
    bool EnsureDataConnection() override {
        ++ensureCalls;
        return !failDataConnection;
    }
    void ReleaseDataConnection() override { ++releaseCalls; }
    std::optional<NetAddress> Resolve(std::string_view host, std::uint16_t port) override {
        ++resolveCalls;
        if (failResolver) return std::nullopt;
        return PosixNetwork::Resolve(host, port);
    }
    SocketId StartConnect(const NetAddress& address, ConnectStart& outcome) override;
    void Close(SocketId socket) override;

    std::atomic<bool> failDataConnection = false;
    std::atomic<bool> failResolver = false;
    std::atomic<int> ensureCalls = 0;
    std::atomic<int> releaseCalls = 0;
    std::atomic<int> resolveCalls = 0;
    std::atomic<int> connectCalls = 0;
    // Connects never complete: the socket is a pipe that stays silent.
    std::atomic<bool> hangConnects = false;
    // A server of scripted replies in place of the sockets: each connect
    // takes the next reply, whose bytes the socket then yields before its
    // end; a connect with none left fails. What is sent is never read.
    std::atomic<bool> scriptedReplies = false;
    void QueueReply(std::vector<std::uint8_t> reply);

private:
    SocketId ConnectToScriptedReply(ConnectStart& outcome);

    std::mutex mutex_;
    std::map<SocketId, int> hangingWriteEnds_;
    std::deque<std::vector<std::uint8_t>> replies_;
};

}  // namespace vane::headless
