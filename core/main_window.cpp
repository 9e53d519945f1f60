#include "core/main_window.h"

#include <algorithm>

#include "audio/playback.h"
#include "audio/recorder.h"
#include "core/app_context.h"
#include "core/commands.h"
#include "core/display_orientation.h"
#include "core/forwarded_path.h"
#include "core/menu_bar.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "download/download_centre.h"
#include "keypad/caption_title.h"
#include "keypad/keypad_keys.h"
#include "library/open_courseware.h"
#include "platform/menu.h"
#include "profiles/skin_geometry.h"
#include "screens/dictionary/dictionary_screen.h"
#include "ui/marquee.h"
#include "ui/scroll_bar.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

constexpr std::size_t kWordEntryMaxChars = 99;

int ThumbOffset(int volume) { return kVolumeTrackLength * (100 - volume) / 100; }

// A result of 2 renders everything and invalidates the window.
int Repaint(AppContext& ctx, int result) {
    if (result != kRepaint) return result;
    if (ctx.repaintFlags == 0) ctx.repaintFlags = repaint::kUnspecified;
    RenderBackBuffer(ctx);
    ctx.host->InvalidateWindow();
    return kRepaint;
}

void CloseVolumeOverlay(AppContext& ctx) {
    ReleaseImage(ctx.volumeOverlay);
    ctx.repaintFlags = repaint::kAll;
}

void SetVolume(AppContext& ctx, int volume) {
    ctx.volume = static_cast<std::uint8_t>(std::clamp(volume, 0, 100));
    PlayerVolume(ctx, ctx.volume);
    ctx.repaintFlags |= repaint::kVolumeOverlay;
}

void DrawVolumeOverlay(AppContext& ctx, gfx::DeviceContext& dc) {
    if (!dc.surface || !ctx.volumeOverlay.IsLoaded()) return;
    const VolumeOverlayGeometry& g = ctx.profile->volumeOverlay;
    const auto draw = [&](int x, int y, const SpriteRect& source) {
        DrawImage(dc, x, y, source.width, source.height, ctx.volumeOverlay, source.x, source.y);
    };
    draw(g.boxLeft, g.boxTop, kVolumeBox);
    draw(g.thumbX, g.thumbTop + ThumbOffset(ctx.volume), kVolumeThumb);
}

// Escape is the Back key. The touch edition has no Back key of its own, so
// there it closes what is open as its cancel does: the volume slider, else
// a pop-up list (as its cancel soft key). The keypad edition routes its
// Back key by its own rule.
int BackKey(AppContext& ctx) {
    if (ctx.profile->edition != Edition::PocketPc) return RouteBackKey(ctx);
    if (ctx.VolumeOverlayShown()) {
        CloseVolumeOverlay(ctx);
        return kRepaint;
    }
    if (ctx.selectionPopup) return ctx.handlers.command(ctx, cmd::kPopupCancel);
    return kNotHandled;
}

int OnKeyDown(AppContext& ctx, std::uint32_t key) {
    const bool keypad = ctx.profile->edition == Edition::Smartphone;
    if (keypad) key = TranslateLetterKey(*ctx.profile, key);
    switch (key) {
    case vk::Back: return BackKey(ctx);
    case vk::F8:  // the star key
        if (keypad) return HandleMenuCommand(ctx, cmd::kLookUp);
        break;
    case vk::Return: return HandleKey(ctx, kKeyEnter);
    case vk::Left: return HandleKey(ctx, kKeyLeft);
    case vk::Up: return HandleKey(ctx, kKeyUp);
    case vk::Right: return HandleKey(ctx, kKeyRight);
    case vk::Down: return HandleKey(ctx, kKeyDown);
    default: break;
    }
    if (key >= vk::Digit0 && key <= vk::Digit9) {
        const std::uint32_t digit = key - vk::Digit0;
        if (digit < ctx.digitCommandCount) return HandleMenuCommand(ctx, digit);
    }
    return kNotHandled;
}

