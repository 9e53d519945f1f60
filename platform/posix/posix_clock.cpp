/*
 * Reads the realtime clock as whole seconds since the Unix epoch, dropping nanoseconds.
 */
#include "platform/posix/posix_clock.h"

#include <time.h>

namespace vane::posix {

std::int64_t PosixClock::UnixSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec);
}

}  // namespace vane::posix
