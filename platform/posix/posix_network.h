// The network service over BSD sockets and poll(); the data connection of a
// desktop is always up.
#pragma once

#include "platform/network.h"

namespace vane::posix {

class PosixNetwork : public NetworkService {
public:
    bool EnsureDataConnection() override { return true; }
    void ReleaseDataConnection() override {}
    std::optional<NetAddress> Resolve(std::string_view host, std::uint16_t port) override;
    SocketId StartConnect(const NetAddress& address, ConnectStart& outcome) override;
    bool ConnectSucceeded(SocketId socket) override;
    IoResult Send(SocketId socket, std::span<const std::uint8_t> bytes) override;
    IoResult Receive(SocketId socket, std::span<std::uint8_t> buffer) override;
    void Close(SocketId socket) override;
    std::unique_ptr<Waker> CreateWaker() override;
    int Wait(std::span<PollEntry> entries, Waker& waker, int timeoutMs) override;
};

}  // namespace vane::posix
