// The hand-over between a second start and the running program: the second
// start sends its courseware path over the single-instance socket, the
// running program takes it or refuses it, and the second start ends with
// what it was told.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/single_instance.h"

namespace vane {

struct AppContext;
class Host;
struct Settings;

// How a second start ends.
struct SecondStartOutcome {
    int exitCode = 0;
    std::u16string failure;  // the program's own warning, to be shown in a box when set
    std::string error;       // a line for the terminal when set
    bool unanswered = false; // no running program answered
};

// Hands devicePath (empty: only raise the running window) to the running
// program named name. A path that a course reference cannot hold fails here
// with the warning a first start shows for it, and is never sent.
SecondStartOutcome HandToRunningProgram(const std::string& runtimeDir, const std::string& name,
                                        std::u16string_view devicePath, const Settings* settings,
                                        int timeoutMs);

// How a start settles who runs the program: it becomes the running program
// (primary set), or it handed its path over and ends with outcome, or the
// instance folder cannot be used (error set) and it runs without second starts.
struct StartClaim {
    std::unique_ptr<posix::SingleInstance> primary;
    bool handedOver = false;
    SecondStartOutcome outcome;
    std::string error;
};

// Waits between two attempts; attempt counts from 1.
using RetryPause = std::function<void(int attempt)>;

// Becomes the running program named name, or hands devicePath to it. A
// running program that does not answer (it is still starting, or already
// closing) is asked again after pause until timeoutMs have passed; one that
// has exited meanwhile leaves its place to this start.
StartClaim ClaimOrHandOver(const std::string& runtimeDir, const std::string& name,
                           std::u16string_view devicePath, const Settings* settings,
                           int timeoutMs, const RetryPause& pause);

// The running program's listener: takes an empty message (raise only) or a
// well-formed forwarded path and passes it to deliver, on the listener's
// thread; refuses anything else.
posix::SingleInstance::MessageHandler ForwardedMessageHandler(
    std::function<void(std::vector<std::uint8_t> message)> deliver);

// What second starts hand over while the running program starts. The
// listener answers them from the moment the program is the primary
// instance; their messages wait here, in the order they came, until the
// core can take them, and from then on pass straight through. Each message
// becomes a call of raise followed by a ForwardedPath event posted to the
// host (none for an empty one). Take may be called from any thread.
class HandOverQueue {
public:
    HandOverQueue(Host& host, std::function<void()> raise);
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    void Take(std::vector<std::uint8_t> message);
    // The core can take messages: those held are passed on, in order.
    void Open();

private:
    void Pass(std::vector<std::uint8_t> message);

    Host& host_;
    std::function<void()> raise_;
    std::mutex mutex_;
    bool open_ = false;
    std::deque<std::vector<std::uint8_t>> held_;
};

// Sets up the running program's core behind its main window, which is shown
// first so that the boxes start-up shows stand over it; then opens the
// hand-over queue, as the core can take forwarded paths once start-up's
// boxes are closed. False when set-up failed.
bool StartRunningProgram(AppContext& ctx, std::u16string_view commandLinePath,
                         HandOverQueue& handOver);

}  // namespace vane
