// Starts another program (the user's browser) without waiting for it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace vane::posix {

struct LaunchResult {
    int error = 0;  // 0, or the errno of the failed start
    pid_t pid = -1;
};

// Starts argv[0], looked up in PATH, with argv as its arguments: never
// through a shell, in a session of its own, standard input from /dev/null.
// A detached thread waits for its end, so it never lingers as a zombie.
LaunchResult LaunchDetached(const std::vector<std::string>& argv);

}  // namespace vane::posix
