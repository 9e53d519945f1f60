/*
 * Runs the download centre's transfers on one network thread that polls their sockets and reports
 * to the UI thread through posted events. QueueTransfer appends the request headers and enters the
 * transfer in the client's table; each pass then raises the data connection again where a connect
 * hung, connects, sends the request, reads and checks the reply header and stores the body, ending
 * with a coded event. Table, phases and counters are shared under client.lock, released only to
 * wait on sockets or raise the data connection. Each run's generation stamps its events, so the UI
 * drops those of a run given up.
 */
#include "download/network_client.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/little_endian.h"
#include "core/settings.h"
#include "download/body_sink.h"
#include "download/response_header.h"
#include "platform/host.h"
#include "platform/utf8.h"

namespace vane {

namespace {

// Blocks a socket may deliver in one pass before the others get their turn
// and the UI thread the lock.
constexpr int kBlocksPerPass = 16;
// How long each pass may wait on its sockets before it checks timeouts and the stop flag again,
// unless the waker ends the wait.
constexpr int kThreadWaitMs = 1000;

// A socket watched in one pass, and the run it belongs to.
struct Watched {
    TransferState* transfer = nullptr;
    // The generation the transfer had when its socket went into the pass, to tell a run queued
    // again during the wait.
    std::uint32_t generation = 0;
};

// The request kind and event code go in a and b, the run's generation in the stamp, and bytesDone
// then total as 8 little-endian bytes, which CountersOf reads back.
void Post(NetworkClient& client, std::uint8_t kind, std::uint8_t code, std::uint32_t stamp,
          TransferCounters counters) {
    UiEvent event;
    event.kind = UiEventKind::NetworkEvent;
    event.a = kind;
    event.b = code;
    event.stamp = stamp;
    event.payload.resize(8);
    StoreLe32(event.payload, 0, counters.bytesDone);
    StoreLe32(event.payload, 4, counters.total);
    client.host->PostEvent(std::move(event));
}

void PostTransferEvent(NetworkClient& client, const TransferState& transfer, std::uint8_t kind,
                       std::uint8_t code) {
    Post(client, kind, code, transfer.generation, {transfer.bytesDone, transfer.total});
}

// Closes the socket and takes the transfer out of the table; the counters,
// the total and the buffer stay for the event's handler.
void CloseTransfer(NetworkClient& client, TransferState& transfer) {
    if (transfer.socket != kNoSocket) client.network->Close(transfer.socket);
    transfer.socket = kNoSocket;
    // Closing the sink's clip and temp files here leaves no file open once a run ends or is
    // cancelled.
    transfer.sink.clipFile.reset();
    if (transfer.sink.tempFile != nullptr) transfer.sink.tempFile->reset();
    transfer.kind = kRequestFree;
    transfer.phase = kPhaseIdle;
    transfer.needsConnection = false;
    for (TransferState*& slot : client.slots)
        if (slot == &transfer) slot = nullptr;
}

// Closes the transfer, then tells the UI how it ended.
void EndTransfer(NetworkClient& client, TransferState& transfer, std::uint8_t code) {
    // The kind is read first because closing sets it to kRequestFree, and the event must name the
    // request that ended.
    const std::uint8_t kind = transfer.kind;
    CloseTransfer(client, transfer);
    PostTransferEvent(client, transfer, kind, code);
}

// A transfer counts as running only while its pointer is in the table; ending and cancelling take
// it out.
bool InTable(const NetworkClient& client, const TransferState* transfer) {
    return std::ranges::find(client.slots, transfer) != client.slots.end();
}

// A connect that completes at once goes straight to sending; one under way waits in FinishPass for
// the socket to turn writable.
void ConnectTransfer(NetworkClient& client, TransferState& transfer, std::uint64_t now) {
    ConnectStart outcome = ConnectStart::Failed;
    const SocketId socket = client.network->StartConnect(client.serverAddress, outcome);
    if (outcome == ConnectStart::Failed) {
        EndTransfer(client, transfer, kEventConnectFailed);
        return;
    }
    transfer.socket = socket;
    transfer.lastActivity = now;
    transfer.phase = outcome == ConnectStart::Connected ? kPhaseSending : kPhaseConnecting;
    PostTransferEvent(client, transfer, transfer.kind, kEventConnectStarted);
}

// A connect, send or receive that stayed silent too long.
void TimeOut(NetworkClient& client, TransferState& transfer) {
    // A hanging connect is retried: the socket is dropped and EnsureConnections raises the data
    // connection before the next connect, up to kConnectRetries times; a successful connect resets
    // the count.
    if (transfer.phase == kPhaseConnecting) {
        client.network->Close(transfer.socket);
        transfer.socket = kNoSocket;
        if (++transfer.retries <= kConnectRetries) transfer.needsConnection = true;
        else EndTransfer(client, transfer, kEventConnectFailed);
        return;
    }
    // Silence in any later phase ends the run: a send failure while sending, a receive failure
    // otherwise.
    EndTransfer(client, transfer,
                transfer.phase == kPhaseSending ? kEventSendFailed : kEventReceiveFailed);
}

// Action and report replies are kept whole in the transfer's buffer for the UI to parse; other
// kinds stream their body into the sink's files.
bool KeepsReply(const TransferState& transfer) {
    return transfer.kind == kRequestAction || transfer.kind == kRequestReport;
}

// Counts a stored block and reports it, or the end.
void BlockStored(NetworkClient& client, TransferState& transfer, std::size_t count) {
    // The run is complete once bytesDone reaches total: with total 1000 and 900 done, a block of
    // 100 posts kEventComplete instead of kEventBlockStored.
    transfer.bytesDone += static_cast<std::uint32_t>(count);
    if (transfer.bytesDone >= transfer.total) EndTransfer(client, transfer, kEventComplete);
    else PostTransferEvent(client, transfer, transfer.kind, kEventBlockStored);
}

// Stores a block of a file body; false when the transfer ended.
bool StoreBlock(NetworkClient& client, TransferState& transfer,
                std::span<const std::uint8_t> block) {
    // The sink stores the block; a nonzero code from it ends the run with that code.
    const std::uint8_t code = WriteReceivedData(transfer, block);
    if (code != 0) {
        EndTransfer(client, transfer, code);
        return false;
    }
    BlockStored(client, transfer, block.size());
    // True while the body goes on; completion or an error leaves the transfer idle.
    return transfer.phase == kPhaseBody;
}

// The header was accepted: the body bytes behind it move to the start of
// the buffer and are stored. False when the transfer ended.
bool StartBody(NetworkClient& client, TransferState& transfer, const HeaderVerdict& verdict) {
    // On a resume bytesDone already holds what is stored, so only total minus bytesDone more bytes
    // are wanted.
    transfer.total = verdict.total;
    // The buffer holds the sent request, then the received header and whatever body came with it
    // in the same reads.
    const std::size_t bodyStart = transfer.requestLength + verdict.headerLength;
    const std::size_t received = transfer.requestLength + transfer.position;
    // Bytes past the announced end are never stored.
    const std::size_t held = std::min<std::size_t>(received - bodyStart,
                                                   transfer.total - transfer.bytesDone);
    // With requestLength 200, 300 bytes received and a 150-byte header, the body starts at 350 and
    // 150 bytes are held; if only 100 are wanted the other 50 are dropped. They move to the
    // buffer's start, which the request no longer needs.
    std::memmove(transfer.buffer.data(), transfer.buffer.data() + bodyStart, held);
    // From here position counts body bytes kept in the buffer, with nothing before them.
    transfer.requestLength = 0;
    transfer.position = 0;
    transfer.phase = kPhaseBody;
    // The sink gets the accepted file name before any block, so it can open or check its file.
    const std::uint8_t code = WriteReceivedData(transfer, verdict.fileName);
    if (code != 0) {
        EndTransfer(client, transfer, code);
        return false;
    }
    // Nothing came with the header: the body is read on the next calls.
    if (held == 0) return true;
    // A kept reply stays where it was moved; position marks its end so later reads append behind
    // it.
    if (KeepsReply(transfer)) {
        transfer.position = static_cast<std::uint16_t>(held);
        BlockStored(client, transfer, held);
        return transfer.phase == kPhaseBody;
    }
    return StoreBlock(client, transfer, {transfer.buffer.data(), held});
}

// Reads more of the header; false when the socket has nothing more now or
// the transfer left the header phase.
bool ReadHeader(NetworkClient& client, TransferState& transfer, std::uint64_t now) {
    // The header is read into the buffer behind the request; when the two fill it the reply counts
    // as a failed receive.
    const std::size_t used = transfer.requestLength + transfer.position;
    if (used >= kTransferBufferSize) {
        EndTransfer(client, transfer, kEventReceiveFailed);  // a header larger than the buffer
        return false;
    }
    const IoResult result = client.network->Receive(
        transfer.socket, {transfer.buffer.data() + used, kTransferBufferSize - used});
    if (result.status == IoResult::Status::WouldBlock) return false;
    if (result.status != IoResult::Status::Done) {
        EndTransfer(client, transfer, kEventReceiveFailed);
        return false;
    }
    transfer.lastActivity = now;
    transfer.position = static_cast<std::uint16_t>(transfer.position + result.bytes);
    // The parser checks the header against what was asked: the kind, a resume from bytesDone with
    // the expected total and whether it is known, and the name to use when the reply gives none.
    const HeaderRequest request{transfer.kind, transfer.bytesDone, transfer.total,
                                transfer.defaultFileName, transfer.totalKnown};
    const HeaderVerdict verdict = ParseResponseHeader(
        {transfer.buffer.data() + transfer.requestLength, transfer.position}, request);
    switch (verdict.outcome) {
    case HeaderVerdict::Outcome::NeedMore:
        // The header is still incomplete: the loop in Receive reads again.
        return true;
    case HeaderVerdict::Outcome::Refuse:
        EndTransfer(client, transfer, verdict.code);
        return false;
    case HeaderVerdict::Outcome::Resend:
        // The notice's body is not read: the request goes again, once,
        // on a fresh connection.
        if (transfer.noticeResent) {
            EndTransfer(client, transfer, kEventRefused);
            return false;
        }
        // noticeResent is cleared only when the transfer is queued, so each run resends at most
        // once.
        transfer.noticeResent = true;
        client.network->Close(transfer.socket);
        transfer.socket = kNoSocket;
        transfer.position = 0;
        // requestLength and the request bytes stay, so PreparePass connects again and the same
        // request is sent.
        transfer.phase = kPhaseReady;
        return false;
    case HeaderVerdict::Outcome::Accept:
        return StartBody(client, transfer, verdict);
    }
    return false;
}

// Reads more of the body; false when the socket has nothing more now or the
// transfer ended.
bool ReadBody(NetworkClient& client, TransferState& transfer, std::uint64_t now) {
    // rest is what the announced total still lacks, so a read never takes bytes past it.
    const std::size_t rest = transfer.total - transfer.bytesDone;
    const bool kept = KeepsReply(transfer);
    // Kept replies read straight behind what the buffer already holds; file bodies go through
    // bodyBlock, at most its size at a time.
    const std::span<std::uint8_t> into =
        kept ? std::span<std::uint8_t>(transfer.buffer.data() + transfer.position, rest)
             : std::span<std::uint8_t>(transfer.bodyBlock.data(),
                                       std::min(rest, transfer.bodyBlock.size()));
    const IoResult result = client.network->Receive(transfer.socket, into);
    if (result.status == IoResult::Status::WouldBlock) return false;
    if (result.status != IoResult::Status::Done) {
        // An early end is never taken for the whole.
        EndTransfer(client, transfer, kEventReceiveFailed);
        return false;
    }
    transfer.lastActivity = now;
    if (kept) {
        transfer.position = static_cast<std::uint16_t>(transfer.position + result.bytes);
        BlockStored(client, transfer, result.bytes);
        return transfer.phase == kPhaseBody;
    }
    return StoreBlock(client, transfer, into.first(result.bytes));
}

// At most kBlocksPerPass reads per pass, so one fast socket cannot hold the lock against the other
// transfers and the UI.
void Receive(NetworkClient& client, TransferState& transfer, std::uint64_t now) {
    for (int block = 0; block < kBlocksPerPass; ++block) {
        const bool more = transfer.phase == kPhaseHeader ? ReadHeader(client, transfer, now)
                                                         : ReadBody(client, transfer, now);
        // It stops when the socket has nothing now or the transfer left header and body, by ending
        // or by a resend.
        if (!more || (transfer.phase != kPhaseHeader && transfer.phase != kPhaseBody)) return;
    }
}

void Send(NetworkClient& client, TransferState& transfer, std::uint64_t now) {
    // Sends the request from position on; a partial send moves position and the rest goes in a
    // later pass.
    const IoResult result = client.network->Send(
        transfer.socket,
        {transfer.buffer.data() + transfer.position,
         static_cast<std::size_t>(transfer.requestLength - transfer.position)});
    if (result.status == IoResult::Status::WouldBlock) return;
    if (result.status != IoResult::Status::Done) {
        EndTransfer(client, transfer, kEventSendFailed);
        return;
    }
    transfer.lastActivity = now;
    transfer.position = static_cast<std::uint16_t>(transfer.position + result.bytes);
    // Once the whole request is out, position restarts at zero to count header bytes received
    // behind the request.
    if (transfer.position >= transfer.requestLength) {
        transfer.position = 0;
        transfer.phase = kPhaseHeader;
    }
}

// Transfers waiting for the data connection after a hanging connect get it
// (outside the lock, as it may block) and connect again, or end.
void EnsureConnections(NetworkClient& client, std::uint64_t now) {
    {
        // Checked under the lock first, so a pass with no transfer waiting does not touch the data
        // connection.
        std::lock_guard guard(client.lock);
        if (std::ranges::none_of(client.slots, [](const TransferState* transfer) {
                return transfer != nullptr && transfer->needsConnection;
            }))
            return;
    }
    // Raising the data connection may block, so it runs without the lock and the UI can cancel or
    // queue meanwhile.
    const bool up = client.network->EnsureDataConnection();
    std::lock_guard guard(client.lock);
    // The table is walked again under the lock, as it may have changed while the lock was
    // released.
    for (TransferState* transfer : client.slots) {
        if (transfer == nullptr || !transfer->needsConnection) continue;
        transfer->needsConnection = false;
        if (!up) {
            EndTransfer(client, *transfer, kEventConnectFailed);
            continue;
        }
        // Ready makes the next PreparePass connect again; lastActivity restarts the timeout from
        // now.
        transfer->phase = kPhaseReady;
        transfer->lastActivity = now;
    }
}

// One pass's sockets: poll entries and, at the same index, the transfer and generation each
// belongs to.
struct PassSockets {
    std::array<PollEntry, 3> entries{};
    std::array<Watched, 3> watched{};
    std::size_t count = 0;
};

// Under the lock, queued transfers are connected and silent ones timed out; each left with a
// socket gets a poll entry.
void PreparePass(NetworkClient& client, std::uint64_t now, PassSockets& sockets) {
    std::lock_guard guard(client.lock);
    for (TransferState* transfer : client.slots) {
        if (transfer == nullptr || transfer->kind == kRequestFree ||
            transfer->phase == kPhaseIdle || transfer->needsConnection)
            continue;
        // A connect that fails at once ends the transfer, and the phase check below then skips it.
        if (transfer->phase == kPhaseReady) ConnectTransfer(client, *transfer, now);
        if (transfer->phase < kPhaseConnecting) continue;
        // The silence is taken as zero when the clock reads earlier than the last activity.
        const std::uint64_t silent = now > transfer->lastActivity ? now - transfer->lastActivity : 0;
        if (silent > kTransferTimeoutMs) {
            TimeOut(client, *transfer);
            continue;
        }
        PollEntry& entry = sockets.entries[sockets.count];
        entry = PollEntry{};
        entry.socket = transfer->socket;
        // Transfers connecting or sending wait to write; those reading header or body wait to
        // read.
        entry.wantWrite = transfer->phase <= kPhaseSending;
        entry.wantRead = !entry.wantWrite;
        sockets.watched[sockets.count++] = {transfer, transfer->generation};
    }
}

// After the wait, under the lock again, each socket that turned ready advances its transfer.
void FinishPass(NetworkClient& client, PassSockets& sockets, std::uint64_t now) {
    std::lock_guard guard(client.lock);
    // A stop asked for during the wait skips the results; StopNetwork closes the transfers after
    // the join.
    if (client.stopping) return;
    for (std::size_t i = 0; i < sockets.count; ++i) {
        const PollEntry& entry = sockets.entries[i];
        TransferState* transfer = sockets.watched[i].transfer;
        // The UI may have cancelled or queued it again while the thread waited.
        if (!InTable(client, transfer) || transfer->generation != sockets.watched[i].generation ||
            transfer->socket != entry.socket)
            continue;
        switch (transfer->phase) {
        case kPhaseConnecting:
            // A pending connect is judged once the socket is writable or failed.
            if (!entry.writable && !entry.failed) break;
            if (!client.network->ConnectSucceeded(transfer->socket)) {
                EndTransfer(client, *transfer, kEventConnectFailed);
                break;
            }
            // A successful connect clears the count of connect retries that TimeOut keeps.
            transfer->retries = 0;
            transfer->phase = kPhaseSending;
            transfer->lastActivity = now;
            PostTransferEvent(client, *transfer, transfer->kind, kEventConnected);
            break;
        case kPhaseSending:
            if (entry.writable || entry.failed) Send(client, *transfer, now);
            break;
        case kPhaseHeader:
        case kPhaseBody:
            if (entry.readable || entry.failed) Receive(client, *transfer, now);
            break;
        default:
            break;
        }
    }
}

// Milliseconds of a steady clock, so timeouts are not moved by changes to the wall clock.
std::uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Without a resolved address the thread posts kEventNoServer and ends; else it posts kEventRunning
// and runs passes until a stop.
void NetworkThread(NetworkClient* client) {
    if (!ResolveServer(*client)) {
        Post(*client, kRequestFree, kEventNoServer, 0, {});
        return;
    }
    Post(*client, kRequestFree, kEventRunning, 0, {});
    const NetworkClock now = SteadyMs;
    while (NetworkThreadPass(*client, now, kThreadWaitMs)) {}
}

// A text that can stand in a header line as written.
bool IsHeaderText(std::string_view text) {
    // Non-empty and made only of printable ASCII without spaces, as the text goes into request
    // headers as written.
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7F; });
}

