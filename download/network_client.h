// The network client: one thread that drives up to three transfers over
// non-blocking sockets and reports by posting network events, each stamped
// with its transfer's generation and carrying its counters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "download/transfer.h"
#include "platform/network.h"

namespace vane {

class Host;
struct Settings;
struct UiEvent;

// Where requests go: with a gateway, to the gateway, naming it on the Host
// line; without one, straight to the courseware server. Each text may end
// in ":port" and is sent as written.
struct ServerAddresses {
    std::string gateway;     // empty: none
    std::string serverHost;  // never empty
};

// The addresses of the settings; nullopt without a courseware server, or
// when a text could not stand in a header line.
std::optional<ServerAddresses> AddressesFromSettings(const Settings& settings);

// A "host[:port]" text split for connecting; nullopt when the port is not
// a number of 1-65535.
struct HostAndPort {
    std::string host;
    std::uint16_t port = 80;
};
std::optional<HostAndPort> SplitHostAndPort(std::string_view text);

struct NetworkClient {
    NetworkClient() = default;
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;
    ~NetworkClient();

    Host* host = nullptr;
    NetworkService* network = nullptr;
    ServerAddresses addresses;
    NetAddress serverAddress;
    bool started = false;

    // Guards the slots, the stop signal and every queued transfer.
    std::mutex lock;
    std::array<TransferState*, 3> slots{};
    bool stopping = false;
    std::unique_ptr<Waker> waker;
    std::thread thread;
    std::uint32_t nextGeneration = 1;
};

// The counters an event carries (its payload, little-endian).
struct TransferCounters {
    std::uint32_t bytesDone = 0;
    std::uint32_t total = 0;
};
TransferCounters CountersOf(const UiEvent& event);
// True when the event belongs to the transfer's current run.
bool IsCurrentEvent(const TransferState& transfer, const UiEvent& event);

// Brings the data connection up and starts the thread, which resolves the
// address and posts event 1 (or 2 and ends). False when nothing started:
// no data connection, or no courseware server in the settings.
bool StartNetwork(NetworkClient& client, Host& host, const Settings& settings);
// Wakes and joins the thread, closes every socket and empties the slots;
// the transfers keep their counters.
void StopNetwork(NetworkClient& client);

// Completes the request whose line the caller wrote into the buffer up to
// targetEnd ("GET " and the target) and puts the transfer into a free slot.
// False, with nothing queued, when the request does not fit the buffer or
// the network has no addresses.
bool QueueTransfer(NetworkClient& client, TransferState& transfer, std::size_t targetEnd);
// Closes the transfer; nothing when the network never started. Events it
// posted before are stale afterwards.
void CancelTransfer(NetworkClient& client, TransferState& transfer);
// What the UI may read of a transfer that can still run, read under the
// lock: its kind while the thread works on it (else kRequestFree), and the
// file name its reply settled on.
RequestKind RunningKind(NetworkClient& client, const TransferState& transfer);
std::string AcceptedFileName(NetworkClient& client, const TransferState& transfer);

// The network thread's own steps, which tests also drive pass by pass.
// Resolves the server's address; false when it cannot be resolved.
bool ResolveServer(NetworkClient& client);
// Milliseconds on a steady clock: the thread's, or a test's made-up time.
using NetworkClock = std::function<std::uint64_t()>;
// One pass of the thread's loop: retries waiting for the data connection,
// connects and time-outs, a wait of at most waitMs for the sockets, then
// sending and receiving, each step at the time now() gives then. False once
// the network is stopping: the thread ends.
bool NetworkThreadPass(NetworkClient& client, const NetworkClock& now, int waitMs);

}  // namespace vane
