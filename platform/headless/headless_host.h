// The test host: a virtual clock that fires timers, a queue of posted events
// the test pumps, scripted message-box answers, and a log of every call the
// program made.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vane::headless {

// A clock the test moves by hand.
class VirtualClock : public Clock {
public:
    std::int64_t UnixSeconds() override { return unixSeconds; }
    std::uint64_t MonotonicMs() override { return monotonicMs; }

    std::int64_t unixSeconds = 0;
    std::uint64_t monotonicMs = 0;
};

struct ShownBox {
    MessageBoxRequest request;
    bool answer = false;
};

class HeadlessHost : public Host {
public:
    // Files go to fileSystem, which the test owns.
    explicit HeadlessHost(FileSystem& fileSystem);

    // The core's entry; every delivered event goes through it.
    using EventSink = std::function<int(const UiEvent&)>;
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

    // Delivers one event now, as the desktop host would; returns the core's result.
    int Deliver(const UiEvent& event);
    // Delivers posted events until the queue is empty; returns how many ran.
    int PumpPosted();
    // Moves the virtual clock on, firing due timers in time order.
    void Advance(std::uint64_t ms);

    // Scripted answers for question boxes, used in order; Yes when empty.
    std::deque<bool> questionAnswers;
    // Called while a box is "open", so a test can act inside the nested loop.
    std::function<void(const MessageBoxRequest&)> onBoxShown;
    // The allocation with this number (1 = the first) fails; 0: none fails.
    int failAllocationNumber = 0;

    // Record of what the program did.
    std::vector<ShownBox> boxes;
    std::vector<std::string> calls;  // "Invalidate", "StartTimer 100 1000", ...
    std::map<std::uint32_t, std::uint32_t> timerPeriods;  // running timers
    int presentCount = 0;
    int invalidateCount = 0;
    bool windowVisible = false;
    bool foreground = true;
    bool destroyed = false;
    bool quit = false;
    int exitCode = 0;
    int orientation = 0;
    bool powerWatch = false;
    int allocations = 0;
    std::u16string windowTitle;
    std::vector<std::uint32_t> lastPresented;  // pixels of the last presented back buffer

    // Host.
    void InvalidateWindow() override;
    void PresentBackBuffer(const gfx::Surface& backBuffer) override;
    void ShowMainWindow() override;
    void RaiseMainWindow() override;
    bool IsMainWindowVisible() override { return windowVisible; }
    bool IsMainWindowForeground() override { return foreground; }
    void FocusMainWindow() override;
    void DestroyMainWindow() override;
    void SetWindowTitle(std::u16string_view title) override;
    void SetWaitCursor(bool on) override;
    void PostEvent(UiEvent event) override;
    void Quit(int exitCode) override;
    void StartTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void StopTimer(std::uint32_t id) override;
    bool ShowMessageBox(const MessageBoxRequest& request) override;
    int DisplayOrientation() override { return orientation; }
    void SetDisplayOrientation(int value) override;
    void StartPowerWatch() override;
    void StopPowerWatch() override;
    std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) override;
    FileSystem& Files() override { return files_; }
    Clock& SystemClock() override { return clock; }

    VirtualClock clock;

private:
    FileSystem& files_;
    EventSink sink_;
    std::mutex postedMutex_;
    std::deque<UiEvent> posted_;
    std::map<std::uint32_t, std::uint64_t> timerDue_;
};

}  // namespace vane::headless