// An absent setting reads as empty text; a present one is converted from UTF-16 to UTF-8.
std::optional<std::string> SettingText(const Settings& settings, std::string_view key) {
    const std::optional<std::u16string> value = settings.Get(key);
    if (!value) return std::string();
    return Utf16ToUtf8(*value);
}

}  // namespace

// Stopping joins the thread before the client's members go.
NetworkClient::~NetworkClient() { StopNetwork(*this); }

// The server host must be header text; the gateway may be empty, so requests go straight to the
// server host, or else header text too.
std::optional<ServerAddresses> AddressesFromSettings(const Settings& settings) {
    const std::optional<std::string> gateway = SettingText(settings, setting::kWapGatewayAddress);
    const std::optional<std::string> server =
        SettingText(settings, setting::kCoursewareServerHost);
    if (!gateway || !server || !IsHeaderText(*server)) return std::nullopt;
    if (!gateway->empty() && !IsHeaderText(*gateway)) return std::nullopt;
    return ServerAddresses{*gateway, *server};
}

// [a::b]:8080 gives host a::b and port 8080, host:80 gives host and 80, and text with no colon or
// with two or more, as a bare IPv6 address, is all host with no port.
std::optional<HostAndPort> SplitHostAndPort(std::string_view text) {
    HostAndPort split;
    std::string_view port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        split.host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
        }
    } else if (const std::size_t colon = text.find(':');
               colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        split.host = text.substr(0, colon);
        port = text.substr(colon + 1);
    } else {
        split.host = text;  // a bare IPv6 address has no port
        return split.host.empty() ? std::nullopt : std::optional(split);
    }
    if (split.host.empty()) return std::nullopt;
    // A null port view means no port was written and the HostAndPort keeps its default; an empty
    // one, as after a trailing colon, is refused.
    if (port.data() == nullptr) return split;
    // At most five digits, so the value cannot overflow before the range check; 0 and values above
    // 65535 are refused.
    if (port.empty() || port.size() > 5) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    split.port = static_cast<std::uint16_t>(value);
    return split;
}

