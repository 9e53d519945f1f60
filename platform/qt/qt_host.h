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
#include <vector>

#include <QImage>
#include <QObject>

#include "platform/gfx/surface.h"
#include "platform/host.h"
#include "platform/posix/posix_network.h"
#include "platform/qt/widget_look.h"
#include "profiles/screen_profile.h"

class QMessageBox;
class QPainter;
class QRect;
class QSocketNotifier;
class QScrollBar;
class QTimerEvent;
class QWidget;

namespace vane::gfx {
class FontEngine;
}

namespace vane::posix {
class EndSignals;
}

namespace vane::qt {

class HelpWindow;
class HostWindow;
class ModalDialog;
class PowerWatch;
class SoftKeyBarWidget;
class WordEntryWidget;

class QtHost : public QObject, public Host {
public:
    // The window is created hidden, sized for profile's back buffer at scale
    // (0: the largest whole scale at which it fits the screen). files and
    // clock are handed to the core through Files() and SystemClock().
    QtHost(const ScreenProfile& profile, FileSystem& files, Clock& clock, int scale = 0);
    ~QtHost() override;

    // The core's entry; every event goes through it, on the UI thread.
    using EventSink = std::function<int(const UiEvent&)>;
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

    QWidget* Window();
    // Window pixels per back-buffer pixel.
    int Scale() const { return scale_; }
    // The font size and soft-key strip of the toolkit's widgets at that scale.
    const WidgetMetrics& Metrics() const { return metrics_; }
    // The soft-key bar the user sees (the visible one shown last); null when none.
    SoftKeyBarWidget* TopBar();
    // The word-entry box, the scroll bar and the help window; null when not made.
    WordEntryWidget* WordEntry() { return wordEntry_.get(); }
    QScrollBar* ScrollBarWidget() { return scrollBar_.get(); }
    HelpWindow* Help() { return help_.get(); }
    // The dialog the user sees (the one run last); null while none runs.
    ModalDialog* TopDialog() { return dialogs_.empty() ? nullptr : dialogs_.back(); }
    // Its soft-key bar; null while no dialog runs.
    SoftKeyBarWidget* TopDialogBar() { return dialogBars_.empty() ? nullptr : dialogBars_.back(); }

    // Raises the main window; callable from any thread (a second start asks this).
    void PostRaise();

    // Ends the program as closing its window does, through the event loop:
    // the boxes and dialogs that wait for the learner end as cancelled, any
    // asked after this ends at once, and the core is told of the close once
    // no box's or dialog's loop runs, never from inside one.
    void RequestClose();
    // Each signal that endSignals catches asks for the close.
    void CloseOnEndSignals(posix::EndSignals& endSignals);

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
    void SetFullScreen(bool on) override;
    void SetWaitCursor(bool on) override;
    void PostEvent(UiEvent event) override;
    void Quit(int exitCode) override;
    void StartTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void StopTimer(std::uint32_t id) override;
    bool ShowMessageBox(const MessageBoxRequest& request) override;
    int RunModalDialog(const DialogDescription& plan, DialogProcedure procedure,
                       void* parameter) override;
    int DisplayOrientation() override { return 0; }
    void SetDisplayOrientation(int) override {}
    void StartPowerWatch() override;
    void StopPowerWatch() override;
    SoftKeyBar CreateSoftKeyBar(const SoftKeyBarDescription& layout) override;
    void DestroySoftKeyBar(SoftKeyBar bar) override;
    void ShowSoftKeyBar(SoftKeyBar bar, bool show) override;
    void EnableSoftKeyButton(SoftKeyBar bar, std::uint32_t command, bool enabled) override;
    void SetSoftKeyButton(SoftKeyBar bar, std::uint32_t command, std::u16string_view label,
                          std::uint32_t newCommand) override;
    void OverrideBackKey(SoftKeyBar bar) override;
    bool CreateWordEntryBox(const gfx::Rect& rect, int fontPixelHeight,
                            WordEntryKeyFilter filter) override;
    void DestroyWordEntryBox() override;
    void SetWordEntryText(std::u16string_view text) override;
    std::u16string WordEntryText() override;
    void FocusWordEntryBox() override;
    bool EraseWordEntryCharacter() override;
    void ShowScrollBar(bool show) override;
    void PlaceScrollBar(int y, int height) override;
    void SetScrollBarRange(int minimum, int maximum) override;
    void SetScrollBarPosition(int position) override;
    ScrollBarState ScrollBar() override;
    bool ShowHelp(int topic) override;
    bool OpenInBrowser(std::u16string_view url) override;
    void RegisterFileTypes(std::u16string_view programTitle,
                           std::span<const FileType> types) override;
    std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) override;
    std::unique_ptr<WaveOut> CreateWaveOut() override;
    std::unique_ptr<WaveIn> CreateWaveIn() override;
    FileSystem& Files() override { return files_; }
    Clock& SystemClock() override { return clock_; }
    NetworkService& Network() override { return network_; }

private:
    friend class HostWindow;

