// The one interface through which the program reaches its surroundings:
// the main window, timers, message boxes, the event queue and the services.
// The desktop host implements it with Qt, the tests with a scripted host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gfx/surface.h"
#include "platform/ui_event.h"

namespace vane {

enum class MessageBoxKind : std::uint8_t { Information, Warning, Question, Plain };

struct MessageBoxRequest {
    std::u16string text;
    std::u16string title;
    MessageBoxKind kind = MessageBoxKind::Information;
    bool ownedByMainWindow = true;  // false before the main window exists
};

class Host {
public:
    virtual ~Host() = default;

    // Main window.
    virtual void InvalidateWindow() = 0;
    // Copies the back buffer to the window; called while a Paint event is handled.
    virtual void PresentBackBuffer(const gfx::Surface& backBuffer) = 0;
    virtual void ShowMainWindow() = 0;
    virtual void RaiseMainWindow() = 0;
    virtual bool IsMainWindowVisible() = 0;
    // The main window (or one of its children) has the user's attention.
    virtual bool IsMainWindowForeground() = 0;
    virtual void FocusMainWindow() = 0;
    virtual void DestroyMainWindow() = 0;
    virtual void SetWindowTitle(std::u16string_view title) = 0;
    virtual void SetWaitCursor(bool on) = 0;

    // Event loop. PostEvent may be called from any thread.
    virtual void PostEvent(UiEvent event) = 0;
    virtual void Quit(int exitCode) = 0;

    // Timers of the main window, by id; starting a running id restarts it.
    virtual void StartTimer(std::uint32_t id, std::uint32_t periodMs) = 0;
    virtual void StopTimer(std::uint32_t id) = 0;

    // A synchronous box; timers and posted events keep arriving while it is open.
    // Returns true when the user answered Yes.
    virtual bool ShowMessageBox(const MessageBoxRequest& request) = 0;

    // Display orientation is fixed on the desktop; these keep the calls visible.
    virtual int DisplayOrientation() = 0;
    virtual void SetDisplayOrientation(int orientation) = 0;

    // Suspend watch: a transition posts a PowerTransition event.
    virtual void StartPowerWatch() = 0;
    virtual void StopPowerWatch() = 0;

    // A zeroed heap block, or null when memory is short.
    virtual std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) = 0;

    virtual FileSystem& Files() = 0;
    virtual Clock& SystemClock() = 0;
};

}  // namespace vane