// A payload shorter than the 8 bytes Post writes gives zero counters.
TransferCounters CountersOf(const UiEvent& event) {
    if (event.payload.size() < 8) return {};
    return {ReadLe32(event.payload, 0), ReadLe32(event.payload, 4)};
}

// Events stamped with an older generation belong to a run since cancelled or queued again.
bool IsCurrentEvent(const TransferState& transfer, const UiEvent& event) {
    return event.kind == UiEventKind::NetworkEvent && event.stamp == transfer.generation;
}

// The connection goes to the gateway when one is set, else to the server host. Only storing the
// address takes the lock, as PreparePass reads it under the lock.
bool ResolveServer(NetworkClient& client) {
    const std::string& target =
        client.addresses.gateway.empty() ? client.addresses.serverHost : client.addresses.gateway;
    const std::optional<HostAndPort> split = SplitHostAndPort(target);
    if (!split) return false;
    const std::optional<NetAddress> address = client.network->Resolve(split->host, split->port);
    if (!address) return false;
    std::lock_guard guard(client.lock);
    client.serverAddress = *address;
    return true;
}

// Does nothing more once started; fails on bad address settings, a data connection that cannot be
// raised, or no waker. The thread starts after every field it reads is set.
bool StartNetwork(NetworkClient& client, Host& host, const Settings& settings) {
    if (client.started) return true;
    const std::optional<ServerAddresses> addresses = AddressesFromSettings(settings);
    if (!addresses) return false;
    NetworkService& network = host.Network();
    {
        ScopedWaitCursor wait(host);
        if (!network.EnsureDataConnection()) return false;
    }
    client.waker = network.CreateWaker();
    if (!client.waker) return false;
    client.host = &host;
    client.network = &network;
    client.addresses = *addresses;
    client.slots = {};
    client.stopping = false;
    client.started = true;
    client.thread = std::thread(NetworkThread, &client);
    return true;
}

