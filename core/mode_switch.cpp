#include "core/mode_switch.h"

#include "audio/playback.h"
#include "core/config_file.h"
#include "core/home_screen.h"
#include "core/menu_bar.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "download/centre_screen.h"
#include "library/open_courseware.h"
#include "screens/dictionary/dictionary_enter.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/drill/drill_screen.h"
#include "screens/exam/exam_screen.h"
#include "screens/listening/listening_screen.h"
#include "screens/text/text_screen.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr std::u16string_view kNetworkFailed = u"连接网络失败！";

bool InstallHome(AppContext& ctx) {
    InstallHomeScreen(ctx);
    return true;
}

// The screen of each mode. A screen plugs in here when it is built.
constexpr ScreenInstaller kInstallers[config::kModeCount] = {
    InstallHome,           // 0 home
    InstallListeningScreen,  // 1 listening
    InstallReadingScreen,  // 2 reading
    InstallDictionaryScreen,  // 3 dictionary
    InstallDrillScreen,    // 4 word drill
    InstallSentenceScreen, // 5 sentences
    InstallExamScreen,     // 6 exam
    InstallDownloadCentreScreen,  // 7 download centre
};

bool IsCoursewareMode(int mode) {
    return mode == kListeningScreen || mode == kReadingScreen || mode == kDrillScreen ||
           mode == kSentenceScreen || mode == kExamScreen;
}

// Reopens the mode's last courseware; otherwise offers the mode's list. A
// reference that can never open again is forgotten, one that failed for the
// moment (memory, a card not mounted yet) is kept for the next time.
int PickCourseware(AppContext& ctx, int mode) {
    CourseRef last;
    ReadWriteLastCourseware(ctx, last, mode, 1);
    if (!last.IsEmpty()) {
        const OpenCoursewareStatus status = OpenCourseware(ctx, last, mode);
        if (status == OpenCoursewareStatus::Opened) return kSwitchDone;
        if (status == OpenCoursewareStatus::Missing || status == OpenCoursewareStatus::Invalid) {
            CourseRef empty;
            ReadWriteLastCourseware(ctx, empty, mode, 0);
        }
    }
    OpenSelectionPopup(ctx, static_cast<PopupKind>(mode));
    return kSwitchListOpened;
}

// Takes the current screen down completely; afterwards every slot holds its
// default and the screen area is zero.
void TearDownScreen(AppContext& ctx, int keepPopup) {
    ScreenHandlers& h = ctx.handlers;
    ctx.displayMode = 0;
    // The closing list must not bring back the old screen's key slot.
    if (!keepPopup) h.key = ReturnZero;
    ctx.scrollBarWanted = 0;
    if (!keepPopup) CloseSelectionPopup(ctx);
    ReleaseFontTable(ctx);
    SelectSystemFont(ctx);
    if (ctx.VolumeOverlayShown()) ReleaseImage(ctx.volumeOverlay);
    ControlPlayback(ctx, 0);
    ClosePlayerSource(ctx, ctx.courseAudio);
    ctx.activeSource = nullptr;
    ctx.courseAudio = nullptr;
    ctx.coursewareId = 0;
    ctx.mainLayout.lineCount = 0;
    if (!ctx.currentCourse.IsEmpty()) {
        ReadWriteLastCourseware(ctx, ctx.currentCourse, ctx.screenMode, 0);
        ctx.currentCourse = CourseRef{};
    }
    if (IsCourseFileOpen(ctx.courseFile.get())) h.coursewareChanged(ctx, 0);
    h.tick = ReturnZero;
    h.paint = PaintHomeBackground;
    h.key = ReturnZero;
    h.enterLeave(ctx, 0);
    ShowScreenMenuBar(ctx, 0);
    InstallDefaultHandlers(ctx);
    ctx.backgroundBrush = ctx.whiteBrush;
    ctx.screenMode = kHomeScreen;
    ctx.usesCoursewareAudio = 0;
    ctx.digitCommandCount = 0;
    ctx.playbackState = PlaybackState::None;
    ctx.playbackRange.endLimit = 0;
    ctx.speedPercent = 0;
    ctx.textPainter.lineFeed = false;
    ctx.screenArea = ScreenArea{};
}

