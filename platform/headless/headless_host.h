// The test host: a virtual clock that fires timers, a queue of posted events
// the test pumps, scripted message-box answers, and a log of every call the
// program made.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/device_frame.h"
#include "platform/headless/headless_network.h"
#include "platform/headless/null_wave_in.h"
#include "platform/headless/null_wave_out.h"
#include "platform/host.h"
#include "platform/menu.h"

namespace vane::headless {

// A clock the test moves by hand.
class VirtualClock : public Clock {
public:
    std::int64_t UnixSeconds() override { return unixSeconds; }

    std::int64_t unixSeconds = 0;
    std::uint64_t monotonicMs = 0;  // the virtual time the host's timers run on
};

struct ShownBox {
    MessageBoxRequest request;
    bool answer = false;
};

// A soft-key bar's menu as the program marked it.
class HeadlessMenu : public Menu {
public:
    struct Item {
        std::uint32_t id = 0;
        std::u16string label;  // empty for a separator
        bool enabled = true;
        bool checked = false;
        std::unique_ptr<HeadlessMenu> submenu;
    };

    explicit HeadlessMenu(std::span<const MenuEntry> entries);

    bool GetItem(int position, MenuItemInfo& info) override;
    void EnableItem(int position, bool enabled) override;
    void CheckItem(int position, bool checked) override;
    // The item of that command, looked for through the submenus too; null when none.
    const Item* Find(std::uint32_t id) const;

    std::vector<Item> items;
};

struct SoftKeyBarRecord {
    explicit SoftKeyBarRecord(const SoftKeyBarDescription& bar)
        : layout(bar), menu(bar.menu) {}

    SoftKeyBarDescription layout;
    bool visible = true;
    bool backKeyOverridden = false;
    std::set<std::uint32_t> disabledButtons;  // commands whose button is greyed
    std::u16string leftLabel, rightLabel;     // a button's label once it was changed
    std::uint64_t shownOrder = 0;             // the bar shown last is on top
    HeadlessMenu menu;
};

struct WordEntryRecord {
    bool exists = false;
    gfx::Rect rect;
    int fontPixelHeight = 0;
    std::u16string text;
    int caret = 0;  // the start of the selection
    bool focused = false;
    WordEntryKeyFilter filter;
};

// A control of a dialog the headless host runs, as the program left it.
struct HeadlessControl {
    DialogControlKind kind = DialogControlKind::Static;
    std::uint16_t id = 0;
    std::u16string text;
    std::vector<std::u16string> entries;
    int selection = -1;
    bool checked = false;
    bool digitsOnly = false;
};

// A dialog while the headless host runs it; tests may also drive the
// dialog procedure through one directly.
class HeadlessDialogWindow : public DialogWindow {
public:
    explicit HeadlessDialogWindow(const DialogDescription& plan);

    void SetTitle(std::u16string_view text) override { title = text; }
    void SetText(std::uint16_t id, std::u16string_view text) override;
    std::u16string Text(std::uint16_t id, std::size_t limit) override;
    void SetDigitsOnly(std::uint16_t id) override;
    void AddEntry(std::uint16_t id, std::u16string_view text) override;
    void SetSelection(std::uint16_t id, int index) override;
    int Selection(std::uint16_t id) override;
    void SetCheck(std::uint16_t id, bool value) override;
    bool Checked(std::uint16_t id) override;
    void Focus(std::uint16_t id) override { focus = id; }
    bool EditHasFocus() override;
    // The focused edit loses its last character (the caret is at its end).
    void SendBackToFocus() override;
    void End(int value) override;

    // The control with that id; null when there is none.
    HeadlessControl* Find(std::uint16_t id);

    std::uint16_t templateId = 0;
    std::u16string title;
    std::vector<HeadlessControl> controls;
    std::uint16_t focus = 0;  // id of the focused control; 0 none
    bool ended = false;
    int result = 0;
};

// One thing the user does in a scripted dialog.
struct DialogStep {
    enum class Kind : std::uint8_t { Check, Choose, Type, Ok, Cancel, Back, Focus, Press, Run };

    // Clicks the check box when it is not in that state already.
    static DialogStep Check(std::uint16_t id, bool checked);
    // Chooses the entry at index of a drop-down list or a spin list.
    static DialogStep Choose(std::uint16_t id, int index);
    // Selects the edit's whole text and types text over it; characters the
    // edit refuses (letters in a digits-only edit) are left out.
    static DialogStep Type(std::uint16_t id, std::u16string text);
    static DialogStep Ok();      // the left soft key, "确认"
    static DialogStep Cancel();  // the right soft key, "放弃"
    static DialogStep Back();    // the Back key
    // Moves the focus to the control (0: to none), as Up and Down do.
    static DialogStep Focus(std::uint16_t id);
    // A key on the focused control: Left and Right step a spin list.
    static DialogStep Press(std::uint32_t virtualKey);
    // Lets the test act while the dialog is open.
    static DialogStep Run(std::function<void(HeadlessDialogWindow&)> action);

    Kind kind = Kind::Ok;
    std::uint16_t id = 0;
    int index = 0;
    std::uint32_t key = 0;
    std::u16string text;
    std::function<void(HeadlessDialogWindow&)> action;
};

struct DialogScript {
    bool failToOpen = false;  // the dialog cannot be made
    std::vector<DialogStep> steps;
};

// A finished modal run: the dialog as the program left it.
struct DialogRun {
    bool opened = false;
    int result = 0;
    std::uint16_t templateId = 0;
    std::u16string title;
    std::vector<HeadlessControl> controls;
    std::uint16_t focus = 0;