// The stop flag is set under the lock, then the waker ends the thread's wait so the join need not
// wait out a pass; with the thread gone, transfers still in the table are closed here.
void StopNetwork(NetworkClient& client) {
    if (!client.started) return;
    {
        std::lock_guard guard(client.lock);
        client.stopping = true;
    }
    if (client.thread.joinable()) {
        client.waker->Wake();
        client.thread.join();
    }
    for (TransferState* transfer : client.slots)
        if (transfer != nullptr) CloseTransfer(client, *transfer);
    client.network->ReleaseDataConnection();
    client.waker.reset();
    client.started = false;
}

// The caller has written the request's start into the buffer up to targetEnd; the HTTP version and
// headers are appended behind it. Host names the gateway when one is set, X-Online-Host the server
// host.
bool QueueTransfer(NetworkClient& client, TransferState& transfer, std::size_t targetEnd) {
    if (!client.started || targetEnd > kTransferBufferSize) return false;
    const ServerAddresses& addresses = client.addresses;
    std::string rest = " HTTP/1.1\r\nAccept: */*\r\nHost:";
    rest += addresses.gateway.empty() ? addresses.serverHost : addresses.gateway;
    rest += "\r\nX-Online-Host:" + addresses.serverHost;
    rest += "\r\nUser-Agent: Profile/MIDP2.0 Configuration/CLDC1.0";
    // A transfer with bytes stored resumes: with bytesDone 4096 the request asks for bytes=4096-
    // onwards.
    if (transfer.bytesDone != 0) rest += "\r\nRange:bytes=" + std::to_string(transfer.bytesDone) + "-";
    rest += "\r\nConnection: close\r\n\r\n";
    // Fails before writing when the headers do not fit behind the request.
    if (rest.size() > kTransferBufferSize - targetEnd) return false;
    std::memcpy(transfer.buffer.data() + targetEnd, rest.data(), rest.size());

    std::lock_guard guard(client.lock);
    // A transfer already in the table keeps its slot; else it takes the first free one, and with
    // none the queue fails.
    if (!InTable(client, &transfer)) {
        const auto free = std::ranges::find(client.slots, nullptr);
        if (free == client.slots.end()) return false;
        *free = &transfer;
    }
    transfer.requestLength = static_cast<std::uint16_t>(targetEnd + rest.size());
    transfer.position = 0;
    transfer.phase = kPhaseReady;
    transfer.retries = 0;
    transfer.needsConnection = false;
    transfer.noticeResent = false;
    // A new generation per queue makes events of the earlier run stale.
    transfer.generation = client.nextGeneration++;
    // Waking ends the thread's current wait, so the new transfer connects without waiting out
    // kThreadWaitMs.
    client.waker->Wake();
    return true;
}

