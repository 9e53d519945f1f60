// One running program per user and edition: a lock file plus a Unix-domain
// socket in $XDG_RUNTIME_DIR. A second start connects and hands over its
// message (or nothing, which only raises the first window).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vane::posix {

class SingleInstance {
public:
    // Called on the listener thread with each message received from a peer of
    // the same user; an empty message asks only to raise the window. True
    // takes the message, false refuses it; the peer is told either way.
    using MessageHandler = std::function<bool(std::vector<std::uint8_t> message)>;

    // What the primary instance said to a message.
    enum class Answer { Accepted, Refused, None };

    // Becomes the primary instance named name in runtimeDir, or returns null:
    // with error empty when another instance is primary, with error set when
    // the folder cannot be used (not a folder of this user closed to others).
    static std::unique_ptr<SingleInstance> Acquire(const std::string& runtimeDir,
                                                   const std::string& name, std::string* error);
    ~SingleInstance();

    // Starts serving second starts on a thread of its own, which the
    // destructor stops and joins. Second starts are served side by side, each
    // given a little time to send, so idle or slow peers never hold up the
    // others; a peer that does not finish in time, or sends more than
    // kMaxMessage, is refused. False when already listening.
    bool Listen(MessageHandler handler);
    // Stops serving and removes the socket, but stays the primary instance:
    // for the time the program shuts down, second starts find nobody to
    // answer them and ask again until the lock is free.
    void StopListening();

    // Sends message to the primary instance and waits up to timeoutMs for its
    // answer; None when there is no primary or it did not answer.
    static Answer SendToPrimary(const std::string& runtimeDir, const std::string& name,
                                const std::vector<std::uint8_t>& message, int timeoutMs);

    // The largest message a primary accepts; a longer one is refused.
    static constexpr std::size_t kMaxMessage = 4096;

private:
    SingleInstance() = default;
    struct State;
    std::unique_ptr<State> state_;
};

// $XDG_RUNTIME_DIR, else a private folder under /tmp named for the user;
// empty when that folder exists but is not private to the user.
std::string RuntimeDirectory();

}  // namespace vane::posix
