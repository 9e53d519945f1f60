/*
 * Passes each event on to the headless host, then counts it under the mutex and wakes every
 * waiter. It also records which thread posted a free-request network event that reports running or
 * no server. The base host gets the event before the count rises, so a woken waiter always finds
 * the event already delivered.
 */
#include "fuzz/whole_program_host.h"

#include <utility>

#include "download/transfer.h"

namespace vane::fuzz::whole_program {

void PostWatchingHost::PostEvent(UiEvent event) {
    // This is computed before the move, because the event is gone once the base host takes it.
    const bool announcement = event.kind == UiEventKind::NetworkEvent && event.a == kRequestFree &&
                              (event.b == kEventRunning || event.b == kEventNoServer);
    HeadlessHost::PostEvent(std::move(event));
    {
        std::lock_guard lock(mutex_);
        ++posts_;
        if (announcement) announcer_ = std::this_thread::get_id();
    }
    posted_.notify_all();
}

std::uint64_t PostWatchingHost::Posts() {
    std::lock_guard lock(mutex_);
    return posts_;
}

void PostWatchingHost::WaitForPostAfter(std::uint64_t seen) {
    std::unique_lock lock(mutex_);
    // The predicate returns at once if the count has already passed seen, and it guards against
    // spurious wakeups.
    posted_.wait(lock, [&] { return posts_ > seen; });
}

bool PostWatchingHost::Announced(std::thread::id thread) {
    std::lock_guard lock(mutex_);
    return announcer_ == thread;
}

}  // namespace vane::fuzz::whole_program