int OnActivate(AppContext& ctx) {
    ctx.repaintFlags = repaint::kAll;
    if (!ctx.host->IsMainWindowVisible()) {
        ShowTopMenuBar(ctx);
        ctx.host->ShowMainWindow();
    }
    if (ctx.host->IsMainWindowForeground()) ForcePortrait(ctx);
    return kRepaint;
}

// A list belongs to the screen it was opened over; a courseware handed over
// from outside closes it first, so that none is left over the next screen.
int OpenForwardedPath(AppContext& ctx, std::u16string_view path) {
    if (ctx.selectionPopup) CloseSelectionPopup(ctx);
    if (OpenCoursewareFile(ctx, path, 0) == 0) return kNotHandled;
    ctx.repaintFlags = repaint::kAll;
    return kRepaint;
}

// A path handed over while a box or dialog waits for the learner cannot be
// opened now (the open would be refused as busy and the request lost): it
// waits until the box is answered.
int OnForwardedPath(AppContext& ctx, const UiEvent& event) {
    std::optional<std::u16string> path = DecodeForwardedPath(event.payload);
    if (!path) return kNotHandled;
    if (ctx.modalBoxOpen) {
        ctx.shell.waitingForwardedPaths.push_back(std::move(*path));
        return kHandled;
    }
    return OpenForwardedPath(ctx, *path);
}

// Opens the paths that waited for a box, in the order they came, for as long
// as no box is open; opening one may ask a question, and what arrives then
// waits again.
int OpenWaitingForwardedPaths(AppContext& ctx) {
    int result = kNotHandled;
    std::deque<std::u16string>& waiting = ctx.shell.waitingForwardedPaths;
    while (!waiting.empty() && ctx.modalBoxOpen == 0) {
        const std::u16string path = std::move(waiting.front());
        waiting.pop_front();
        result = std::max(result, OpenForwardedPath(ctx, path));
    }
    return result;
}

int OnWordEntryEvent(AppContext& ctx, const std::u16string& text) {
    if (ctx.popupDictionaryStatus == static_cast<std::uint8_t>(PopupDictionaryStatus::SettingUp))
        return kNotHandled;
    const std::u16string_view word =
        std::u16string_view(text).substr(0, std::min(text.size(), kWordEntryMaxChars));
    return OnWordEntryChanged(ctx, word) == 0 ? kRepaint : kNotHandled;
}

// The Exit command and the window's close button end the program alike.
int CloseMainWindow(AppContext& ctx) {
    ctx.host->DestroyMainWindow();
    OnMainWindowDestroyed(ctx);
    return kHandled;
}

int OnCommand(AppContext& ctx, CommandId id) {
    if (id == cmd::kExit) return CloseMainWindow(ctx);
    // The keypad's bars send the Back key as their cancel command.
    if (id == cmd::kCancel && ctx.profile->edition == Edition::Smartphone)
        return RouteBackKey(ctx);
    if (id <= cmd::kLastButton) return kNotHandled;
    return HandleMenuCommand(ctx, id);
}

int OnAudioNotify(AppContext& ctx, const UiEvent& notify) {
    const std::optional<AudioEvent> event = AudioEventFromNotify(notify.a);
    if (!event) return kHandled;
    return DispatchAudioEvent(ctx, *event, static_cast<std::uint32_t>(notify.b), notify.stamp);
}

// A suspend or idle transition pauses and shows the whole screen afresh.
int OnPowerTransition(AppContext& ctx, std::uint32_t flags) {
    if ((flags & (kPowerStateIdle | kPowerStateSuspend)) == 0) return kHandled;
    HandleMenuCommand(ctx, cmd::kPause);
    ctx.repaintFlags = repaint::kAll;
    return kRepaint;
}

