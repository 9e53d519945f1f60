/*
 * Settles at start whether this process becomes the running program or hands its courseware path
 * to one already running, and on the running side holds handed-over messages until the core can
 * take them. ClaimOrHandOver tries to take the single instance; when that fails without an error,
 * it calls HandToRunningProgram, and asks again while no program answers and time remains. The
 * running program's listener checks each message through ForwardedMessageHandler, whose deliver
 * feeds HandOverQueue::Take. Messages wait in the queue until StartRunningProgram opens it after
 * set-up, then each becomes a raise plus a posted event.
 */
#include "apps/common/hand_over.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/app_context.h"
#include "core/forwarded_path.h"
#include "core/startup.h"
#include "platform/host.h"

namespace vane {

SecondStartOutcome HandToRunningProgram(const std::string& runtimeDir, const std::string& name,
                                        std::u16string_view devicePath, const Settings* settings,
                                        int timeoutMs) {
    SecondStartOutcome outcome;
    // Starts as failure, so every path except an Accepted answer ends with exit code 1.
    outcome.exitCode = 1;
    // A path too long to open is caught before anything is sent, with the warning a first start
    // would show.
    if (!OutsidePathFits(devicePath)) {
        outcome.failure = OutsidePathFailure(settings, devicePath);
        outcome.error = name + ": the path of the file is too long to be opened";
        return outcome;
    }
    std::vector<std::uint8_t> message;
    // An empty path sends an empty message, which the listener takes as raise only.
    if (!devicePath.empty()) message = EncodeForwardedPath(devicePath);
    switch (posix::SingleInstance::SendToPrimary(runtimeDir, name, message, timeoutMs)) {
    case posix::SingleInstance::Answer::Accepted: outcome.exitCode = 0; break;
    case posix::SingleInstance::Answer::Refused:
        outcome.error = name + ": the running program refused the file";
        break;
    case posix::SingleInstance::Answer::None:
        outcome.error = name + ": the running program did not answer";
        outcome.unanswered = true;
        break;
    }
    return outcome;
}

StartClaim ClaimOrHandOver(const std::string& runtimeDir, const std::string& name,
                           std::u16string_view devicePath, const Settings* settings,
                           int timeoutMs, const RetryPause& pause) {
    using SteadyClock = std::chrono::steady_clock;
    // The deadline is fixed once, so all attempts share a single timeoutMs budget.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    StartClaim claim;
    for (int attempt = 1;; ++attempt) {
        claim.primary = posix::SingleInstance::Acquire(runtimeDir, name, &claim.error);
        // A non-empty error means the instance folder cannot be used: primary stays null and
        // handedOver false, so the caller runs without second starts.
        if (claim.primary || !claim.error.empty()) return claim;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - SteadyClock::now());
        // The time left is clamped at 0, so a passed deadline never gives a negative timeout.
        claim.outcome = HandToRunningProgram(runtimeDir, name, devicePath, settings,
                                             static_cast<int>(std::max<long long>(left.count(), 0)));
        // Only a running program that did not answer is asked again.
        if (!claim.outcome.unanswered || SteadyClock::now() >= deadline) {
            claim.handedOver = true;
            return claim;
        }
        // After the pause the loop tries Acquire again, so a running program that exited meanwhile
        // lets this start become primary.
        pause(attempt);
    }
}

posix::SingleInstance::MessageHandler ForwardedMessageHandler(
    std::function<void(std::vector<std::uint8_t> message)> deliver) {
    return [deliver = std::move(deliver)](std::vector<std::uint8_t> message) {
        // A non-empty message that does not decode is refused and never delivered; an empty one
        // passes as raise only.
        if (!message.empty() && !DecodeForwardedPath(message)) return false;
        deliver(std::move(message));
        return true;
    };
}

HandOverQueue::HandOverQueue(Host& host, std::function<void()> raise)
    : host_(host), raise_(std::move(raise)) {}

void HandOverQueue::Take(std::vector<std::uint8_t> message) {
    // The lock also covers Pass and Open's drain. Take on the listener thread and Open on the main
    // thread therefore cannot interleave, and order is kept.
    const std::lock_guard lock(mutex_);
    if (open_)
        Pass(std::move(message));
    else
        held_.push_back(std::move(message));
}

void HandOverQueue::Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    while (!held_.empty()) {
        Pass(std::move(held_.front()));
        held_.pop_front();
    }
}

// Called with the lock held, so that messages reach the host in the order
// they came. The window comes to the front before the path is opened, so
// that a box the opening shows stands over it.
void HandOverQueue::Pass(std::vector<std::uint8_t> message) {
    if (raise_) raise_();
    // An empty message only raises the window; no event is posted.
    if (message.empty()) return;
    UiEvent forwarded;
    forwarded.kind = UiEventKind::ForwardedPath;
    forwarded.payload = std::move(message);
    host_.PostEvent(std::move(forwarded));
}

bool StartRunningProgram(AppContext& ctx, std::u16string_view commandLinePath,
                         HandOverQueue& handOver) {
    ctx.host->ShowMainWindow();
    // When set-up fails the queue is never opened, so held messages are never passed on.
    if (!SetUpMainWindow(ctx, commandLinePath)) return false;
    // The window was painted before there was a picture to show.
    ctx.host->InvalidateWindow();
    handOver.Open();
    return true;
}

}  // namespace vane
