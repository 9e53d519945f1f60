// The network service: the data connection, name resolution and
// non-blocking TCP sockets with a readiness wait, as the transfer thread
// uses them. The posix layer implements it over BSD sockets and poll().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace vane {

// A resolved socket address, opaque to the program.
struct NetAddress {
    std::array<std::uint8_t, 128> bytes{};
    std::uint32_t length = 0;
};

using SocketId = int;
constexpr SocketId kNoSocket = -1;

enum class ConnectStart : std::uint8_t { Connected, InProgress, Failed };

struct IoResult {
    enum class Status : std::uint8_t { Done, WouldBlock, Closed, Failed };
    Status status = Status::Failed;
    std::size_t bytes = 0;  // with Done: how many moved (at least 1)
};

// One socket of a readiness wait: what to wait for, and what was found.
struct PollEntry {
    SocketId socket = kNoSocket;
    bool wantRead = false;
    bool wantWrite = false;
    bool readable = false;
    bool writable = false;
    bool failed = false;  // an error or hang-up was reported
};

// Wakes a thread blocked in NetworkService::Wait from another thread.
class Waker {
public:
    virtual ~Waker() = default;
    virtual void Wake() = 0;
};

class NetworkService {
public:
    virtual ~NetworkService() = default;

    // The data connection (the handheld's packet data link): true when it is
    // up or could be brought up; may block for a while.
    virtual bool EnsureDataConnection() = 0;
    virtual void ReleaseDataConnection() = 0;

    // The first address of host for a TCP connection to port; blocks.
    virtual std::optional<NetAddress> Resolve(std::string_view host, std::uint16_t port) = 0;

    // Opens a non-blocking TCP socket and starts its connect; kNoSocket when
    // the socket cannot be made (outcome Failed).
    virtual SocketId StartConnect(const NetAddress& address, ConnectStart& outcome) = 0;
    // The outcome of a connect that became writable: true when it connected.
    virtual bool ConnectSucceeded(SocketId socket) = 0;
    virtual IoResult Send(SocketId socket, std::span<const std::uint8_t> bytes) = 0;
    virtual IoResult Receive(SocketId socket, std::span<std::uint8_t> buffer) = 0;
    virtual void Close(SocketId socket) = 0;

    virtual std::unique_ptr<Waker> CreateWaker() = 0;
    // Waits until an entry is ready, the waker was woken (which it then
    // clears) or timeoutMs passed; returns the number of ready entries.
    virtual int Wait(std::span<PollEntry> entries, Waker& waker, int timeoutMs) = 0;
};

}  // namespace vane
