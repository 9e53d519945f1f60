/*
 * Stands in for the desktop shell without a window. Shell calls are recorded into public fields
 * and a calls log, and user input is simulated by methods that turn it into events. Deliver hands
 * an event to the sink at once on the caller's thread, while PostEvent queues it under a mutex for
 * PumpPosted to deliver later; WaitForPosted lets another thread block until something is queued.
 * Time is simulated: timers fire only when Advance moves the clock. Scripted answers and failures
 * come from fields such as questionAnswers, failLaunches, failSoftKeyBars and
 * failAllocationNumber.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <new>

#include "platform/utf8.h"

namespace vane::headless {

HeadlessHost::HeadlessHost(FileSystem& fileSystem) : files_(fileSystem) {}

// Without a sink the event is dropped and 0 returned.
int HeadlessHost::Deliver(const UiEvent& event) { return sink_ ? sink_(event) : 0; }

int HeadlessHost::PumpPosted() {
    int delivered = 0;
    for (;;) {
        UiEvent event;
        {
            // Events are taken one at a time under the lock and delivered outside it, so a handler
            // can post more events, and those are delivered within this same call.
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

bool HeadlessHost::WaitForPosted(std::chrono::milliseconds patience) {
    std::unique_lock lock(postedMutex_);
    // Returns true at once if something is already queued and false on timeout; it takes nothing
    // off the queue.
    return postedChanged_.wait_for(lock, patience, [this] { return !posted_.empty(); });
}

void HeadlessHost::Advance(std::uint64_t ms) {
    // Fires every timer due in the step in time order, setting the clock to each due time first.
    // Example: timer 3 started at 0 with period 100, then Advance(250), fires at 100 and 200 and
    // leaves the clock at 250 with the next tick due at 300.
    const std::uint64_t end = clock.monotonicMs + ms;
    for (;;) {
        // The earliest due timer within the step, lowest id first on a tie.
        std::uint32_t id = 0;
        // Starting past end means that no timer found ends the loop.
        std::uint64_t due = end + 1;
        for (const auto& [timerId, timerDue] : timerDue_)
            if (timerDue < due) { due = timerDue; id = timerId; }
        if (due > end) break;
        clock.monotonicMs = due;
        // The timer is rescheduled before delivery, so a handler that stops or restarts it has the
        // last word; a period of 0 counts as 1 ms so the loop always moves on.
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
    // Keeps the latest presented pixels for tests to read.
    lastPresented = backBuffer.pixels;
}

void HeadlessHost::ShowMainWindow() {
    windowVisible = true;
    calls.push_back("ShowMainWindow");
}

void HeadlessHost::RaiseMainWindow() { calls.push_back("RaiseMainWindow"); }

void HeadlessHost::FocusMainWindow() {
    // Taking focus from the word entry makes EraseWordEntryCharacter refuse until
    // FocusWordEntryBox is called again.
    wordEntry.focused = false;
    calls.push_back("FocusMainWindow");
}

void HeadlessHost::DestroyMainWindow() {
    destroyed = true;
    windowVisible = false;
    calls.push_back("DestroyMainWindow");
}

void HeadlessHost::SetWindowTitle(std::u16string_view title) { windowTitle = title; }

void HeadlessHost::SetFullScreen(bool on) {
    fullScreen = on;
    calls.push_back(on ? "FullScreen on" : "FullScreen off");
}

void HeadlessHost::SetWaitCursor(bool on) {
    calls.push_back(on ? "WaitCursor on" : "WaitCursor off");
}

void HeadlessHost::PostEvent(UiEvent event) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(event));
    }
    // Waiters are woken after the lock is released.
    postedChanged_.notify_all();
}

void HeadlessHost::Quit(int code) {
    quit = true;
    exitCode = code;
    calls.push_back("Quit " + std::to_string(code));
}

void HeadlessHost::StartTimer(std::uint32_t id, std::uint32_t periodMs) {
    timerPeriods[id] = periodMs;
    // Starting an id that is already running restarts it, with the next tick one period from now.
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
    // Only questions take an answer from the queue, and they default to yes when it is empty;
    // every other kind returns false.
    if (request.kind == MessageBoxKind::Question) {
        answer = true;
        if (!questionAnswers.empty()) {
            answer = questionAnswers.front();
            questionAnswers.pop_front();
        }
    }
    boxes.push_back({request, answer});
    calls.push_back("MessageBox");
    // The hook runs after the box is recorded, so it already sees it in boxes.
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

HeadlessMenu::HeadlessMenu(std::span<const MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        Item item;
        item.id = entry.id;
        item.label = entry.label;
        // Submenus are built recursively from the nested entries.
        if (!entry.submenu.empty()) item.submenu = std::make_unique<HeadlessMenu>(entry.submenu);
        items.push_back(std::move(item));
    }
}

bool HeadlessMenu::GetItem(int position, MenuItemInfo& info) {
    if (position < 0 || position >= static_cast<int>(items.size())) return false;
    const Item& item = items[static_cast<std::size_t>(position)];
    info.id = item.id;
    info.submenu = item.submenu.get();
    return true;
}

void HeadlessMenu::EnableItem(int position, bool enabled) {
    if (position >= 0 && position < static_cast<int>(items.size()))
        items[static_cast<std::size_t>(position)].enabled = enabled;
}

void HeadlessMenu::CheckItem(int position, bool checked) {
    if (position >= 0 && position < static_cast<int>(items.size()))
        items[static_cast<std::size_t>(position)].checked = checked;
}

// Depth first: each item is checked before its own submenu and before the items that follow; id 0
// never matches.
const HeadlessMenu::Item* HeadlessMenu::Find(std::uint32_t id) const {
    for (const Item& item : items) {
        if (item.id == id && id != 0) return &item;
        if (item.submenu) {
            if (const Item* found = item.submenu->Find(id)) return found;
        }
    }
    return nullptr;
}

SoftKeyBarRecord* HeadlessHost::TopBar() {
    SoftKeyBarRecord* top = nullptr;
    for (auto& [handle, record] : bars) {
        // The visible bar shown most recently, since shownOrder grows on each creation and each
        // show; null when no bar is visible.
        if (record.visible && (!top || record.shownOrder > top->shownOrder)) top = &record;
    }
    return top;
}

bool HeadlessHost::PressSoftKey(bool right) {
    SoftKeyBarRecord* bar = TopBar();
    if (!bar) return false;
    const SoftKeyButton& button = right ? bar->layout.right : bar->layout.left;
    // A disabled button does nothing and reports false.
    if (bar->disabledButtons.count(button.command) != 0) return false;
    // A menu button delivers InitMenuPopup at once so the program can update the items; any other
    // command is posted and arrives on the next PumpPosted.
    if (button.command == kSoftKeyMenuCommand && !bar->layout.menu.empty()) {
        UiEvent popup;
        popup.kind = UiEventKind::InitMenuPopup;
        popup.menu = &bar->menu;
        Deliver(popup);
        return true;
    }
    UiEvent command;
    command.kind = UiEventKind::Command;
    command.a = button.command;
    PostEvent(std::move(command));
    return true;
}

void HeadlessHost::PressKey(std::uint32_t virtualKey) {
    // F1 and F2 stand for the left and right soft keys and send no KeyDown, though every key gets
    // its KeyUp.
    if (virtualKey == vk::F1 || virtualKey == vk::F2) {
        PressSoftKey(virtualKey == vk::F2);
    } else {
        UiEvent down;
        down.kind = UiEventKind::KeyDown;
        down.a = virtualKey;
        Deliver(down);
    }
    UiEvent up;
    up.kind = UiEventKind::KeyUp;
    up.a = virtualKey;
    Deliver(up);
}

gfx::FrameContent HeadlessHost::Frame() {
    gfx::FrameContent frame;
    frame.fullScreen = fullScreen;
    frame.caption = windowTitle;
    if (const SoftKeyBarRecord* bar = TopBar()) {
        frame.barShown = true;
        frame.leftLabel = bar->layout.left.label;
        frame.rightLabel = bar->layout.right.label;
    }
    return frame;
}

bool HeadlessHost::ChooseMenuItem(std::uint32_t id) {
    // The menu is opened with the right soft key first, so InitMenuPopup can enable or disable
    // items before this check; false if that key is disabled or the item is missing or disabled.
    if (!PressSoftKey(true)) return false;
    SoftKeyBarRecord* bar = TopBar();
    const HeadlessMenu::Item* item = bar ? bar->menu.Find(id) : nullptr;
    if (!item || !item->enabled) return false;
    UiEvent command;
    command.kind = UiEventKind::Command;
    command.a = id;
    PostEvent(std::move(command));
    return true;
}

void HeadlessHost::TypeIntoWordEntry(std::uint32_t virtualKey) {
    if (!wordEntry.exists) return;
    const int length = static_cast<int>(wordEntry.text.size());
    const int caret = wordEntry.caret;
    // The caret is clamped to 0..length, and the filter then gets the length and the caret from
    // before the move.
    if (virtualKey == vk::Left) wordEntry.caret = std::max(0, caret - 1);
    if (virtualKey == vk::Right) wordEntry.caret = std::min(length, caret + 1);
    if (wordEntry.filter) wordEntry.filter(virtualKey, length, caret);
}

SoftKeyBar HeadlessHost::CreateSoftKeyBar(const SoftKeyBarDescription& layout) {
    calls.push_back("CreateBar " + std::to_string(layout.id));
    // The attempt is logged even when creation is scripted to fail, and the failed handle is 0.
    if (failSoftKeyBars) return 0;
    const SoftKeyBar handle = nextBar_++;
    SoftKeyBarRecord& record = bars.emplace(handle, SoftKeyBarRecord(layout)).first->second;
    // A new bar counts as the most recently shown one.
    record.shownOrder = nextShownOrder_++;
    return handle;
}

void HeadlessHost::DestroySoftKeyBar(SoftKeyBar bar) {
    const auto found = bars.find(bar);
    // An unknown handle is ignored and not logged.
    if (found == bars.end()) return;
    calls.push_back("DestroyBar " + std::to_string(found->second.layout.id));
    bars.erase(found);
}

void HeadlessHost::ShowSoftKeyBar(SoftKeyBar bar, bool show) {
    const auto found = bars.find(bar);
    if (found == bars.end()) return;
    calls.push_back((show ? "ShowBar " : "HideBar ") + std::to_string(found->second.layout.id));
    found->second.visible = show;
    // Showing makes the bar the top one again; hiding keeps its order for later.
    if (show) found->second.shownOrder = nextShownOrder_++;
}

void HeadlessHost::EnableSoftKeyButton(SoftKeyBar bar, std::uint32_t command, bool enabled) {
    const auto found = bars.find(bar);
    if (found == bars.end()) return;
    if (enabled)
        found->second.disabledButtons.erase(command);
    else
        found->second.disabledButtons.insert(command);
}

void HeadlessHost::SetSoftKeyButton(SoftKeyBar bar, std::uint32_t command, std::u16string_view label,
                                    std::uint32_t newCommand) {
    const auto found = bars.find(bar);
    if (found == bars.end()) return;
    SoftKeyBarRecord& record = found->second;
    // The left button is checked before the right, and only the first one whose command matches
    // changes.
    for (auto [button, text] : {std::pair{&record.layout.left, &record.leftLabel},
                                std::pair{&record.layout.right, &record.rightLabel}}) {
        if (button->command != command) continue;
        *text = label;
        // The button's label is taken from the copy stored in the record, not from the caller's
        // view.
        button->label = *text;
        button->command = newCommand;
        return;
    }
}

void HeadlessHost::OverrideBackKey(SoftKeyBar bar) {
    const auto found = bars.find(bar);
    if (found != bars.end()) found->second.backKeyOverridden = true;
}

bool HeadlessHost::CreateWordEntryBox(const gfx::Rect& rect, int fontPixelHeight,
                                      WordEntryKeyFilter filter) {
    calls.push_back("CreateWordEntry");
    if (failWordEntry) return false;
    // Replaces any earlier box; it starts empty, with the caret at 0 and without focus.
    wordEntry = WordEntryRecord{true, rect, fontPixelHeight, {}, 0, false, std::move(filter)};
    return true;
}

void HeadlessHost::DestroyWordEntryBox() {
    calls.push_back("DestroyWordEntry");
    wordEntry = WordEntryRecord{};
}

void HeadlessHost::SetWordEntryText(std::u16string_view text) {
    // Setting the same text delivers nothing; new text moves the caret to its end.
    if (!wordEntry.exists || wordEntry.text == text) return;
    wordEntry.text = text;
    wordEntry.caret = static_cast<int>(text.size());
    // The box reports its change at once, as the desktop box does.
    UiEvent changed;
    changed.kind = UiEventKind::WordEntryChanged;
    changed.text = wordEntry.text;
    Deliver(changed);
}

void HeadlessHost::FocusWordEntryBox() {
    if (wordEntry.exists) wordEntry.focused = true;
}

bool HeadlessHost::EraseWordEntryCharacter() {
    // The caret is clamped to the text length first. Example: u"abc" with caret 2 becomes u"ac"
    // with caret 1, since the caret is set back after SetWordEntryText moved it to the end.
    const int caret = std::min(wordEntry.caret, static_cast<int>(wordEntry.text.size()));
    if (!wordEntry.exists || !wordEntry.focused || caret <= 0) return false;
    calls.push_back("EraseWordEntryCharacter");
    std::u16string text = wordEntry.text;
    text.erase(static_cast<std::size_t>(caret - 1), 1);
    SetWordEntryText(text);
    wordEntry.caret = caret - 1;
    return true;
}

void HeadlessHost::ShowScrollBar(bool show) {
    scrollBar.visible = show;
    calls.push_back(show ? "ShowScrollBar" : "HideScrollBar");
}

void HeadlessHost::PlaceScrollBar(int y, int height) {
    scrollBar.y = y;
    scrollBar.height = height;
}

void HeadlessHost::SetScrollBarRange(int minimum, int maximum) {
    scrollBar.state.minimum = minimum;
    scrollBar.state.maximum = maximum;
    ++scrollBar.rangeWrites;
}

void HeadlessHost::SetScrollBarPosition(int position) {
    scrollBar.state.position = position;
    ++scrollBar.positionWrites;
}

bool HeadlessHost::ShowHelp(int topic) {
    // The launch is recorded even when failLaunches makes it report failure.
    launches.push_back({"help", "verbanta.htm#" + std::to_string(topic)});
    return !failLaunches;
}

bool HeadlessHost::OpenInBrowser(std::u16string_view url) {
    // A URL that is not valid UTF-16 is recorded as an empty string.
    launches.push_back({"xdg-open", Utf16ToUtf8(url).value_or("")});
    return !failLaunches;
}

void HeadlessHost::RegisterFileTypes(std::u16string_view programTitle,
                                     std::span<const FileType> types) {
    FileTypeRegistration registration{std::u16string(programTitle), {}};
    for (const FileType& type : types) {
        registration.types.push_back({std::u16string(type.extension), std::u16string(type.description),
                                      std::u16string(type.mimeType)});
    }
    fileTypeRegistrations.push_back(std::move(registration));
}

std::unique_ptr<std::byte[]> HeadlessHost::AllocateBlock(std::size_t bytes) {
    ++allocations;
    // Calls are counted from 1, so failAllocationNumber 3 makes the third call return null; other
    // blocks are zero-filled, and nothrow new may also give null.
    if (allocations == failAllocationNumber) return nullptr;
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]());
}

std::unique_ptr<WaveOut> HeadlessHost::CreateWaveOut() {
    auto device = std::make_unique<NullWaveOut>(waveOutOptions);
    // The host keeps a pointer to the device for inspection, while the caller owns it.
    waveOut = device.get();
    return device;
}

std::unique_ptr<WaveIn> HeadlessHost::CreateWaveIn() {
    auto device = std::make_unique<NullWaveIn>(waveInOptions);
    waveIn = device.get();
    return device;
}

}  // namespace vane::headless
