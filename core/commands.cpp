/*
 * Routes commands. HandleMenuCommand clears the pressed toolbar button, then HandleCommand closes
 * any volume overlay, answers the commands every screen shares, and hands the rest to the current
 * screen's command slot in ctx.handlers. On the home screen, HomeCommand first answers the
 * dictionary, its settings and About. Results are kHandled, kRepaint, kNotHandled or whatever the
 * screen's handler returns.
 */
#include "core/commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "audio/playback.h"
#include "core/help_and_pages.h"
#include "core/main_window.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/mode_switch.h"
#include "screens/dictionary/dictionary_screen.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

// The listening screen pauses in its own way; every other screen stops.
void PausePlayback(AppContext& ctx) {
    if (ctx.screenMode == kListeningScreen)
        ctx.handlers.command(ctx, cmd::kPause);
    else
        ControlPlayback(ctx, 0);
}

// The marquee stops and is measured again at the next paint.
int Pause(AppContext& ctx) {
    if (ctx.marquee.state != 0) StopMarquee(ctx, kMarqueeMeasureAgain);
    PausePlayback(ctx);
    return kHandled;
}

// On the home screen Back posts the exit command and reports kNotHandled. Elsewhere an open popup
// dictionary is closed first; only without one does it go home, and the dictionary screen can
// refuse through CanLeaveDictionary.
int Back(AppContext& ctx) {
    if (ctx.screenMode == kHomeScreen) {
        PostExitCommand(ctx);
        return kNotHandled;
    }
    if (ctx.popupDictionaryStatus != static_cast<std::uint8_t>(PopupDictionaryStatus::None))
        ClosePopupDictionary(ctx, 0);
    else if (ctx.screenMode != kDictionaryScreen || CanLeaveDictionary(ctx))
        SwitchMode(ctx, kHomeScreen, 0, 0);
    return kRepaint;
}

int ShowVolumeOverlay(AppContext& ctx) {
    const int volume = PlayerVolume(ctx, -1);
    // A negative volume leaves the overlay unshown. The stored value is capped to fit the byte
    // field, so 130 is stored as 100.
    if (volume < 0) return kHandled;
    LoadResourceImage(ctx, pack_item::kVolumeOverlay, ctx.volumeOverlay);
    ctx.volume = static_cast<std::uint8_t>(std::min(volume, 100));
    ctx.repaintFlags = repaint::kAll;
    return kRepaint;
}

int Help(AppContext& ctx) {
    // Screens from kDownloadCentre onward get no help, but the command still counts as handled.
    if (ctx.screenMode >= kDownloadCentre) return kHandled;
    PausePlayback(ctx);
    // Help asked over a shown popup dictionary opens the dictionary topic rather than the topic of
    // the screen beneath it.
    const bool overDictionary =
        ctx.popupDictionaryStatus == static_cast<std::uint8_t>(PopupDictionaryStatus::Shown);
    ShowHelp(ctx, overDictionary ? static_cast<int>(kDictionaryScreen) : ctx.screenMode);
    return kHandled;
}

// The commands only the home screen answers itself; nullopt for the others.
std::optional<int> HomeCommand(AppContext& ctx, CommandId id) {
    switch (id) {
    case cmd::kDictionarySettings:
        CloseDictionaries(ctx, 1);
        OpenSelectionPopup(ctx, kDictionarySettingList);
        return kRepaint;
    case cmd::kAbout:
        ShowMessage(ctx, AboutBoxText(ctx), kMessageInfo);
        return kHandled;
    case cmd::kDictionary:
        SwitchMode(ctx, kDictionaryScreen, 0, 0);
        return kRepaint;
    default: return std::nullopt;
    }
}

}  // namespace

std::u16string AboutBoxText(const AppContext& ctx) {
    std::u16string text = MessageText(ctx.settings, msg::kAbout);
    // Text after the version label is cut off and replaced by the version and the client id in
    // parentheses. Without the label, the version follows the whole message. The id's digits are
    // ASCII from to_string, so widening each char is enough.
    const std::size_t label = text.find(kAboutVersionLabel);
    if (label != std::u16string::npos) text.resize(label + kAboutVersionLabel.size());
    text += kProgramVersion;
    text += u" (";
    for (const char c : std::to_string(ctx.profile->clientId)) text += static_cast<char16_t>(c);
    text += u")";
    return text;
}

int HandleMenuCommand(AppContext& ctx, CommandId id) {
    ctx.pressedButton = kNoButton;
    return HandleCommand(ctx, id);
}

int HandleCommand(AppContext& ctx, CommandId id) {
    // Every command except pause closes the volume overlay and forces a full repaint. Main-screen
    // and volume then stop there, so pressing volume again hides the overlay instead of showing it
    // again.
    if (ctx.VolumeOverlayShown() && id != cmd::kPause) {
        ReleaseImage(ctx.volumeOverlay);
        ctx.repaintFlags = repaint::kAll;
        if (id == cmd::kMainScreen || id == cmd::kVolume) return kRepaint;
    }
    switch (id) {
    case cmd::kPause: return Pause(ctx);
    case cmd::kChooseCourseware:
        // The listening screen handles this command in its own handler. Other screens open a popup
        // whose kind is their mode number.
        if (ctx.screenMode == kListeningScreen) break;
        OpenSelectionPopup(ctx, static_cast<PopupKind>(ctx.screenMode));
        return kRepaint;
    case cmd::kMainScreen: return Back(ctx);
    case cmd::kVolume: return ShowVolumeOverlay(ctx);
    case cmd::kHelp: return Help(ctx);
    case cmd::kCommunity:
        OpenCommunityPage(ctx, kCommunityPagePath);
        return kHandled;
    case cmd::kRecommend:
        OpenCommunityPage(ctx, kRecommendPagePath);
        return kHandled;
    case cmd::kLookUp:
        // A disabled look-up is swallowed here; an enabled one falls through to the screen.
        if (ctx.lookUpState == command_state::kDisabled) return kHandled;
        break;
    // Scroll-bar commands are not handled when no scroll bar is wanted.
    case cmd::kScrollBar: return ctx.scrollBarWanted ? HandleScrollBar(ctx) : kNotHandled;
    default:
        if (ctx.screenMode == kHomeScreen) {
            if (const std::optional<int> result = HomeCommand(ctx, id)) return *result;
        }
        break;
    }
    // Everything not answered above, including the listening screen's courseware command, goes to
    // the current screen.
    return ctx.handlers.command(ctx, id);
}

}  // namespace vane
