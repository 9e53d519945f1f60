#include "platform/posix/end_signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vane::posix {
namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler: a signal handler can reach nothing
// else. -1 while no EndSignals lives.
std::atomic<int> gWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// Set by the handler: the program is ending on a signal.
std::atomic<bool> gSignalCame{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only async-signal-safe calls: a byte into a pipe that never blocks. A full
// pipe already says that a signal came.
void OnEndSignal(int) {
    const int savedErrno = errno;
    gSignalCame.store(true, std::memory_order_relaxed);
    const int fd = gWriteFd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

struct EndSignals::State {
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, kEndSignals.size()> previous{};
    std::size_t installed = 0;  // handlers installed, in kEndSignals order

    ~State() {
        // A program ending on a signal is past its shutdown but not yet
        // gone: a default action now would cut its exit short and change
        // its status, so the handlers stay, writing nowhere once the pipe is
        // closed. (Unlike SIG_IGN, they do not pass on to programs it starts.)
        if (!gSignalCame.load()) {
            for (std::size_t i = 0; i < installed; ++i)
                ::sigaction(kEndSignals[i], &previous[i], nullptr);
        }
        gWriteFd.store(-1);
        for (const int fd : pipe) {
            if (fd >= 0) ::close(fd);
        }
    }
};

std::unique_ptr<EndSignals> EndSignals::Install(std::string* error) {
    auto fail = [error](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return nullptr;
    };
    if (gWriteFd.load() >= 0) {
        errno = EBUSY;
        return fail("end signals");
    }
    auto state = std::make_unique<State>();
    gSignalCame.store(false);
    if (::pipe2(state->pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
    gWriteFd.store(state->pipe[1]);
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume; the handler stays for every later signal.
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        if (::sigaction(signal, &action, &state->previous[state->installed]) != 0)
            return fail("sigaction");
        ++state->installed;
    }
    std::unique_ptr<EndSignals> signals(new EndSignals());
    signals->state_ = std::move(state);
    return signals;
}

EndSignals::~EndSignals() = default;

int EndSignals::ReadFd() const { return state_->pipe[0]; }

bool EndSignals::Take() {
    bool came = false;
    std::array<char, 64> bytes{};
    while (::read(state_->pipe[0], bytes.data(), bytes.size()) > 0) came = true;
    return came;
}

}  // namespace vane::posix