// Installs mode's screen; the dictionary that cannot be set up gives way to
// the home screen. Returns the mode installed.
int InstallScreen(AppContext& ctx, int mode, bool& dictionaryFailed) {
    if (InstallerOf(ctx, mode)(ctx)) {
        if (mode != kHomeScreen) return mode;
    } else {
        CloseDictionaries(ctx, 0);
        dictionaryFailed = true;
        InstallerOf(ctx, kHomeScreen)(ctx);
    }
    ctx.repaintFlags = repaint::kAll;
    ctx.currentCourse = CourseRef{};
    return kHomeScreen;
}

}  // namespace

ScreenInstaller InstallerOf(const AppContext& ctx, int mode) {
    const ScreenInstaller test = ctx.installerOverrides[static_cast<std::size_t>(mode)];
    return test ? test : kInstallers[mode];
}

void UncoverScreen(AppContext& ctx) { ClosePopupDictionary(ctx, 1); }

int SwitchMode(AppContext& ctx, int mode, int pick, int keepPopup) {
    // The screen under a pop-up dictionary first, so that it saves its state
    // as it goes.
    UncoverScreen(ctx);
    if (mode < 0 || mode >= config::kModeCount) mode = kHomeScreen;
    if (mode == kHomeScreen && ctx.ReturnToDownloadCentre()) {
        ctx.downloadCentreBlock[0] = 0;
        mode = kDownloadCentre;
    }
    if (mode == ctx.screenMode) return kSwitchDone;
    const auto noDictionary = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);
    // Refused before anything changes: the current screen goes on as it was.
    if (mode == kDictionaryScreen && ctx.dictionaryStatus == noDictionary) {
        ShowMessage(ctx, MessageText(ctx.settings, msg::kConfigureDictionaryFirst), kMessageInfo);
        return kSwitchNoDictionary;
    }
    if (mode == kDownloadCentre && !DownloadCentreConfigured(ctx)) return kSwitchRefused;
    ctx.repaintFlags = repaint::kAll;
    StopMarquee(ctx, 0);
    if (pick && IsCoursewareMode(mode)) return PickCourseware(ctx, mode);

    TearDownScreen(ctx, keepPopup);
    bool dictionaryFailed = false;
    mode = InstallScreen(ctx, mode, dictionaryFailed);
    ctx.screenMode = static_cast<std::uint8_t>(mode);
    ctx.lookUpState = ctx.dictionaryStatus == noDictionary ? command_state::kDisabled
                                                           : command_state::kEnabled;
    if (mode != kHomeScreen) ReadWriteModeSettings(ctx, 1);

    int result = kSwitchDone;
    if (ctx.handlers.enterLeave(ctx, 1) != 0)
        result = kSwitchRefused;
    else if (!ShowScreenMenuBar(ctx, 1))
        result = kSwitchNoMenuBar;
    if (result != kSwitchDone) {
        // An open list stays the caller's to close: it may be the very list
        // whose row asked for this switch.
        SwitchMode(ctx, kHomeScreen, 0, keepPopup);
        if (mode == kDictionaryScreen && ctx.dictionaryStatus == noDictionary)
            OpenSelectionPopup(ctx, kDictionarySettingList);
        else if (mode == kDownloadCentre)
            ShowMessage(ctx, kNetworkFailed, kMessageWarning);
    }
    if (dictionaryFailed)
        ShowMessage(ctx, MessageText(ctx.settings, msg::kSetUpDictionaryFirst), kMessageInfo);
    ctx.repaintFlags = repaint::kAll;
    return result;
}

}  // namespace vane
