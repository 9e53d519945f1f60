// Time sources; the headless host substitutes a virtual clock.
#pragma once

#include <cstdint>

namespace vane {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall time in seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UnixSeconds() = 0;
};

}  // namespace vane