// A soft key released while a display mode is on shows the screen's bar,
// which the display modes otherwise keep hidden.
int OnKeyUp(AppContext& ctx, std::uint32_t key) {
    if ((key != vk::F1 && key != vk::F2) || ctx.displayMode == 0) return kHandled;
    if (ctx.shell.screenMenuBar == 0) return kHandled;
    ctx.host->ShowSoftKeyBar(ctx.shell.screenMenuBar, true);
    ctx.shell.screenBarRaised = true;
    return kHandled;
}

// The next command or key release after that hides the bar again, and the
// whole screen is drawn where it was.
bool HideRaisedBar(AppContext& ctx, const UiEvent& event) {
    if (event.kind != UiEventKind::Command && event.kind != UiEventKind::KeyUp) return false;
    if (!ctx.shell.screenBarRaised) return false;
    ctx.shell.screenBarRaised = false;
    if (ctx.displayMode == 0 || ctx.shell.screenMenuBar == 0) return false;
    ctx.host->ShowSoftKeyBar(ctx.shell.screenMenuBar, false);
    ctx.repaintFlags = repaint::kAll;
    return true;
}

int Dispatch(AppContext& ctx, const UiEvent& event) {
    switch (event.kind) {
    case UiEventKind::Activate: return OnActivate(ctx);
    case UiEventKind::Deactivate:
        HandleMenuCommand(ctx, cmd::kPause);
        return kNotHandled;
    case UiEventKind::SetFocus:
        if (ctx.shell.wordEntryBox)
            ctx.host->FocusWordEntryBox();
        else
            ctx.host->FocusMainWindow();
        return kNotHandled;
    case UiEventKind::Paint:
        if (ctx.shell.backBuffer) ctx.host->PresentBackBuffer(*ctx.shell.backBuffer);
        return kHandled;
    case UiEventKind::ForwardedPath: return OnForwardedPath(ctx, event);
    case UiEventKind::KeyDown:
    case UiEventKind::ForwardedKey: return OnKeyDown(ctx, event.a);
    case UiEventKind::KeyUp: return OnKeyUp(ctx, event.a);
    case UiEventKind::WordEntryChanged: return OnWordEntryEvent(ctx, event.text);
    case UiEventKind::Command: return OnCommand(ctx, event.a);
    case UiEventKind::Timer:
        if (event.a == kMarqueeTimerId) return MarqueeTimer(ctx);
        return ForwardTick(ctx, event.a, event.b);
    case UiEventKind::ScrollBar:
        ctx.shell.scrollCode = event.a;
        ctx.shell.scrollPosition = event.b;
        return HandleMenuCommand(ctx, cmd::kScrollBar);
    case UiEventKind::InitMenuPopup: {
        if (!event.menu) return kHandled;
        MenuItemStates states;
        BuildMenuItems(ctx, states);
        ApplyMenuItemStates(*event.menu, states);
        return kHandled;
    }
    case UiEventKind::PenDown:
    case UiEventKind::PenUp:
        if (!ctx.profile->hasStylus) return kNotHandled;
        return HandlePen(ctx, static_cast<int>(event.a), static_cast<int>(event.b),
                         event.kind == UiEventKind::PenDown ? 1 : 0);
    case UiEventKind::WaveInData:
        RouteRecorderBuffer(ctx, event);
        return kHandled;
    case UiEventKind::CloseMainWindow: return CloseMainWindow(ctx);
    case UiEventKind::SwitchModeRequest:
        return SwitchMode(ctx, static_cast<int>(event.a & 0xFF), 1, 0) != 0 ? kHandled : kRepaint;
    case UiEventKind::NetworkEvent: return OnNetworkEvent(ctx, event);
    case UiEventKind::AudioNotify: return OnAudioNotify(ctx, event);
    case UiEventKind::PowerTransition: return OnPowerTransition(ctx, event.a);
    }
    return kNotHandled;
}

}  // namespace

