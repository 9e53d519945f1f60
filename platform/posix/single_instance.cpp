#include "platform/posix/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/posix/unique_fd.h"

namespace vane::posix {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a second start may take to deliver its message.
constexpr std::chrono::milliseconds kReadTimeout{2000};
// Second starts served at once; one more takes the place of the oldest.
constexpr std::size_t kMaxPeers = 16;
constexpr int kBacklog = 8;
constexpr std::uint8_t kAccepted = 1;
constexpr std::uint8_t kRefused = 0;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The folder must be a real folder of this user that nobody else can read or
// write, so that its socket and lock cannot be planted or reached by others.
bool CheckPrivateFolder(const std::string& folder, std::string* error) {
    struct stat info {};
    std::string problem;
    if (folder.empty() || folder[0] != '/') {
        problem = "runtime folder is not an absolute path";
    } else if (::lstat(folder.c_str(), &info) != 0) {
        problem = SystemError(folder);
    } else if (!S_ISDIR(info.st_mode)) {
        problem = folder + " is not a folder";
    } else if (info.st_uid != ::getuid()) {
        problem = folder + " belongs to another user";
    } else if ((info.st_mode & 077) != 0) {
        problem = folder + " is open to other users";
    } else {
        return true;
    }
    if (error != nullptr) {
        *error = problem;
    }
    return false;
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsThisUser(int socket) {
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof(peer) && peer.uid == ::getuid();
}

// Waits until fd is ready for events; false on time-out, on an error or when
// wakeFd (ignored when negative) becomes readable first.
bool WaitFor(int fd, short events, int wakeFd, SteadyClock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int ready =
            ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready > 0) {
            return fds[1].revents == 0 && fds[0].revents != 0;
        }
    }
}

// A second start being served: what it sent so far and until when it may send.
struct Peer {
    UniqueFd connection;
    SteadyClock::time_point deadline;
    std::vector<std::uint8_t> message;
};

void SendAnswer(const Peer& peer, std::uint8_t answer) {
    static_cast<void>(::send(peer.connection.Get(), &answer, 1, MSG_NOSIGNAL));
}

// Reads what the peer has sent; at its end hands the message on and answers.
// False when the peer is done with: answered, over the limit (refused) or
// broken.
bool ReadFromPeer(Peer& peer, const SingleInstance::MessageHandler& handler) {
    std::uint8_t buffer[1024];
    for (;;) {
        const ssize_t got = ::recv(peer.connection.Get(), buffer, sizeof(buffer), 0);
        if (got == 0) {
            SendAnswer(peer, handler(std::move(peer.message)) ? kAccepted : kRefused);
            return false;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno == EAGAIN;
        }
        if (peer.message.size() + static_cast<std::size_t>(got) > SingleInstance::kMaxMessage) {
            SendAnswer(peer, kRefused);
            return false;
        }
        peer.message.insert(peer.message.end(), buffer, buffer + got);
    }
}

// Takes every waiting connection of this user; when all places are taken,
// the oldest peer is refused to make room, so idle peers never shut out a
// real second start.
void AcceptPeers(int listener, std::vector<Peer>& peers) {
    for (;;) {
        UniqueFd connection(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.Valid()) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        if (!PeerIsThisUser(connection.Get())) {
            continue;
        }
        if (peers.size() >= kMaxPeers) {
            SendAnswer(peers.front(), kRefused);
            peers.erase(peers.begin());
        }
        peers.push_back({std::move(connection), SteadyClock::now() + kReadTimeout, {}});
    }
}

// Refuses the peers whose time is up; returns how long poll may wait for the
// next deadline (-1: no peer, wait without end).
int RefuseLatePeers(std::vector<Peer>& peers) {
    const auto now = SteadyClock::now();
    std::erase_if(peers, [now](const Peer& peer) {
        if (peer.deadline > now) {
            return false;
        }
        SendAnswer(peer, kRefused);
        return true;
    });
    if (peers.empty()) {
        return -1;
    }
    // Peers are kept in the order they came, so the first is due first.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(peers.front().deadline - now);
    return static_cast<int>(wait.count());
}

