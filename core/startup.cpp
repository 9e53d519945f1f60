#include "core/startup.h"

#include "audio/global_player.h"
#include "audio/playback.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "core/display_orientation.h"
#include "core/file_associations.h"
#include "core/home_screen.h"
#include "core/main_window.h"
#include "core/menu_bar.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "download/download_centre.h"
#include "library/course_index.h"
#include "platform/gfx/device_frame.h"
#include "library/open_courseware.h"
#include "screens/dictionary/dictionary_screen.h"
#include "ui/font_table.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

constexpr std::uint32_t kCourseFileSize = 65536;
constexpr std::uint16_t kMainLayoutLines = 10240;
constexpr std::uint8_t kStartHomeIcon = 5;
// The failure text holds at most 99 characters: the name, a line feed and
// the six characters of "\n操作失败！".
constexpr std::size_t kMaxReportedName = 92;

constexpr std::array<gfx::Colour, 7> kColourTable = {
    0xFFFFFF, 0x000000, 0x808080, 0xFF0000, 0x0000FF, 0x00FF00, 0xC6FDFF,
};

std::u16string DataFile(std::u16string_view dataFolder, std::u16string_view name) {
    return std::u16string(dataFolder) + std::u16string(name);
}

void OpenCommandLineCourseware(AppContext& ctx, std::u16string_view path) {
    if (path.size() < 2) return;
    if (!OutsidePathFits(path)) {
        ShowMessage(ctx, OutsidePathFailure(ctx.settings, path), kMessageWarning);
        return;
    }
    OpenCoursewareFile(ctx, path, 0);
}

void SetUpDrawingState(AppContext& ctx) {
    ctx.colourTable = kColourTable;
    ctx.whiteBrush = 0xFFFFFF;
    ctx.blueBrush = 0xFF0000;
    ctx.brushesCreated = true;
    ctx.homeIcon = kStartHomeIcon;
    ctx.fontIndex = kNoFont;
    ctx.textPainter.screenWidth = ctx.profile->screenWidth;
    ctx.textPainter.screenHeight = ctx.profile->screenHeight;
    ctx.textPainter.rotates = ctx.profile->hasRotation;
}

// A start-up that fails says why over the home screen, which needs none of
// what failed (its picture comes from the skin), rather than over an empty
// window; the tear-down that follows leaves it again.
void ReportStartupFailure(AppContext& ctx, int message) {
    SetUpDrawingState(ctx);
    InstallHomeScreen(ctx);
    ctx.handlers.enterLeave(ctx, 1);
    ShowStartupError(ctx, MessageText(ctx.settings, message));
}

}  // namespace

bool OutsidePathFits(std::u16string_view path) {
    return path.size() <= MaxCourseRefPath(kCourseRefSlot);
}

std::u16string OutsidePathFailure(const Settings* settings, std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    const std::u16string_view name =
        slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    std::u16string text(name.substr(0, kMaxReportedName));
    text += u'\n';
    text += MessageText(settings, msg::kOperationFailed);
    return text;
}

std::u16string ChooseDataFolder(AppContext& ctx) {
    if (ctx.host->Files().IsFolder(u"\\My Documents")) return u"\\My Documents\\";
    return u"\\Storage\\My Documents\\";
}

int StartApp(AppContext& ctx, std::u16string_view dataFolder, std::u16string_view commandLinePath) {
    FileSystem& files = ctx.host->Files();
    ctx.dataFolder = dataFolder;
    const std::u16string packPath = DataFile(dataFolder, u"qel_res.dat");
    // A skin behind a symbolic link is not the program's own: ignored.
    if (files.Exists(packPath)) ctx.resourcePackFile = files.Open(packPath, OpenMode::ReadExistingNoLink);

    if (!OpenConfigFile(ctx, dataFolder)) {
        ReportStartupFailure(ctx, msg::kConfigOpenFailed);
        return kStartNoConfig;
    }
    ctx.courseFile = AllocCourseFile(kCourseFileSize, HostBlocks(ctx));
    if (!ctx.courseFile || !CreateTextLayout(*ctx.host, ctx.mainLayout, kMainLayoutLines)) {
        ReportStartupFailure(ctx, msg::kOutOfMemory);
        return kStartNoMemory;
    }
    const std::optional<ConfigState> config = CheckConfigMarker(ctx, dataFolder);
    if (!config) {
        ReportStartupFailure(ctx, msg::kConfigOpenFailed);
        return kStartNoConfig;
    }

    LoadResourceImage(ctx, pack_item::kSharedImageB, ctx.sharedImageB);
    LoadResourceImage(ctx, pack_item::kSharedImageA, ctx.sharedImageA);
    SetUpDrawingState(ctx);
    // The index is rebuilt from the folders: a link in its place goes, and a
    // new file takes it.
    const std::u16string indexPath = DataFile(dataFolder, kCourseIndexFileName);
    if (files.IsLink(indexPath)) files.DeleteFile(indexPath);
    ctx.courseIndexFile = files.Open(indexPath, OpenMode::ReadWriteCreate);
    InvalidateCourseIndex(ctx);
    LoadSkinColours(ctx);
    if (!CheckDictionaries(ctx))
        ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);

    ctx.backgroundBrush = ctx.whiteBrush;
    InstallHomeScreen(ctx);
    ctx.repaintFlags = repaint::kAll;
    ctx.screenMode = kHomeScreen;
    ctx.currentCourse.kind = 0;
    ShowScreenMenuBar(ctx, 1);
    ctx.handlers.enterLeave(ctx, 1);

    if (*config == ConfigState::Fresh)
        OpenSelectionPopup(ctx, kDictionarySettingList);
    else
        OpenCommandLineCourseware(ctx, commandLinePath);
    return kStartOk;
}