    const HeadlessControl* Find(std::uint16_t id) const;
};

// One registration of file types, as the program asked for it.
struct FileTypeRegistration {
    struct Type {
        std::u16string extension;
        std::u16string description;
        std::u16string mimeType;
        bool operator==(const Type&) const = default;
    };
    std::u16string programTitle;
    std::vector<Type> types;
};

struct ScrollBarRecord {
    bool visible = false;
    int y = 0;
    int height = 0;
    ScrollBarState state;
    int rangeWrites = 0;
    int positionWrites = 0;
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
    // Blocks until an event posted by another thread waits to be delivered;
    // false when none came within patience (a guard against waiting forever
    // on a thread that stopped posting, far beyond any working run's pause).
    bool WaitForPosted(std::chrono::milliseconds patience = std::chrono::seconds(60));
    // Moves the virtual clock on, firing due timers in time order.
    void Advance(std::uint64_t ms);

    // The bar the user sees (the visible bar shown last); null when none.
    SoftKeyBarRecord* TopBar();
    // Presses a soft key of the top bar: a menu button drops the menu down
    // (InitMenuPopup is delivered); any other button posts its command.
    // False when there is no bar or the button is greyed.
    bool PressSoftKey(bool right);
    // A key of the keypad pressed and released: F1 and F2 press the left
    // and right button of the top bar, any other key arrives as KeyDown;
    // then the release arrives as KeyUp.
    void PressKey(std::uint32_t virtualKey);
    // What the keypad frame shows now besides the back buffer: full screen,
    // the caption and the top bar's labels. The views point into this host.
    gfx::FrameContent Frame();
    // Drops the top bar's menu down and chooses the item of that command:
    // its command is posted when the item is there and enabled.
    bool ChooseMenuItem(std::uint32_t id);
    // A key typed into the word-entry box: the box moves its caret for Left
    // and Right, then its key filter runs with what it saw before.
    void TypeIntoWordEntry(std::uint32_t virtualKey);

    // Scripts for the dialogs to come, used in order. The steps run one after
    // the other until the dialog ends; a dialog still open after its steps,
    // or run without a script, gets the Cancel soft key.
    std::deque<DialogScript> dialogScripts;
    std::vector<DialogRun> dialogRuns;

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
    bool fullScreen = false;
    std::vector<std::uint32_t> lastPresented;  // pixels of the last presented back buffer
    std::map<SoftKeyBar, SoftKeyBarRecord> bars;
    bool failSoftKeyBars = false;  // bars cannot be made
    WordEntryRecord wordEntry;
    bool failWordEntry = false;    // the box cannot be made
    ScrollBarRecord scrollBar;
    // Every help or browser start, as its program and arguments.
    std::vector<std::vector<std::string>> launches;
    bool failLaunches = false;
    std::vector<FileTypeRegistration> fileTypeRegistrations;
    // Wave outputs are made with these options; the one made last, while it lives.
    NullWaveOutOptions waveOutOptions;
    NullWaveOut* waveOut = nullptr;
    // Wave inputs likewise.
    NullWaveInOptions waveInOptions;
    NullWaveIn* waveIn = nullptr;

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
    void SetFullScreen(bool on) override;
    void SetWaitCursor(bool on) override;
    void PostEvent(UiEvent event) override;
    void Quit(int exitCode) override;
    void StartTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void StopTimer(std::uint32_t id) override;
    bool ShowMessageBox(const MessageBoxRequest& request) override;
    int RunModalDialog(const DialogDescription& plan, DialogProcedure procedure,
                       void* parameter) override;
    int DisplayOrientation() override { return orientation; }
    void SetDisplayOrientation(int value) override;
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
    std::u16string WordEntryText() override { return wordEntry.text; }
    void FocusWordEntryBox() override;
    bool EraseWordEntryCharacter() override;
    void ShowScrollBar(bool show) override;
    void PlaceScrollBar(int y, int height) override;
    void SetScrollBarRange(int minimum, int maximum) override;
    void SetScrollBarPosition(int position) override;
    ScrollBarState ScrollBar() override { return scrollBar.state; }
    bool ShowHelp(int topic) override;
    bool OpenInBrowser(std::u16string_view url) override;
    void RegisterFileTypes(std::u16string_view programTitle,
                           std::span<const FileType> types) override;
    std::unique_ptr<std::byte[]> AllocateBlock(std::size_t bytes) override;
    std::unique_ptr<WaveOut> CreateWaveOut() override;
    std::unique_ptr<WaveIn> CreateWaveIn() override;
    FileSystem& Files() override { return files_; }
    Clock& SystemClock() override { return clock; }
    NetworkService& Network() override { return network; }

    VirtualClock clock;
    HeadlessNetwork network;

private:
    FileSystem& files_;
    EventSink sink_;
    std::mutex postedMutex_;
    std::condition_variable postedChanged_;
    std::deque<UiEvent> posted_;
    std::map<std::uint32_t, std::uint64_t> timerDue_;
    SoftKeyBar nextBar_ = 1;
    std::uint64_t nextShownOrder_ = 1;
};

}  // namespace vane::headless
