/*
 * Checks LaunchDetached, which starts a program without a shell and reaps it, giving an errno
 * value on failure. Also checks RunToEnd, which waits a limit in milliseconds and gives the exit
 * status, or -1.
 */
#include "platform/posix/launcher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/core/test_device.h"

namespace vane::posix {
namespace {

// True once the process is gone for good: reaped, not a zombie.
bool GoneWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // Signal 0 only probes; a zombie still answers it, so ESRCH means the child was reaped as
        // well as ended.
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Launcher, StartsAProgramAndReapsIt) {
    const LaunchResult result = LaunchDetached({"true"});
    ASSERT_EQ(result.error, 0);
    ASSERT_GT(result.pid, 0);
    EXPECT_TRUE(GoneWithin(result.pid, std::chrono::seconds(5)));
}

TEST(Launcher, ArgumentsReachTheProgramUntouchedByAnyShell) {
    vane::testing::TempFolder folder;
    // Shell characters in the name would create other files if a shell ever read it, so the folder
    // must end up holding this one entry alone.
    const std::filesystem::path name = folder.Path() / "a;b $(touch x) `y` 'q'";
    const LaunchResult result = LaunchDetached({"touch", "--", name.string()});
    ASSERT_EQ(result.error, 0);
    ASSERT_TRUE(GoneWithin(result.pid, std::chrono::seconds(5)));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Launcher, MissingProgramOrEmptyArgumentsFail) {
    EXPECT_EQ(LaunchDetached({"vane-no-such-program-here"}).error, ENOENT);
    // An empty argument list or an empty program name is refused with EINVAL.
    EXPECT_EQ(LaunchDetached({}).error, EINVAL);
    EXPECT_EQ(LaunchDetached({""}).error, EINVAL);
}

TEST(RunToEnd, WaitsForTheProgramAndGivesItsExitStatus) {
    vane::testing::TempFolder folder;
    const std::filesystem::path made = folder.Path() / "made";
    // sh -c takes the next argument as $0, so the script touches made before it exits with 3.
    EXPECT_EQ(RunToEnd({"sh", "-c", "sleep 0.2; touch \"$0\"; exit 3", made.string()}, 5000), 3);
    EXPECT_TRUE(std::filesystem::exists(made));
}

TEST(RunToEnd, KillsAProgramThatOutlivesItsTime) {
    const auto start = std::chrono::steady_clock::now();
    // The limit is 100 ms; -1 reports the kill, and the elapsed-time check shows RunToEnd did not
    // wait for sleep to finish.
    EXPECT_EQ(RunToEnd({"sleep", "10"}, 100), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(RunToEnd, AMissingProgramIsAFailure) {
    EXPECT_EQ(RunToEnd({"vane-no-such-program-here"}, 1000), -1);
    // RunToEnd has no error code, so a missing program and empty arguments both give -1.
    EXPECT_EQ(RunToEnd({}, 1000), -1);
}

}  // namespace
}  // namespace vane::posix
