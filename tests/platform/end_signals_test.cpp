#include "platform/posix/end_signals.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace vane::posix {
namespace {

// The signals that ask the program to end: a logout, a shutdown or kill; its
// terminal going away; Ctrl-C.
struct EndSignal {
    const char* name;
    int number;
};

const EndSignal kSignalsThatEnd[] = {{"term", SIGTERM}, {"hangup", SIGHUP}, {"interrupt", SIGINT}};

void PrintTo(const EndSignal& signal, std::ostream* os) { *os << signal.name; }

class EndSignalsTest : public ::testing::TestWithParam<EndSignal> {};

std::atomic<int> gEarlierHandlerRuns{0};
void EarlierHandler(int) { gEarlierHandlerRuns.fetch_add(1); }

// While installed, in a child of its own (once a signal came the handlers
// stay for good): the signal does not end the process, a read it interrupts
// goes on, and it is reported. Installed and gone again without a signal,
// the signal runs the handler it had before.
TEST_P(EndSignalsTest, InstallsRestartingHandlersAndGivesTheOldActionsBack) {
    const int signal = GetParam().number;
    const auto child = [signal] {
        const std::unique_ptr<EndSignals> caught = EndSignals::Install(nullptr);
        std::array<int, 2> pipe{};
        if (!caught || ::pipe(pipe.data()) != 0) _exit(2);
        const pthread_t reader = ::pthread_self();
        std::thread sender([&] {
            // The signal while the reader waits, then the byte it waits for.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::pthread_kill(reader, signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const char byte = 'x';
            if (::write(pipe[1], &byte, 1) != 1) _exit(3);
        });
        char got = 0;
        const ssize_t read = ::read(pipe[0], &got, 1);
        sender.join();
        if (read != 1 || got != 'x') _exit(4);  // the read gave up on the signal
        _exit(caught->Take() ? 0 : 5);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    struct sigaction earlier {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(signal, &earlier, &before), 0);
    gEarlierHandlerRuns = 0;
    {
        std::string error;
        const std::unique_ptr<EndSignals> caught = EndSignals::Install(&error);
        ASSERT_TRUE(caught) << error;
        EXPECT_FALSE(EndSignals::Install(&error)) << "one at a time";
    }
    std::raise(signal);
    EXPECT_EQ(gEarlierHandlerRuns.load(), 1);
    ::sigaction(signal, &before, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalsTest, ::testing::ValuesIn(kSignalsThatEnd),
                         [](const auto& info) { return std::string(info.param.name); });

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
            for (const EndSignal& signal : kSignalsThatEnd) std::raise(signal.number);
            if (!caught->Take()) ++failures;
        }
        for (const EndSignal& signal : kSignalsThatEnd) std::raise(signal.number);
        _exit(failures == 0 ? 0 : 3);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vane::posix