std::optional<AudioEvent> AudioEventFromNotify(std::uint32_t code) {
    switch (code) {
    case 4: return AudioEvent::Progress;
    case 5: return AudioEvent::End;
    case 10: return AudioEvent::RecordingProgress;
    case 11: return AudioEvent::RecordingFinished;
    default: return std::nullopt;
    }
}

int HandleMainWindowMessage(AppContext& ctx, const UiEvent& event) {
    if (!ctx.shell.instance) return kNotHandled;
    const bool barHidden = HideRaisedBar(ctx, event);
    int result = Dispatch(ctx, event);
    if (barHidden) result = std::max(result, static_cast<int>(kRepaint));
    result = Repaint(ctx, result);
    if (!ctx.shell.waitingForwardedPaths.empty() && !ctx.modalBoxOpen)
        result = std::max(result, Repaint(ctx, OpenWaitingForwardedPaths(ctx)));
    // The caption follows whatever the event changed; it is set only when it differs.
    if (ctx.shell.instance) UpdateCaptionTitle(ctx);
    return result;
}

void RenderBackBuffer(AppContext& ctx) {
    gfx::DeviceContext* dc = ctx.shell.backBufferDc.get();
    if (!dc) return;
    dc->transparentText = true;
    PaintScreen(ctx, *dc);
}

void PaintScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    ctx.fontIndex = kNoFont;
    if (ctx.repaintFlags == 0) ctx.repaintFlags = repaint::kAll;
    ctx.textPainter.drawDc = &dc;
    ctx.textPainter.measureDc = nullptr;
    // Every screen paints, with or without courseware: an empty screen draws
    // its empty state rather than leaving a stale picture.
    if (ctx.repaintFlags != repaint::kVolumeOverlay) {
        if (ctx.repaintFlags != repaint::kTitleOnly) ctx.markedWordTapWidth = 0;
        ctx.handlers.paint(ctx, dc);
    }
    if (ctx.VolumeOverlayShown()) DrawVolumeOverlay(ctx, dc);
    ctx.repaintFlags = 0;
    ctx.textPainter.drawDc = nullptr;
    ctx.textPainter.measureDc = nullptr;
}

int HandleKey(AppContext& ctx, int screenKey) {
    ctx.pressedButton = kNoButton;
    if (!ctx.VolumeOverlayShown()) return ctx.handlers.key(ctx, screenKey);
    switch (screenKey) {
    case kKeyUp:
        if (ctx.volume >= 100) return kHandled;
        SetVolume(ctx, ctx.volume + 2);
        return kRepaint;
    case kKeyDown:
        if (ctx.volume == 0) return kHandled;
        SetVolume(ctx, ctx.volume - 2);
        return kRepaint;
    default:
        CloseVolumeOverlay(ctx);
        return kRepaint;
    }
}

int HandlePen(AppContext& ctx, int x, int y, int down) {
    const bool buttonWasPressed = ctx.pressedButton != kNoButton;
    ctx.pressedButton = kNoButton;
    const int result = RoutePenEvent(ctx, x, y, down);
    if (!buttonWasPressed) return result;
    ctx.repaintFlags |= repaint::kPressedButton;
    return kRepaint;
}

int RoutePenEvent(AppContext& ctx, int x, int y, int down) {
    if (down) {
        ctx.penDownX = static_cast<std::int16_t>(x);
        ctx.penDownY = static_cast<std::int16_t>(y);
    } else if (x != ctx.penDownX || y != ctx.penDownY) {
        return kHandled;  // a tap counts only where the pen went down
    }
    if (ctx.VolumeOverlayShown()) {
        if (!down) return kHandled;
        const VolumeOverlayGeometry& g = ctx.profile->volumeOverlay;
        const bool inBox = x >= g.boxLeft && x < g.boxLeft + kVolumeBox.width && y >= g.boxTop &&
                           y < g.boxTop + kVolumeBox.height;
        if (!inBox) {
            CloseVolumeOverlay(ctx);
            return kRepaint;
        }
        if (g.trackTop < 0 || y < g.trackTop || y > g.trackBottom) return kHandled;
        SetVolume(ctx, 100 - std::min(100, (y - g.trackTop) * 100 / kVolumeTrackLength));
        return kRepaint;
    }
    if (ctx.textPainter.transformSet != 0) TransformInputPoint(ctx, x, y);
    return ctx.handlers.pen(ctx, x, y, down);
}

