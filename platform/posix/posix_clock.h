// The system clock.
#pragma once

#include "platform/clock.h"

namespace vane::posix {

class PosixClock : public Clock {
public:
    std::int64_t UnixSeconds() override;
};

}  // namespace vane::posix
