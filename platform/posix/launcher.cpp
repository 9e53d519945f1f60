#include "platform/posix/launcher.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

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

    int Prepare() {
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
        return ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
};

}  // namespace

LaunchResult LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return {EINVAL, -1};
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    SpawnSetup setup;
    if (int error = setup.Prepare()) return {error, -1};
    pid_t pid = -1;
    if (int error = ::posix_spawnp(&pid, arguments[0], &setup.actions, &setup.attributes,
                                   arguments.data(), environ))
        return {error, -1};
    ReapLater(pid);
    return {0, pid};
}

}  // namespace vane::posix