void StopApp(AppContext& ctx) {
    if (ctx.popupDictionaryStatus == static_cast<std::uint8_t>(PopupDictionaryStatus::Shown))
        ClosePopupDictionary(ctx, 1);
    StopMarquee(ctx, 0);
    ControlPlayback(ctx, 0);
    ClosePlayerSource(ctx, ctx.courseAudio);
    if (!ctx.currentCourse.IsEmpty()) {
        ReadWriteLastCourseware(ctx, ctx.currentCourse, ctx.screenMode, 0);
        ctx.currentCourse = CourseRef{};
    }
    ShowScreenMenuBar(ctx, 0);
    // The screen leaves while its mode is still current, so that what it
    // writes on leaving lands in its own mode's records.
    if (IsCourseFileOpen(ctx.courseFile.get())) ctx.handlers.coursewareChanged(ctx, 0);
    ctx.handlers.enterLeave(ctx, 0);
    ctx.screenMode = kHomeScreen;
    ctx.courseIndexFile.reset();
    ctx.resourcePackFile.reset();
    CloseDictionaries(ctx, 1);
    FreeCourseFile(ctx.courseFile);
    FreeTextLayout(ctx.mainLayout);
    ctx.brushesCreated = false;
    ReleaseImage(ctx.sharedImageA);
    ReleaseImage(ctx.sharedImageB);
    ReleaseFontTable(ctx);
    ctx.handlers.tick = ReturnZero;
    CloseSelectionPopup(ctx);
    StopDownload(ctx);
    ReleaseImage(ctx.screenImage);
    StopScreenTimer(ctx);
    ctx.configFile.reset();
}

bool SetUpMainWindow(AppContext& ctx, std::u16string_view commandLinePath) {
    ResetAppContext(ctx);
    ConstructGlobalPlayer(ctx);
    CreateAppFonts(ctx);
    ctx.shell.instance = true;
    // The back buffer comes first, so that a box start-up shows stands over
    // the screen drawn as it stands; events draw into it once set-up is done
    // and it has its device context.
    ctx.shell.backBuffer =
        std::make_unique<gfx::Surface>(ctx.profile->screenWidth, ctx.profile->screenHeight);
    // The scroll bar is there before start-up opens a courseware named on
    // the command line, so that its screen places and shows the bar as it
    // does when the courseware is opened from home.
    ctx.shell.scrollBar = ctx.profile->hasScrollBar;
    const std::u16string dataFolder = ChooseDataFolder(ctx);
    if (StartApp(ctx, dataFolder, commandLinePath) != kStartOk) {
        TearDownMainWindow(ctx);
        return false;
    }
    ctx.shell.keptDialogTop = gfx::KeypadStripHeight(*ctx.profile);
    ctx.shell.backBufferDc = std::make_unique<gfx::DeviceContext>(ctx.shell.backBuffer.get());
    RenderBackBuffer(ctx);
    RegisterFileAssociations(ctx);
    ctx.host->RaiseMainWindow();
    return true;
}

void TearDownMainWindow(AppContext& ctx) {
    if (!ctx.shell.instance) return;
    StopApp(ctx);
    DestroyGlobalPlayer(ctx);
    DeleteAppFonts(ctx);
    ctx.shell.scrollBar = false;
    if (ctx.shell.screenMenuBar != 0) ctx.host->DestroySoftKeyBar(ctx.shell.screenMenuBar);
    ctx.shell.screenMenuBar = 0;
    ctx.shell.backBufferDc.reset();
    ctx.shell.backBuffer.reset();
    ctx.shell.instance = false;
}

void StartPowerWatch(AppContext& ctx) {
    if (ctx.profile->edition != Edition::PocketPc) return;
    ctx.host->StartPowerWatch();
    ctx.shell.powerWatch = true;
}

void OnMainWindowDestroyed(AppContext& ctx) {
    if (ctx.shell.powerWatch) {
        ctx.host->StopPowerWatch();
        ctx.shell.powerWatch = false;
    }
    RestoreDisplayOrientation(ctx);
    TearDownMainWindow(ctx);
    ctx.host->Quit(0);
}

}  // namespace vane
