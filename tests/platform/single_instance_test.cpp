/*
 * Tests SingleInstance, which makes one process per name the primary by owning a Unix socket in a
 * private runtime folder, and which lets later starts send that primary a message and receive an
 * answer. Primary() acquires the name in the fixture's temporary folder and installs a handler
 * that asks accept_, then records each message under a mutex that Received also takes. Send goes
 * through SendToPrimary with a one-second timeout. The tests cover exclusivity, message size
 * limits, stale sockets, folder permissions, idle or stalling peers, prompt shutdown, and peers
 * run by another user.
 */
#include "platform/posix/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/posix/unique_fd.h"
#include "tests/temp_folder.h"

namespace vane::posix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Answer = SingleInstance::Answer;
using SteadyClock = std::chrono::steady_clock;

// Tests that expect an immediate answer require it in under half of this timeout, so a refusal
// that only came from the timeout would fail them.
constexpr int kTimeoutMs = 1000;

// Connects a bare client to the instance's socket; -1 when that fails.
UniqueFd ConnectRaw(const std::string& socketPath) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The value-initialised address is all zero, and strncpy copies at most one byte less than
    // sun_path holds, so the path stays terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // After a failed connect the fd is reset, so callers test Valid() instead of checking
        // errno.
        fd.Reset();
    }
    return fd;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    std::string Dir() const { return tmp_.Path().string(); }
    // The socket file is expected at the folder joined with the name and ".sock".
    std::string SocketPath() const { return Dir() + "/penvane.sock"; }

    // The handler calls accept_ before recording, so refused messages are recorded too, and its
    // result becomes the sender's answer.
    std::unique_ptr<SingleInstance> Primary() {
        std::string error;
        auto primary = SingleInstance::Acquire(Dir(), "penvane", &error);
        EXPECT_EQ(error, "");
        if (primary) {
            EXPECT_TRUE(primary->Listen([this](Bytes message) {
                const bool take = accept_(message);
                const std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(std::move(message));
                return take;
            }));
        }
        return primary;
    }

    std::vector<Bytes> Received() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    Answer Send(const Bytes& message) {
        return SingleInstance::SendToPrimary(Dir(), "penvane", message, kTimeoutMs);
    }

    testing::TempFolder tmp_;
    // What the primary's handler says to each message it is handed.
    std::function<bool(const Bytes&)> accept_ = [](const Bytes&) { return true; };

private:
    std::mutex mutex_;
    std::vector<Bytes> received_;
};

// A second Acquire of the same name gets null with an empty error, which marks a refusal rather
// than a failure; another name is independent, and a null error pointer is allowed.
TEST_F(SingleInstanceTest, OnlyOnePrimaryUntilItEnds) {
    auto first = Primary();
    ASSERT_NE(first, nullptr);
    std::string error = "unset";
    EXPECT_EQ(SingleInstance::Acquire(Dir(), "penvane", &error), nullptr);
    EXPECT_EQ(error, "");  // refused because another is primary, not a failure
    EXPECT_NE(SingleInstance::Acquire(Dir(), "keyvane", nullptr), nullptr);

    // Ending the primary removes its socket file, so a new primary can take the name.
    first.reset();
    EXPECT_FALSE(fs::exists(SocketPath()));
    auto second = Primary();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Send({}), Answer::Accepted);
}

// Messages of 0 bytes and of exactly kMaxMessage bytes are both delivered and accepted, in the
// order sent.
TEST_F(SingleInstanceTest, DeliversMessagesUpToTheLimitAndAcknowledgesThem) {
    const Bytes path = {'\\', 'a', '.', 'q', 'e', 'l'};
    const Bytes largest(SingleInstance::kMaxMessage, 0x5A);
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(Send(path), Answer::Accepted);
    EXPECT_EQ(Send({}), Answer::Accepted);
    EXPECT_EQ(Send(largest), Answer::Accepted);
    EXPECT_EQ(Received(), (std::vector<Bytes>{path, {}, largest}));
}

