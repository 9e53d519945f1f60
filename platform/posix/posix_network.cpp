/*
 * Provides the network service on non-blocking TCP sockets whose SocketId is the descriptor
 * itself. StartConnect may leave a connect pending; once Wait reports the socket writable,
 * ConnectSucceeded reads its outcome. Wait polls the caller's entries behind the waker's eventfd,
 * so a Wake from another thread ends a wait early. The waker passed to Wait must come from
 * CreateWaker, since Wait casts it to EventFdWaker.
 */
#include "platform/posix/posix_network.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/unique_fd.h"

namespace vane::posix {

namespace {

// Wake adds one to the eventfd counter and Clear reads it back to zero; both calls are
// non-blocking through the flags CreateWaker sets.
class EventFdWaker : public Waker {
public:
    explicit EventFdWaker(UniqueFd fd) : fd_(std::move(fd)) {}
    void Wake() override {
        const std::uint64_t one = 1;
        // A full counter still leaves the descriptor readable, so a failed
        // write loses no wake-up.
        [[maybe_unused]] const ssize_t written = ::write(fd_.Get(), &one, sizeof one);
    }
    int Fd() const { return fd_.Get(); }
    // Wait calls this once poll flags the eventfd, and one read drains every pending Wake, so
    // several wakes collapse into one.
    void Clear() {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(fd_.Get(), &count, sizeof count);
    }

private:
    UniqueFd fd_;
};

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

// Keeps only the first address getaddrinfo returns; an empty host, a failed lookup or an address
// longer than NetAddress::bytes gives nullopt.
std::optional<NetAddress> PosixNetwork::Resolve(std::string_view host, std::uint16_t port) {
    const std::string name(host);
    const std::string service = std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (name.empty() || ::getaddrinfo(name.c_str(), service.c_str(), &hints, &found) != 0)
        return std::nullopt;
    std::optional<NetAddress> address;
    if (found != nullptr && found->ai_addrlen <= sizeof(NetAddress::bytes)) {
        address.emplace();
        std::memcpy(address->bytes.data(), found->ai_addr, found->ai_addrlen);
        address->length = found->ai_addrlen;
    }
    ::freeaddrinfo(found);
    return address;
}

// outcome is set to Failed up front, so every early return reports failure together with
// kNoSocket.
SocketId PosixNetwork::StartConnect(const NetAddress& address, ConnectStart& outcome) {
    outcome = ConnectStart::Failed;
    sockaddr_storage storage{};
    if (address.length == 0 || address.length > sizeof storage) return kNoSocket;
    std::memcpy(&storage, address.bytes.data(), address.length);
    const int fd =
        ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return kNoSocket;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), address.length) == 0) {
        outcome = ConnectStart::Connected;
        return fd;
    }
    if (errno == EINPROGRESS) {
        outcome = ConnectStart::InProgress;
        return fd;
    }
    ::close(fd);
    return kNoSocket;
}

bool PosixNetwork::ConnectSucceeded(SocketId socket) {
    int error = 0;
    socklen_t length = sizeof error;
    // SO_ERROR holds the result of a non-blocking connect; this returns false when it is nonzero
    // or getsockopt fails.
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

IoResult PosixNetwork::Send(SocketId socket, std::span<const std::uint8_t> bytes) {
    // MSG_NOSIGNAL turns a send to a closed peer into EPIPE, reported as Failed, instead of
    // raising SIGPIPE.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) return {IoResult::Status::Done, static_cast<std::size_t>(sent)};
    if (sent < 0 && WouldBlock(errno)) return {IoResult::Status::WouldBlock, 0};
    return {IoResult::Status::Failed, 0};
}

IoResult PosixNetwork::Receive(SocketId socket, std::span<std::uint8_t> buffer) {
    // An empty buffer would make recv return 0, which would read as Closed, so it is reported as
    // Failed instead.
    if (buffer.empty()) return {IoResult::Status::Failed, 0};
    const ssize_t received = ::recv(socket, buffer.data(), buffer.size(), 0);
    if (received > 0) return {IoResult::Status::Done, static_cast<std::size_t>(received)};
    if (received == 0) return {IoResult::Status::Closed, 0};
    if (WouldBlock(errno)) return {IoResult::Status::WouldBlock, 0};
    return {IoResult::Status::Failed, 0};
}

void PosixNetwork::Close(SocketId socket) {
    if (socket >= 0) ::close(socket);
}

std::unique_ptr<Waker> PosixNetwork::CreateWaker() {
    UniqueFd fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!fd.Valid()) return nullptr;
    return std::make_unique<EventFdWaker>(std::move(fd));
}

// Entries map to fds[i + 1] because fds[0] is the waker; two entries give three pollfds, and entry
// 1 reads fds[2].
int PosixNetwork::Wait(std::span<PollEntry> entries, Waker& waker, int timeoutMs) {
    auto& wakeFd = static_cast<EventFdWaker&>(waker);
    std::vector<pollfd> fds;
    fds.reserve(entries.size() + 1);
    fds.push_back({wakeFd.Fd(), POLLIN, 0});
    for (const PollEntry& entry : entries) {
        const short events = static_cast<short>((entry.wantRead ? POLLIN : 0) |
                                                (entry.wantWrite ? POLLOUT : 0));
        fds.push_back({entry.socket, events, 0});
    }
    int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    // A timeout or a poll error, EINTR included, returns 0 and leaves every entry's flags
    // untouched.
    if (ready <= 0) return 0;
    if (fds[0].revents != 0) {
        wakeFd.Clear();
        // The waker is not counted, so the result is the number of ready sockets.
        --ready;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const short revents = fds[i + 1].revents;
        entries[i].failed = (revents & (POLLERR | POLLNVAL)) != 0;
        // A hang-up or error shows as readable, so the receive learns of it.
        entries[i].readable = (revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        entries[i].writable = (revents & (POLLOUT | POLLERR)) != 0;
    }
    return ready;
}

}  // namespace vane::posix
