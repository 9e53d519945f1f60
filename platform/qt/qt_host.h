// The desktop host: a Qt window that shows the back buffer at an integer
// scale, turns keys, clicks, timers and posted events into UiEvents for the
// core, and serves the core's message boxes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <QImage>
#include <QObject>

#include "platform/host.h"
#include "profiles/screen_profile.h"

class QPainter;
class QTimerEvent;
class QWidget;

namespace vane::qt {

class HostWindow;
class PowerWatch;

class QtHost : public QObject, public Host {
public:
    // The window is created hidden, sized for profile's back buffer. files and
    // clock are handed to the core through Files() and SystemClock().
    QtHost(const ScreenProfile& profile, FileSystem& files, Clock& clock);
    ~QtHost() override;

    // The core's entry; every event goes through it, on the UI thread.
    using EventSink = std::function<int(const UiEvent&)>;
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

    QWidget* Window();
    // Window pixels per back-buffer pixel.
    int Scale() const { return scale_; }

    // Raises the main window; callable from any thread (a second start asks this).
    void PostRaise();

    // Host.
    void InvalidateWindow() override;
    void PresentBackBuffer(const gfx::Surface& backBuffer) override;
    void ShowMainWindow() override;
    void RaiseMainWindow() override;
    bool IsMainWindowVisible() override;
    bool IsMainWindowForeground() override;
    void FocusMainWindow() override;
    void DestroyMainWindow() override;
    void SetWindowTitle(std::u16string_view title) override;
    void SetWaitCursor(bool on) override;
    void PostEvent(UiEvent event) override;
    void Quit(int exitCode) override;
    void StartTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void StopTimer(std::uint32_t id) override;
    bool ShowMessageBox(const MessageBoxRequest& request) override;
    int DisplayOrientation() override { return 0; }
    void SetDisplayOrientation(int) override {}
    void StartPowerWatch() override;
    void StopPowerWatch() override;
    std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) override;
    FileSystem& Files() override { return files_; }
    Clock& SystemClock() override { return clock_; }

private:
    friend class HostWindow;

    // Hands an event to the core; nothing once the window is destroyed.
    int Deliver(const UiEvent& event);
    void DeliverNextPosted();
    // Tells the core when the window comes into view or leaves it (minimised or hidden).
    void SetInView(bool inView);
    void Paint(QPainter& painter);
    void timerEvent(QTimerEvent* event) override;

    const ScreenProfile& profile_;
    FileSystem& files_;
    Clock& clock_;
    int scale_ = 1;
    EventSink sink_;
    std::unique_ptr<HostWindow> window_;
    QPainter* painter_ = nullptr;  // set while a paint event runs
    QImage frame_;                 // the back buffer as the window draws it
    bool destroyed_ = false;
    bool inView_ = false;
    bool waitCursor_ = false;
    std::map<std::uint32_t, int> timers_;  // core timer id -> Qt timer id
    std::unique_ptr<PowerWatch> powerWatch_;

    std::mutex postedMutex_;
    std::deque<UiEvent> posted_;
};

}  // namespace vane::qt
