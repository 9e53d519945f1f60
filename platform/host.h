// The one interface through which the program reaches its surroundings:
// the main window, timers, message boxes, the event queue and the services.
// The desktop host implements it with Qt, the tests with a scripted host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/dialog_window.h"
#include "platform/files.h"
#include "platform/gfx/surface.h"
#include "platform/network.h"
#include "platform/ui_event.h"
#include "platform/wave_in.h"
#include "platform/wave_out.h"

namespace vane {

enum class MessageBoxKind : std::uint8_t { Information, Warning, Question, Plain };

struct MessageBoxRequest {
    std::u16string text;
    std::u16string title;
    MessageBoxKind kind = MessageBoxKind::Information;
    bool ownedByMainWindow = true;  // false before the main window exists
};

// An item of a soft-key bar's menu: a command, a separator (no label) or a
// submenu (its items). Menus are static tables that outlive every bar.
struct MenuEntry {
    std::uint32_t id = 0;  // the command; 0 for a separator or a submenu
    std::u16string_view label;
    std::span<const MenuEntry> submenu;
};

struct SoftKeyButton {
    std::u16string_view label;
    std::uint32_t command = 0;  // sent when pressed, unless it drops down the bar's menu
};

// The command of a right soft key that drops down the bar's menu.
constexpr std::uint32_t kSoftKeyMenuCommand = 40001;

// A soft-key bar as the program describes it: a left and a right button; a
// right button with kSoftKeyMenuCommand drops down the menu instead of
// sending its command.
struct SoftKeyBarDescription {
    std::uint16_t id = 0;
    SoftKeyButton left;
    SoftKeyButton right;
    std::span<const MenuEntry> menu;
};

// A created soft-key bar; 0 is none.
using SoftKeyBar = std::uint32_t;

// The word-entry box's key filter: called on the UI thread after the box
// handled a key itself, with the text length and the caret (the start of the
// selection) as they were before the key.
using WordEntryKeyFilter =
    std::function<void(std::uint32_t virtualKey, int lengthBefore, int caretBefore)>;

// A file type the program opens, as the desktop is told of it.
struct FileType {
    std::u16string_view extension;    // ".qel"
    std::u16string_view description;  // "Qel Courseware File"
    std::u16string_view mimeType;     // "application/qel"
};

struct ScrollBarState {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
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
    // The window's caption; the keypad edition's landscape frame shows it in its top strip.
    virtual void SetWindowTitle(std::u16string_view title) = 0;
    // The keypad edition's frame: full screen shows the whole back buffer,
    // its top strip and soft-key strip hidden; otherwise the view between
    // them. The touch edition's window stays as it is.
    virtual void SetFullScreen(bool on) = 0;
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

    // Runs a dialog modally over the main window's screen area, its bar in
    // place of the screen's; the Back key reaches the procedure as a hot key,
    // and timers and posted events keep arriving. Returns the value the
    // dialog was ended with, kDialogFailed when it could not be made.
    virtual int RunModalDialog(const DialogDescription& plan, DialogProcedure procedure,
                               void* parameter) = 0;

    // Display orientation is fixed on the desktop; these keep the calls visible.
    virtual int DisplayOrientation() = 0;
    virtual void SetDisplayOrientation(int orientation) = 0;

    // Suspend watch: a transition posts a PowerTransition event.
    virtual void StartPowerWatch() = 0;
    virtual void StopPowerWatch() = 0;

    // Soft-key bars under the screen. A new bar is shown on top of the others;
    // the one shown last is the one the user sees. Commands of buttons and
    // menu items arrive as posted Command events; a menu about to drop down
    // is announced with an InitMenuPopup event carrying the menu.
    // Returns 0 when the bar could not be made.
    virtual SoftKeyBar CreateSoftKeyBar(const SoftKeyBarDescription& layout) = 0;
    virtual void DestroySoftKeyBar(SoftKeyBar bar) = 0;
    virtual void ShowSoftKeyBar(SoftKeyBar bar, bool show) = 0;
    virtual void EnableSoftKeyButton(SoftKeyBar bar, std::uint32_t command, bool enabled) = 0;
    // The button that carries command takes a new label and from then on
    // sends newCommand; nothing when no button carries command.
    virtual void SetSoftKeyButton(SoftKeyBar bar, std::uint32_t command, std::u16string_view label,
                                  std::uint32_t newCommand) = 0;
    // While this bar is shown the Back key reaches the program as a key
    // instead of its default action in the focused control.
    virtual void OverrideBackKey(SoftKeyBar bar) = 0;

    // The single-line word-entry box over the screen, at rect in back-buffer
    // pixels, in the normal font. Its text changes arrive as WordEntryChanged
    // events. False when it could not be made.
    virtual bool CreateWordEntryBox(const gfx::Rect& rect, int fontPixelHeight,
                                    WordEntryKeyFilter filter) = 0;
    virtual void DestroyWordEntryBox() = 0;
    virtual void SetWordEntryText(std::u16string_view text) = 0;
    virtual std::u16string WordEntryText() = 0;
    virtual void FocusWordEntryBox() = 0;
    // The Back key handed to the box: erases the selection, else the
    // character before the caret. False, doing nothing, when the box is
    // missing, does not have the focus or has nothing to erase (no
    // selection, the caret at the start).
    virtual bool EraseWordEntryCharacter() = 0;

    // The vertical scroll bar beside the text views (editions that have one).
    // Its actions arrive as ScrollBar events.
    virtual void ShowScrollBar(bool show) = 0;
    virtual void PlaceScrollBar(int y, int height) = 0;
    virtual void SetScrollBarRange(int minimum, int maximum) = 0;
    virtual void SetScrollBarPosition(int position) = 0;
    virtual ScrollBarState ScrollBar() = 0;

    // The program's help at a topic (0-6); false when it cannot be shown.
    virtual bool ShowHelp(int topic) = 0;
    // Starts the user's browser on a page address that the program has
    // already checked; false when the browser could not be started.
    virtual bool OpenInBrowser(std::u16string_view url) = 0;

    // Tells the desktop that the running program, under its title, opens
    // these file types. Failures are not reported.
    virtual void RegisterFileTypes(std::u16string_view programTitle,
                                   std::span<const FileType> types) = 0;

    // A zeroed heap block, or null when memory is short.
    virtual std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) = 0;

    // A new wave output; the program makes one, for its player.
    virtual std::unique_ptr<WaveOut> CreateWaveOut() = 0;
    // A new wave input; the voice recorder makes one for each recording.
    virtual std::unique_ptr<WaveIn> CreateWaveIn() = 0;

    virtual FileSystem& Files() = 0;
    virtual Clock& SystemClock() = 0;
    // Sockets and the data connection; used from the network thread too.
    virtual NetworkService& Network() = 0;
};

// Shows the wait cursor for its lifetime.
class ScopedWaitCursor {
public:
    explicit ScopedWaitCursor(Host& host) : host_(host) { host_.SetWaitCursor(true); }
    ~ScopedWaitCursor() { host_.SetWaitCursor(false); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    Host& host_;
};

}  // namespace vane
