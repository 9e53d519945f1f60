// The hand-over between a second start and the running program: the second
// start sends its courseware path over the single-instance socket, the
// running program takes it or refuses it, and the second start ends with
// what it was told.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/single_instance.h"

namespace vane {

struct Settings;

// How a second start ends.
struct SecondStartOutcome {
    int exitCode = 0;
    std::u16string failure;  // the program's own warning, to be shown in a box when set
    std::string error;       // a line for the terminal when set
};

// Hands devicePath (empty: only raise the running window) to the running
// program named name. A path that a course reference cannot hold fails here
// with the warning a first start shows for it, and is never sent.
SecondStartOutcome HandToRunningProgram(const std::string& runtimeDir, const std::string& name,
                                        std::u16string_view devicePath, const Settings* settings,
                                        int timeoutMs);

// The running program's listener: takes an empty message (raise only) or a
// well-formed forwarded path and passes it to deliver, on the listener's
// thread; refuses anything else.
posix::SingleInstance::MessageHandler ForwardedMessageHandler(
    std::function<void(std::vector<std::uint8_t> message)> deliver);

}  // namespace vane