// Oversized messages are refused without reaching the handler and without waiting out the timeout;
// a message the handler rejects is still recorded but answered as refused.
TEST_F(SingleInstanceTest, RefusesOversizedAndUnwantedMessagesWithAnAnswer) {
    accept_ = [](const Bytes& message) { return message != Bytes{'n'}; };
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    const auto start = SteadyClock::now();
    EXPECT_EQ(Send(Bytes(SingleInstance::kMaxMessage + 1, 0x5A)), Answer::Refused);
    EXPECT_EQ(Send(Bytes(64 * 1024, 0x5A)), Answer::Refused);
    EXPECT_EQ(Send({'n'}), Answer::Refused);
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(kTimeoutMs / 2));
    EXPECT_EQ(Send({'x'}), Answer::Accepted);
    EXPECT_EQ(Received(), (std::vector<Bytes>{{'n'}, {'x'}}));
}

// With no socket present the sender must get None at once, without waiting for the timeout.
TEST_F(SingleInstanceTest, SendingWithoutAPrimaryFailsAtOnce) {
    const auto start = SteadyClock::now();
    EXPECT_EQ(Send({'x'}), Answer::None);
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(kTimeoutMs / 2));
}

TEST_F(SingleInstanceTest, ReplacesTheSocketOfAPrimaryThatDied) {
    {
        // This socket is bound but never listened on, then closed, which leaves a socket file that
        // nothing answers, as a dead primary would.
        UniqueFd stale(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, SocketPath().c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(stale.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                  0);
    }
    EXPECT_EQ(Send({'x'}), Answer::None);
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    struct stat info {};
    ASSERT_EQ(::stat(SocketPath().c_str(), &info), 0);
    // The replacement socket is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Send({'x'}), Answer::Accepted);
}

// A runtime folder with mode 0755 is refused with an error message, and so is a missing folder;
// both differ from the empty error of the refusal in the earlier exclusivity test.
TEST_F(SingleInstanceTest, RefusesARuntimeFolderOpenToOthers) {
    ASSERT_EQ(::chmod(Dir().c_str(), 0755), 0);
    std::string error;
    EXPECT_EQ(SingleInstance::Acquire(Dir(), "penvane", &error), nullptr);
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_EQ(SingleInstance::Acquire(Dir() + "/missing", "penvane", &error), nullptr);
    EXPECT_NE(error, "");
}

// The folder is refused whoever else it is open to, the group as much as
// everyone.
class RuntimeFolderModeTest : public SingleInstanceTest,
                              public ::testing::WithParamInterface<mode_t> {};

// Every mode that grants the group or others any bit fails; only 0700 gives a primary and an empty
// error.
TEST_P(RuntimeFolderModeTest, OnlyAFolderPrivateToTheUserIsUsed) {
    ASSERT_EQ(::chmod(Dir().c_str(), GetParam()), 0);
    std::string error;
    const auto primary = SingleInstance::Acquire(Dir(), "penvane", &error);
    EXPECT_EQ(primary != nullptr, GetParam() == 0700);
    EXPECT_EQ(error.empty(), GetParam() == 0700);
}

INSTANTIATE_TEST_SUITE_P(Modes, RuntimeFolderModeTest,
                         ::testing::Values(0700, 0750, 0710, 0770, 0705, 0701),
                         [](const auto& info) {
                             // Names the case after its mode in octal, for example mode_0750; 16
                             // bytes hold that with room to spare.
                             char name[16];
                             std::snprintf(name, sizeof(name), "mode_%04o", info.param);
                             return std::string(name);
                         });

// Peers that hold their connection open while a real second start comes.
struct BusyCase {
    const char* name;
    int idle;  // connected, sending nothing
    int slow;  // sending a byte now and then, never finishing
};

class SingleInstanceBusyTest : public SingleInstanceTest,
                               public ::testing::WithParamInterface<BusyCase> {};

// Idle and trickling peers occupy the primary while a real Send arrives, which must still be
// answered within 250 ms and be the only message handed on.
TEST_P(SingleInstanceBusyTest, ASecondStartIsAnsweredWhateverOtherPeersDo) {
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    std::vector<UniqueFd> idle;
    for (int i = 0; i < GetParam().idle; ++i) {
        idle.push_back(ConnectRaw(SocketPath()));
        ASSERT_TRUE(idle.back().Valid());
    }
    std::vector<std::jthread> slow;
    for (int i = 0; i < GetParam().slow; ++i) {
        // The lambda owns its connection; the jthread destructor requests stop and joins, and
        // MSG_NOSIGNAL makes a send on a closed socket return an error instead of raising SIGPIPE.
        slow.emplace_back([fd = ConnectRaw(SocketPath())](std::stop_token stop) {
            while (!stop.stop_requested() && ::send(fd.Get(), "s", 1, MSG_NOSIGNAL) == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    }
    // Gives the primary time to take the busy connections before the real message is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    const Bytes path = {'\\', 'a', '.', 'q', 'e', 'l'};
    const auto start = SteadyClock::now();
    EXPECT_EQ(Send(path), Answer::Accepted);
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(Received(), std::vector<Bytes>{path});
}

INSTANTIATE_TEST_SUITE_P(Peers, SingleInstanceBusyTest,
                         ::testing::Values(BusyCase{"three_idle_one_slow", 3, 1},
                                           BusyCase{"more_idle_than_served_at_once", 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A peer that stops sending is refused when its own time is up, not held.
TEST_F(SingleInstanceTest, APeerThatStallsIsRefusedAtItsDeadline) {
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    const UniqueFd peer = ConnectRaw(SocketPath());
    ASSERT_TRUE(peer.Valid());
    ASSERT_EQ(::send(peer.Get(), "part", 4, 0), 4);
    // The 5 s receive timeout bounds the test if no answer comes; the answer expected is a single
    // zero byte, with nothing handed to the handler.
    const timeval wait{5, 0};
    ASSERT_EQ(::setsockopt(peer.Get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait)), 0);
    std::uint8_t answer = 0xFF;
    EXPECT_EQ(::recv(peer.Get(), &answer, 1, 0), 1);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(Received().empty());
}

TEST_F(SingleInstanceTest, StopsPromptlyWhileAPeerIsStillSending) {
    auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    const UniqueFd peer = ConnectRaw(SocketPath());
    ASSERT_TRUE(peer.Valid());
    ASSERT_EQ(::send(peer.Get(), "part", 4, 0), 4);
    // Give the listener time to take the connection and wait for the rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = SteadyClock::now();
    // Resetting the primary must return in under 500 ms even though a half-sent message is
    // pending, and that message must not be delivered.
    primary.reset();
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(Received().empty());
}

// A peer of another user reaches the socket (the folder is opened up for it)
// but is dropped without its message being handed on.
TEST_F(SingleInstanceTest, IgnoresAPeerOfAnotherUser) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    // 0711 lets other users pass through the folder without listing it, and 0666 lets them connect
    // to the socket.
    ASSERT_EQ(::chmod(Dir().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(SocketPath().c_str(), 0666), 0);
    const std::string socketPath = SocketPath();
    // The child's exit code tells the cases apart: 3 if setuid failed, 2 if connect failed, 1 if
    // no answer byte came, and 0 if one did.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls here: the parent has other threads.
        if (::setuid(65534) != 0) {
            ::_exit(3);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies the terminating zero along with the path.
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::_exit(2);
        }
        const ssize_t sent = ::send(fd, "x", 1, MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        char ack = 0;
        ::_exit(sent == 1 && ::recv(fd, &ack, 1, 0) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 1 means the peer was connected and then dropped without an answer.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(Received().empty());
}

}  // namespace
}  // namespace vane::posix
