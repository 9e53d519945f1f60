// The platform's wait cursor for the life of a long operation on the UI
// thread; the previous cursor comes back when it ends.
#pragma once

#include "platform/host.h"

namespace vane {

class WaitCursor {
public:
    explicit WaitCursor(Host& host) : host_(host) { host_.SetWaitCursor(true); }
    ~WaitCursor() { host_.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Host& host_;
};

}  // namespace vane
