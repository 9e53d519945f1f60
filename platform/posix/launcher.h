// Starts other programs: the user's browser without waiting for it, the
// desktop's database tools waiting for their end.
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

// Starts argv[0] the same way, with its output discarded, and waits for its
// end, at most timeoutMs, after which it is killed. Its exit status; -1 when
// it could not be started, was killed or ended by a signal.
int RunToEnd(const std::vector<std::string>& argv, int timeoutMs);

}  // namespace vane::posix
