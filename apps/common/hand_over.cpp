#include "apps/common/hand_over.h"

#include "core/forwarded_path.h"
#include "core/startup.h"

namespace vane {

SecondStartOutcome HandToRunningProgram(const std::string& runtimeDir, const std::string& name,
                                        std::u16string_view devicePath, const Settings* settings,
                                        int timeoutMs) {
    SecondStartOutcome outcome;
    outcome.exitCode = 1;
    if (!OutsidePathFits(devicePath)) {
        outcome.failure = OutsidePathFailure(settings, devicePath);
        outcome.error = name + ": the path of the file is too long to be opened";
        return outcome;
    }
    std::vector<std::uint8_t> message;
    if (!devicePath.empty()) message = EncodeForwardedPath(devicePath);
    switch (posix::SingleInstance::SendToPrimary(runtimeDir, name, message, timeoutMs)) {
    case posix::SingleInstance::Answer::Accepted: outcome.exitCode = 0; break;
    case posix::SingleInstance::Answer::Refused:
        outcome.error = name + ": the running program refused the file";
        break;
    case posix::SingleInstance::Answer::None:
        outcome.error = name + ": the running program did not answer";
        break;
    }
    return outcome;
}

posix::SingleInstance::MessageHandler ForwardedMessageHandler(
    std::function<void(std::vector<std::uint8_t> message)> deliver) {
    return [deliver = std::move(deliver)](std::vector<std::uint8_t> message) {
        if (!message.empty() && !DecodeForwardedPath(message)) return false;
        deliver(std::move(message));
        return true;
    };
}

}  // namespace vane
