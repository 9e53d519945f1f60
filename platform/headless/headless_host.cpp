#include "platform/headless/headless_host.h"

#include <new>

namespace vane::headless {

HeadlessHost::HeadlessHost(FileSystem& fileSystem) : files_(fileSystem) {}

int HeadlessHost::Deliver(const UiEvent& event) { return sink_ ? sink_(event) : 0; }

int HeadlessHost::PumpPosted() {
    int delivered = 0;
    for (;;) {
        UiEvent event;
        {
            std::lock_guard lock(postedMutex_);
            if (posted_.empty()) break;
            event = std::move(posted_.front());
            posted_.pop_front();
        }
        Deliver(event);
        ++delivered;
    }
    return delivered;
}

void HeadlessHost::Advance(std::uint64_t ms) {
    const std::uint64_t end = clock.monotonicMs + ms;
    for (;;) {
        // The earliest due timer within the step, lowest id first on a tie.
        std::uint32_t id = 0;
        std::uint64_t due = end + 1;
        for (const auto& [timerId, timerDue] : timerDue_)
            if (timerDue < due) { due = timerDue; id = timerId; }
        if (due > end) break;
        clock.monotonicMs = due;
        timerDue_[id] = due + std::max<std::uint32_t>(timerPeriods[id], 1);
        UiEvent tick;
        tick.kind = UiEventKind::Timer;
        tick.a = id;
        Deliver(tick);
    }
    clock.monotonicMs = end;
}

void HeadlessHost::InvalidateWindow() {
    ++invalidateCount;
    calls.push_back("Invalidate");
}

void HeadlessHost::PresentBackBuffer(const gfx::Surface& backBuffer) {
    ++presentCount;
    lastPresented = backBuffer.pixels;
}

void HeadlessHost::ShowMainWindow() {
    windowVisible = true;
    calls.push_back("ShowMainWindow");
}

void HeadlessHost::RaiseMainWindow() { calls.push_back("RaiseMainWindow"); }

void HeadlessHost::FocusMainWindow() { calls.push_back("FocusMainWindow"); }

void HeadlessHost::DestroyMainWindow() {
    destroyed = true;
    windowVisible = false;
    calls.push_back("DestroyMainWindow");
}

void HeadlessHost::SetWindowTitle(std::u16string_view title) { windowTitle = title; }

void HeadlessHost::SetWaitCursor(bool on) { calls.push_back(on ? "WaitCursor on" : "WaitCursor off"); }

void HeadlessHost::PostEvent(UiEvent event) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(event));
}

void HeadlessHost::Quit(int code) {
    quit = true;
    exitCode = code;
    calls.push_back("Quit " + std::to_string(code));
}

void HeadlessHost::StartTimer(std::uint32_t id, std::uint32_t periodMs) {
    timerPeriods[id] = periodMs;
    timerDue_[id] = clock.monotonicMs + std::max<std::uint32_t>(periodMs, 1);
    calls.push_back("StartTimer " + std::to_string(id) + " " + std::to_string(periodMs));
}

void HeadlessHost::StopTimer(std::uint32_t id) {
    timerPeriods.erase(id);
    timerDue_.erase(id);
    calls.push_back("StopTimer " + std::to_string(id));
}

bool HeadlessHost::ShowMessageBox(const MessageBoxRequest& request) {
    bool answer = false;
    if (request.kind == MessageBoxKind::Question) {
        answer = true;
        if (!questionAnswers.empty()) {
            answer = questionAnswers.front();
            questionAnswers.pop_front();
        }
    }
    boxes.push_back({request, answer});
    calls.push_back("MessageBox");
    if (onBoxShown) onBoxShown(request);
    return answer;
}

void HeadlessHost::SetDisplayOrientation(int value) {
    orientation = value;
    calls.push_back("SetDisplayOrientation " + std::to_string(value));
}

void HeadlessHost::StartPowerWatch() {
    powerWatch = true;
    calls.push_back("StartPowerWatch");
}

void HeadlessHost::StopPowerWatch() {
    powerWatch = false;
    calls.push_back("StopPowerWatch");
}

std::unique_ptr<std::byte[]> HeadlessHost::AllocateBlock(std::size_t bytes) {
    ++allocations;
    if (allocations == failAllocationNumber) return nullptr;
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]());
}

}  // namespace vane::headless