int HandleScrollBar(AppContext& ctx) {
    const int target = TranslateScrollCode(ctx.shell.scrollCode, ctx.shell.scrollPosition);
    TextLayout& layout = ctx.mainLayout;
    if (target >= -1) {
        // The bottom of a text shorter than a page is its top.
        const int line = target >= 0 ? target
                                     : std::max(0, static_cast<int>(layout.lineCount) -
                                                       static_cast<int>(layout.linesPerPage));
        LinePosition position;
        if (line == static_cast<std::int64_t>(layout.firstVisibleLine) ||
            !PositionOfLine(layout, line, position))
            return kHandled;
        ApplyPosition(layout, position, std::int64_t{layout.firstVisibleLine} + layout.cursorRow);
        SetScrollBarPosition(ctx, layout.firstVisibleLine);
        return kRepaint;
    }
    if (target == -6) return kNotHandled;
    const int key = -2 - target;  // -2 up, -3 down, -4 page up, -5 page down
    // The exam's bar pages its view itself. Paging down stops at the last
    // full page, where the bar's thumb stops: view and thumb stay in step.
    if (ctx.screenMode == kExamScreen && key == kKeyLeft) return Navigate(layout, nav_code::kPageUp).kind;
    if (ctx.screenMode == kExamScreen && key == kKeyRight)
        return Navigate(layout, nav_code::kPageDownToLastFull).kind;
    return ctx.handlers.key(ctx, key);
}

int ForwardTick(AppContext& ctx, std::uint32_t timerId, std::int64_t timerData) {
    return ctx.handlers.tick(ctx, timerId, timerData);
}

int BuildMenuItems(AppContext& ctx, MenuItemStates& out) {
    out.count = 0;
    const int written = ctx.handlers.menuItems(ctx, out);
    out.count = std::min<std::size_t>(static_cast<std::size_t>(std::max(written, 0)), out.count);
    if (ctx.screenMode != kDrillScreen) out.Add(cmd::kLookUp, ctx.lookUpState);
    if (ctx.screenMode == kHomeScreen) out.Add(cmd::kDictionary, ctx.lookUpState);
    return static_cast<int>(out.count);
}

void ApplyMenuItemStates(Menu& menu, const MenuItemStates& states) {
    MenuItemInfo info;
    for (int position = 0; menu.GetItem(position, info); ++position) {
        if (info.submenu) {
            ApplyMenuItemStates(*info.submenu, states);
            continue;
        }
        if (info.id == 0) continue;
        for (std::size_t i = 0; i < states.count; ++i) {
            if (states.items[i].id != info.id) continue;
            menu.EnableItem(position, states.items[i].state != command_state::kDisabled);
            menu.CheckItem(position, states.items[i].state == command_state::kChecked);
            break;
        }
    }
}

void SetMarqueeTimer(AppContext& ctx, std::uint32_t periodMs) {
    if (periodMs == 0)
        ctx.host->StopTimer(kMarqueeTimerId);
    else
        ctx.host->StartTimer(kMarqueeTimerId, periodMs);
}

void StartScreenTimer(AppContext& ctx, std::uint32_t periodMs) {
    ctx.host->StartTimer(kScreenTimerId, periodMs);
}

void StopScreenTimer(AppContext& ctx) { ctx.host->StopTimer(kScreenTimerId); }

void PostExitCommand(AppContext& ctx) {
    UiEvent exit;
    exit.kind = UiEventKind::Command;
    exit.a = cmd::kExit;
    ctx.host->PostEvent(std::move(exit));
}

}  // namespace vane
