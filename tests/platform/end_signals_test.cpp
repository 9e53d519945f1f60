#include "platform/posix/end_signals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>

namespace vane::posix {
namespace {

constexpr std::array<int, 3> kSignalsThatEnd = {SIGTERM, SIGHUP, SIGINT};

struct sigaction ActionOf(int signal) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action;
}

// While installed, each signal runs a handler of the program's that lets
// interrupted calls resume; afterwards the actions are the ones from before.
TEST(EndSignals, InstallsRestartingHandlersAndGivesTheOldActionsBack) {
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    struct sigaction hangupBefore {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignored, &hangupBefore), 0);
    const struct sigaction termBefore = ActionOf(SIGTERM);
    {
        std::string error;
        const std::unique_ptr<EndSignals> caught = EndSignals::Install(&error);
        ASSERT_TRUE(caught) << error;
        for (const int signal : kSignalsThatEnd) {
            SCOPED_TRACE(signal);
            const struct sigaction action = ActionOf(signal);
            EXPECT_NE(action.sa_handler, SIG_DFL);
            EXPECT_NE(action.sa_handler, SIG_IGN);
            EXPECT_EQ(action.sa_flags & SA_RESTART, SA_RESTART);
        }
        EXPECT_FALSE(EndSignals::Install(&error)) << "one at a time";
    }
    EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN);
    EXPECT_EQ(ActionOf(SIGTERM).sa_handler, termBefore.sa_handler);
    ::sigaction(SIGHUP, &hangupBefore, nullptr);
}

// In a child of its own, as the signals would end this process: the first
// signal is only reported, and once it came no later one ends the process,
// neither while the shutdown runs nor once the EndSignals is gone.
TEST(EndSignals, SignalsAfterTheFirstChangeNothingUntilTheProcessExits) {
    const auto child = [] {
        int failures = 0;
        {
            std::unique_ptr<EndSignals> caught = EndSignals::Install(nullptr);
            if (!caught) _exit(2);
            std::raise(SIGTERM);
            if (!caught->Take()) ++failures;
            for (const int signal : kSignalsThatEnd) std::raise(signal);
            if (!caught->Take()) ++failures;
        }
        for (const int signal : kSignalsThatEnd) std::raise(signal);
        _exit(failures == 0 ? 0 : 3);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vane::posix