// Without a started client nothing is closed and the generation stays.
void CancelTransfer(NetworkClient& client, TransferState& transfer) {
    if (!client.started) return;
    std::lock_guard guard(client.lock);
    if (InTable(client, &transfer)) CloseTransfer(client, transfer);
    // Whatever it posted before is of a run given up.
    transfer.generation = client.nextGeneration++;
}

// kRequestFree once the transfer has ended or been cancelled, whatever kind it last had.
RequestKind RunningKind(NetworkClient& client, const TransferState& transfer) {
    std::lock_guard guard(client.lock);
    return InTable(client, &transfer) ? transfer.kind : kRequestFree;
}

// Read under the lock, as the transfer may still run on the network thread.
std::string AcceptedFileName(NetworkClient& client, const TransferState& transfer) {
    std::lock_guard guard(client.lock);
    return transfer.sink.fileName;
}

// One pass of the thread; false once a stop was asked. The thread passes SteadyMs as the clock and
// kThreadWaitMs as the wait.
bool NetworkThreadPass(NetworkClient& client, const NetworkClock& now, int waitMs) {
    {
        std::lock_guard guard(client.lock);
        if (client.stopping) return false;
    }
    EnsureConnections(client, now());
    PassSockets sockets;
    PreparePass(client, now(), sockets);
    // The wait runs without the lock, so the UI may cancel or queue transfers meanwhile;
    // FinishPass checks each one again.
    client.network->Wait({sockets.entries.data(), sockets.count}, *client.waker, waitMs);
    FinishPass(client, sockets, now());
    return true;
}

}  // namespace vane