    // Hands an event to the core; nothing once the window is destroyed.
    int Deliver(const UiEvent& event);
    void DeliverNextPosted();
    // Tells the core when the window comes into view or leaves it (minimised or hidden).
    void SetInView(bool inView);
    void Paint(QPainter& painter);
    void timerEvent(QTimerEvent* event) override;
    // Ends every running dialog as a cancel (0), as the window goes away.
    void EndDialogs();
    // The requested close, from the event loop once no box or dialog runs;
    // when one does, the last of them to end posts it again.
    void PostRequestedClose();
    void DeliverRequestedClose();
    // Gives the main window the activation, while it is in view.
    void ActivateMainWindow();
    // Where a box shows: centred over the main window while that is in view.
    void PlaceOverWindow(QWidget& box);
    // The window is the scaled screen, with the bar strip below it while bars
    // or dialogs exist; the keypad device's frame is the screen's size.
    void FitWindow();
    bool IsKeypad() const { return profile_.edition == Edition::Smartphone; }
    // Where the back buffer's top row lies in the window, in back-buffer pixels.
    int ViewTop() const;
    // Where soft-key bars lie, in window pixels.
    QRect BarGeometry() const;
    // Where a dialog lies, in window pixels: the screen in the touch edition
    // (its bar is below); in the keypad edition the view above the bar
    // strip, so that the dialog's soft keys stay in sight.
    QRect DialogArea() const;
    // The keypad edition's keys that press a button of the bar shown (F1
    // left, F2 right); false for any other key, and in the touch edition.
    bool PressSoftKey(std::uint32_t key);
    // Paints the keypad frame around the back buffer into frame_.
    void PaintFrame(const gfx::Surface& backBuffer);
    QScrollBar& MakeScrollBar();
    void PostCommand(std::uint32_t command);
    // The Back key in the word-entry box: reaches the program while the bar
    // the user sees lets it through.
    bool BackKeyToProgram();

    struct Bar {
        std::unique_ptr<SoftKeyBarWidget> widget;
        bool visible = true;
        std::uint64_t shownOrder = 0;
    };

    const ScreenProfile& profile_;
    FileSystem& files_;
    posix::PosixNetwork network_;
    Clock& clock_;
    int scale_ = 1;
    WidgetMetrics metrics_;
    EventSink sink_;
    std::unique_ptr<HostWindow> window_;
    QPainter* painter_ = nullptr;  // set while a paint event runs
    QImage band_;                  // a band of the back buffer's rows as the window draws them
    bool fullScreen_ = false;
    std::u16string caption_;
    std::unique_ptr<gfx::FontEngine> frameFonts_;  // the frame's caption (keypad only)
    gfx::Surface framed_;                          // the frame and view, keypad only
    bool destroyed_ = false;
    bool inView_ = false;
    bool waitCursor_ = false;
    std::map<std::uint32_t, int> timers_;  // core timer id -> Qt timer id
    std::unique_ptr<PowerWatch> powerWatch_;
    std::map<SoftKeyBar, Bar> bars_;
    SoftKeyBar nextBar_ = 1;
    std::uint64_t nextShownOrder_ = 1;
    std::unique_ptr<WordEntryWidget> wordEntry_;
    std::unique_ptr<QScrollBar> scrollBar_;
    std::unique_ptr<HelpWindow> help_;
    std::vector<ModalDialog*> dialogs_;  // running, innermost last
    std::vector<SoftKeyBarWidget*> dialogBars_;
    std::vector<QMessageBox*> boxes_;    // shown, innermost last
    bool closeRequested_ = false;
    std::unique_ptr<QSocketNotifier> endSignalNotifier_;

    std::mutex postedMutex_;
    std::deque<UiEvent> posted_;
};

}  // namespace vane::qt
