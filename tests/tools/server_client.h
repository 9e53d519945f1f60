// A client of our HTTP server on 127.0.0.1 for the tests: its connect and
// each receive give up after a few seconds, so that a server that never
// answers fails a test instead of hanging the suite.
#pragma once

#include <cstdint>
#include <string>

#include "platform/posix/unique_fd.h"

namespace vane::testing {

// A connection to port; invalid when the connect failed or gave up.
posix::UniqueFd ConnectToServer(std::uint16_t port);

// Sends all of bytes; false when the connection refused some.
bool SendToServer(int connection, const std::string& bytes);

// What arrived until the server closed the connection or a receive gave up
// or failed; closed tells which.
struct Received {
    std::string bytes;
    bool closed = false;  // the server ended the connection
};
Received ReceiveUntilClosed(int connection);

// The whole reply to "GET target", or what arrived before the wait gave up.
std::string GetFromServer(std::uint16_t port, const std::string& target);

}  // namespace vane::testing
