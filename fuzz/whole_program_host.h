// The whole-program target's host: the headless host, told of every event
// another thread posts, so that a run can wait on the network thread's
// events instead of sleeping.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/headless/headless_host.h"

namespace vane::fuzz::whole_program {

class PostWatchingHost final : public headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void PostEvent(UiEvent event) override;

    // Events posted so far.
    std::uint64_t Posts();
    // Blocks until more than seen events were posted.
    void WaitForPostAfter(std::uint64_t seen);
    // True when the network thread has told whether it reached its
    // server (its first event).
    bool Announced(std::thread::id thread);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::uint64_t posts_ = 0;
    std::thread::id announcer_;
};

}  // namespace vane::fuzz::whole_program
