#include "platform/posix/launcher.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vane::posix {
namespace {

void* WaitForChild(void* argument) {
    const auto pid = static_cast<pid_t>(reinterpret_cast<std::intptr_t>(argument));
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

// Reaps the child on a thread of its own; without one the child is left to
// the end of this process.
void ReapLater(pid_t pid) {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return;
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    ::pthread_create(&thread, &attributes, WaitForChild,
                     reinterpret_cast<void*>(static_cast<std::intptr_t>(pid)));
    ::pthread_attr_destroy(&attributes);
}

// posix_spawn's attribute and file-action records, destroyed on every path.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    bool attributesMade = false;
    bool actionsMade = false;

    ~SpawnSetup() {
        if (actionsMade) ::posix_spawn_file_actions_destroy(&actions);
        if (attributesMade) ::posix_spawnattr_destroy(&attributes);
    }

    // quiet: the child's output goes to /dev/null as well.
    int Prepare(bool quiet) {
        if (int error = ::posix_spawnattr_init(&attributes)) return error;
        attributesMade = true;
        if (int error = ::posix_spawn_file_actions_init(&actions)) return error;
        actionsMade = true;
        // The child starts with no blocked signals and in a session of its own,
        // so it neither inherits our mask nor ends with our terminal.
        sigset_t none;
        sigemptyset(&none);
        if (int error = ::posix_spawnattr_setsigmask(&attributes, &none)) return error;
        const short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID;
        if (int error = ::posix_spawnattr_setflags(&attributes, flags)) return error;
        if (int error = ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0))
            return error;
        if (!quiet) return 0;
        for (const int fd : {1, 2}) {
            if (int error = ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0))
                return error;
        }
        return 0;
    }

    // Starts argv (already checked to be non-empty); the child's id, or the
    // error as a negative number.
    pid_t Spawn(const std::vector<std::string>& argv) {
        std::vector<char*> arguments;
        arguments.reserve(argv.size() + 1);
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        pid_t pid = -1;
        if (int error = ::posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ))
            return -error;
        return pid;
    }
};

constexpr int kPollMs = 5;

}  // namespace

LaunchResult LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return {EINVAL, -1};
    SpawnSetup setup;
    if (int error = setup.Prepare(false)) return {error, -1};
    const pid_t pid = setup.Spawn(argv);
    if (pid < 0) return {-pid, -1};
    ReapLater(pid);
    return {0, pid};
}

int RunToEnd(const std::vector<std::string>& argv, int timeoutMs) {
    if (argv.empty() || argv.front().empty()) return -1;
    SpawnSetup setup;
    if (setup.Prepare(true) != 0) return -1;
    const pid_t pid = setup.Spawn(argv);
    if (pid < 0) return -1;
    int status = 0;
    for (int waited = 0;; waited += kPollMs) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (waited >= timeoutMs) break;
        ::usleep(kPollMs * 1000);
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

}  // namespace vane::posix