// Serves every second start at once, each with its own deadline, until
// wakeFd becomes readable.
void ServeLoop(int listener, int wakeFd, const SingleInstance::MessageHandler& handler) {
    std::vector<Peer> peers;
    std::vector<pollfd> fds;
    for (;;) {
        const int timeout = RefuseLatePeers(peers);
        fds.assign({{wakeFd, POLLIN, 0}, {listener, POLLIN, 0}});
        for (const Peer& peer : peers) {
            fds.push_back({peer.connection.Get(), POLLIN, 0});
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents != 0 || (fds[1].revents & (POLLERR | POLLNVAL)) != 0) {
            return;
        }
        // Backwards, so that removing a peer leaves the earlier indices in place.
        for (std::size_t i = peers.size(); i-- > 0;) {
            if (fds[i + 2].revents != 0 && !ReadFromPeer(peers[i], handler)) {
                peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if ((fds[1].revents & POLLIN) != 0) {
            AcceptPeers(listener, peers);
        }
    }
}

}  // namespace

struct SingleInstance::State {
    UniqueFd lock;
    UniqueFd listener;
    UniqueFd wakeRead;
    UniqueFd wakeWrite;  // closed to stop the listener thread
    std::string socketPath;
    std::thread thread;
};

std::unique_ptr<SingleInstance> SingleInstance::Acquire(const std::string& runtimeDir,
                                                        const std::string& name,
                                                        std::string* error) {
    std::string ignored;
    std::string& problem = error != nullptr ? *error : ignored;
    problem.clear();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        problem = "invalid instance name";
        return nullptr;
    }
    if (!CheckPrivateFolder(runtimeDir, &problem)) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    const std::string base = runtimeDir + "/" + name;
    state->socketPath = base + ".sock";
    sockaddr_un address{};
    if (!MakeAddress(state->socketPath, address)) {
        problem = state->socketPath + ": path too long for a socket";
        return nullptr;
    }
    const std::string lockPath = base + ".lock";
    state->lock.Reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!state->lock.Valid()) {
        problem = SystemError(lockPath);
        return nullptr;
    }
    // Whoever holds the lock is the primary instance.
    if (::flock(state->lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            problem = SystemError(lockPath);
        }
        return nullptr;
    }
    // A socket left behind by a primary that died is ours to replace now.
    if (::unlink(state->socketPath.c_str()) != 0 && errno != ENOENT) {
        problem = SystemError(state->socketPath);
        return nullptr;
    }
    state->listener.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!state->listener.Valid() ||
        ::bind(state->listener.Get(), reinterpret_cast<const sockaddr*>(&address),
               sizeof(address)) != 0) {
        problem = SystemError(state->socketPath);
        return nullptr;
    }
    int wake[2];
    if (::chmod(state->socketPath.c_str(), 0600) != 0 ||
        ::listen(state->listener.Get(), kBacklog) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        problem = SystemError(state->socketPath);
        ::unlink(state->socketPath.c_str());
        return nullptr;
    }
    state->wakeRead.Reset(wake[0]);
    state->wakeWrite.Reset(wake[1]);
    std::unique_ptr<SingleInstance> instance(new SingleInstance());
    instance->state_ = std::move(state);
    return instance;
}

SingleInstance::~SingleInstance() {
    if (!state_) {
        return;
    }
    StopListening();
    state_->lock.Reset();
}

void SingleInstance::StopListening() {
    if (!state_ || !state_->listener.Valid()) {
        return;
    }
    state_->wakeWrite.Reset();
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
    state_->listener.Reset();
    // The socket goes while the lock is still held, so it cannot be a
    // successor's socket.
    ::unlink(state_->socketPath.c_str());
}

bool SingleInstance::Listen(MessageHandler handler) {
    if (!state_ || state_->thread.joinable() || !state_->listener.Valid() || !handler) {
        return false;
    }
    state_->thread =
        std::thread([listener = state_->listener.Get(), wake = state_->wakeRead.Get(),
                     handler = std::move(handler)] { ServeLoop(listener, wake, handler); });
    return true;
}

SingleInstance::Answer SingleInstance::SendToPrimary(const std::string& runtimeDir,
                                                     const std::string& name,
                                                     const std::vector<std::uint8_t>& message,
                                                     int timeoutMs) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    sockaddr_un address{};
    if (!MakeAddress(runtimeDir + "/" + name + ".sock", address)) {
        return Answer::None;
    }
    const UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const auto* target = reinterpret_cast<const sockaddr*>(&address);
    if (!connection.Valid() || ::connect(connection.Get(), target, sizeof(address)) != 0 ||
        !PeerIsThisUser(connection.Get())) {
        return Answer::None;
    }
    std::size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t put =
            ::send(connection.Get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (put > 0) {
            sent += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EAGAIN) {
            if (!WaitFor(connection.Get(), POLLOUT, -1, deadline)) {
                return Answer::None;
            }
        } else if (put < 0 && (errno == EPIPE || errno == ECONNRESET)) {
            break;  // answered before the end, which can only be a refusal
        } else if (put == 0 || errno != EINTR) {
            return Answer::None;
        }
    }
    ::shutdown(connection.Get(), SHUT_WR);
    std::uint8_t answer = kRefused;
    for (;;) {
        if (!WaitFor(connection.Get(), POLLIN, -1, deadline)) {
            return Answer::None;
        }
        const ssize_t got = ::recv(connection.Get(), &answer, 1, 0);
        if (got == 1) {
            return answer == kAccepted ? Answer::Accepted : Answer::Refused;
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            return Answer::None;
        }
    }
}

std::string RuntimeDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    const std::string folder = "/tmp/vane-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return CheckPrivateFolder(folder, nullptr) ? folder : std::string();
}

}  // namespace vane::posix
