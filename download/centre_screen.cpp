/*
 * Implements the download centre screen's handlers. Enter makes sure the course work area is large
 * enough, opens the qelnet folder on the first storage root and loads the settings from
 * qelnet.cfg. It then resumes an interrupted download, rebuilds the page cache after a recent exit
 * and starts the network. Leave cancels page and clip transfers and writes the settings back. It
 * keeps the network thread, qelnet.cfg and the icon strip while a background download task lives.
 * The key, tap and command handlers act only while work.setUp is true. DownloadCentreStartStop
 * undoes a failed entry.
 */
#include "download/centre_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "audio/audio_source.h"
#include "audio/playback.h"
#include "base/file_io.h"
#include "base/little_endian.h"
#include "base/time_random.h"
#include "core/app_context.h"
#include "core/main_window.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/work_folder.h"
#include "course/course_file.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_links.h"
#include "download/page_paint.h"
#include "download/requests.h"
#include "download/status_bar.h"
#include "download/task_record.h"
#include "download/word_pick.h"
#include "library/open_courseware.h"
#include "library/storage_roots.h"
#include "screens/dictionary/dictionary_screen.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

constexpr int kIconStripItem = 11;
constexpr int kPageIconsItem = 12;
constexpr std::string_view kHomePath = "/client/localize.jsp";
constexpr std::uint32_t kCacheReuseMinutes = 720;
constexpr char16_t kNotConfigured[] = u"下载中心服务器未设置！";
constexpr int kLastSlot = static_cast<int>(kPageCacheSlots) - 1;

// The settings in front of qelnet.cfg.
std::array<std::uint8_t, centre_config::kSettingsSize> EncodeSettings(const DownloadWork& work,
                                                                     std::uint32_t exitMinutes) {
    namespace cc = centre_config;
    // Bytes that no setting uses stay zero.
    std::array<std::uint8_t, cc::kSettingsSize> bytes{};
    bytes[cc::kMarkerAt] = 1;
    // The slot is clamped into 0..kLastSlot, so it fits its byte and names a real slot.
    bytes[cc::kCurrentSlotAt] = static_cast<std::uint8_t>(std::clamp(work.storedCurrentSlot, 0, kLastSlot));
    bytes[cc::kLargeFontAt] = work.largeFont ? 1 : 0;
    bytes[cc::kTariffAt] = work.tariffShown;
    StoreLe32(bytes, cc::kExitMinutesAt, exitMinutes);
    // The id is copied without a terminator; the rest of its field stays zero from the array's
    // initialisation.
    std::memcpy(bytes.data() + cc::kUserIdAt, work.userId.data(),
                std::min<std::size_t>(work.userId.size(), kMaxUserIdLength));
    return bytes;
}

// Reads the settings of qelnet.cfg; a short or unmarked file is written
// afresh. False when that fails.
bool LoadSettings(DownloadWork& work) {
    namespace cc = centre_config;
    std::array<std::uint8_t, kCentreConfigSize> image{};
    // The whole config image is read, so a file shorter than kCentreConfigSize counts as unread,
    // just like one without the marker.
    const bool read = ReadAt(work.configFile.get(), 0, image.data(), image.size()) && image[cc::kMarkerAt] == 1;
    if (!read) {
        // A fresh file holds only the marker, and the work keeps the values it had.
        image.fill(0);
        image[cc::kMarkerAt] = 1;
        return WriteAt(work.configFile.get(), 0, image.data(), image.size());
    }
    // A stored slot past the last one is cut to kLastSlot.
    work.storedCurrentSlot = std::min<int>(image[cc::kCurrentSlotAt], kLastSlot);
    work.largeFont = image[cc::kLargeFontAt] != 0;
    work.tariffShown = image[cc::kTariffAt];
    work.exitMinutes = ReadLe32(image, cc::kExitMinutesAt);
    const char* userId = reinterpret_cast<const char*>(image.data() + cc::kUserIdAt);
    const std::string id(userId, strnlen(userId, kMaxUserIdLength + 1));
    // An id that fails IsValidUserId is dropped. The empty id disables the download manager,
    // starting downloads and reuse of the cache.
    work.userId = IsValidUserId(id) ? id : std::string();
    return true;
}

bool EnlargeCourseFile(AppContext& ctx) {
    // A work area already large enough is kept as it is.
    if (ctx.courseFile && ctx.courseFile->allocationSize >= kDownloadCentreWorkSize) return true;
    std::unique_ptr<CourseFile> larger = AllocCourseFile(kDownloadCentreWorkSize, HostBlocks(ctx));
    if (!larger) return false;
    if (ctx.courseFile) {
        // The open file, base and header move into the new object, so the open courseware stays
        // usable in the larger allocation.
        larger->file = std::move(ctx.courseFile->file);
        larger->base = ctx.courseFile->base;
        larger->header = ctx.courseFile->header;
    }
    ctx.courseFile = std::move(larger);
    return true;
}

bool PageShown(const DownloadWork& work) {
    return work.cache.currentSlot != kNoSlot && work.cache.displayedFile != nullptr;
}

// A download interrupted in an earlier run, with its data in qelnet.tmp.
bool IsInterrupted(const TaskRecord& record) {
    // The download counts as interrupted only when some bytes arrived but fewer than the total.
    return !record.fileName.empty() && record.received != 0 && record.received < record.total;
}

int Enter(AppContext& ctx) {
    ctx.downloadCentreBlock[0] = 0;
    // A background download kept running under the other screens.
    const bool surviving = ctx.downloadWork && ctx.downloadWork->task;
    // Every failure returns 2, and DownloadCentreStartStop then undoes what a fresh entry set up.
    if (!ctx.settings) return 2;
    if (!EnlargeCourseFile(ctx)) return 2;
    FileSystem& files = ctx.host->Files();
    const std::optional<std::u16string> root = GetFirstStorageRoot(files);
    if (!root) return 2;
    const std::u16string folder = *root + u"qelnet\\";
    if (!PrepareFolder(ctx, folder, true)) return 2;
    DownloadWork& work = DownloadWorkFor(ctx, folder);
    // It holds the user id: readable by its owner only. A surviving task kept it open.
    if (!surviving) work.configFile = files.Open(folder + u"qelnet.cfg", OpenMode::ReadWriteCreatePrivate);
    if (!work.configFile || !LoadSettings(work)) return 2;
    if (!surviving) {
        const TaskRecord stored = ReadStoredTaskRecord(work);
        // An interrupted download from an earlier run becomes the task and resumes from its data.
        if (IsInterrupted(stored)) LoadDownloadTask(ctx, &stored);
    }
    if (!CreatePageView(ctx, work.pageView)) return 2;
    // Without its pictures the screen still works: nothing is drawn for them.
    if (!work.iconStrip.IsLoaded()) LoadResourceImage(ctx, kIconStripItem, work.iconStrip);
    LoadResourceImage(ctx, kPageIconsItem, work.pageIcons);
    SetPageGeometry(ctx, work.pageView, work.largeFont, nullptr);
    work.cache.slots = {};
    work.cache.currentSlot = kNoSlot;
    const std::uint32_t now = MinutesSince1601(ctx.host->SystemClock());
    // The cache is reused only with a user id and an exit less than 720 minutes ago. With exit at
    // 1000 and now at 1500, 500 < 720 and the cache is reused. A clock behind the stored exit
    // wraps the unsigned difference and prevents reuse.
    if (!work.userId.empty() && now - work.exitMinutes < kCacheReuseMinutes) RebuildPageCache(ctx);
    // With no task, the temp file of an earlier run is deleted; a task keeps its data there.
    if (!work.task) files.DeleteFile(folder + kTempFileName);
    // A surviving task's network thread is already running.
    if (!surviving && !StartNetwork(work.client, *ctx.host, *ctx.settings)) return 2;
    work.setUp = true;
    // The network thread runs already: what its first event would do is done now.
    if (surviving) OnNetworkConnected(ctx);
    // The message shows only when no cached page was brought back.
    if (!PageShown(work)) ShowPageMessage(ctx, u"正在连接网络...下载中心为您提供了海量英语教材下载！");
    SetBackSoftKey(ctx);
    return 0;
}

void Leave(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->setUp) return;
    // Only the page and clip transfers end here; a background download's transfer goes on.
    CancelTransfer(work->client, work->pageTransfer);
    CancelTransfer(work->client, work->clipTransfer);
    StopClipPlayback(ctx);
    // The settings are kept whether or not the server gave a user id.
    std::uint32_t exitMinutes = work->exitMinutes;
    // Exit time and slot are updated only when a page is shown with a user id. Otherwise the
    // earlier exit time is written back, and the next Enter's cache-reuse test uses that time.
    if (!work->userId.empty() && PageShown(*work)) {
        exitMinutes = MinutesSince1601(ctx.host->SystemClock());
        work->storedCurrentSlot = work->cache.currentSlot;
    }
    const auto settings = EncodeSettings(*work, exitMinutes);
    WriteAt(work->configFile.get(), 0, settings.data(), settings.size());
    ShowCachedPage(ctx, kNoSlot);
    work->cache.currentSlot = kNoSlot;
    // The cache's fetch file is released, and no slot remains being fetched.
    work->cache.fetch.file.reset();
    work->cache.fetch.slot = kNoSlot;
    // A background download keeps the network thread and qelnet.cfg.
    if (!work->task) {
        StopNetwork(work->client);
        work->configFile.reset();
    }
    work->statusBarShown = false;
    work->statusLine = MarqueeState{};
    StopScreenTimer(ctx);
    ClosePageRowTextBox(work->pageView);
    work->pageView.wordLine = -1;
    ReleaseImage(work->pageIcons);
    // The indicator of a background download still draws under other screens.
    if (!work->task) ReleaseImage(work->iconStrip);
    work->pageView.message = PageMessage{};
    work->setUp = false;
}

int DownloadCentreKey(AppContext& ctx, int key) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->setUp) return 0;
    PageView& view = work->pageView;
    // While word pick is on, it takes every key; otherwise keys go to the page's items.
    const int result = WordPickOn(view) ? WordPickKey(ctx, view, key) : ActivatePageItem(ctx, key, view);
    if (result == kRepaint) ctx.repaintFlags = repaint::kAll;
    // Any repaint flag a handler set turns the result into kRepaint.
    return ctx.repaintFlags != 0 ? kRepaint : result;
}

int DownloadCentreTap(AppContext& ctx, int x, int y, int down) {
    DownloadWork* work = ctx.downloadWork.get();
    // Only pen-down events are handled.
    if (!down || work == nullptr || !work->setUp) return 0;
    const int result = TapPageItem(ctx, x, y, work->pageView);
    if (result == kRepaint) ctx.repaintFlags = repaint::kAll;
    return result;
}

void ToggleLargeFont(AppContext& ctx, DownloadWork& work) {
    work.largeFont = !work.largeFont;
    PagePosition saved;
    // SetPageGeometry is given saved to fill, and LoadPage takes it, so the page is laid out again
    // in the new font.
    SetPageGeometry(ctx, work.pageView, work.largeFont, &saved);
    LoadPage(ctx, saved);
    ctx.repaintFlags = repaint::kAll;
}

int DownloadCentreCommand(AppContext& ctx, CommandId id) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->setUp) return 0;
    switch (id) {
    case centre_cmd::kHomePage: SendRequest(ctx, kHomePath, {}, kRequestPage, -1); break;
    case centre_cmd::kPreviousPage: {
        const int link = work->pageView.previousPageLink;
        // A negative link means the page has no previous-page link; otherwise it indexes the page
        // body.
        if (link >= 0) SendRequest(ctx, work->pageView.body[static_cast<std::size_t>(link)].url, {}, kRequestPage, 0);
        break;
    }
    case centre_cmd::kDownloadManager:
        // The manager needs a user id and a shown page; the current slot's URL is sent as an
        // action request.
        if (!work->userId.empty() && PageShown(*work)) {
            const PageCacheSlot& slot = work->cache.slots[static_cast<std::size_t>(work->cache.currentSlot)];
            SendRequest(ctx, slot.Url(), {}, kRequestAction, 1);
        }
        break;
    case centre_cmd::kClearCache:
        // The cache is cleared according to whether the question's answer was nonzero.
        ClearPageCache(ctx, ShowMessage(ctx, u"清除缓冲将删除全部缓冲数据(包括当前正在下载的数据)。继续?",
                                        kMessageQuestion) != 0);
        break;
    case centre_cmd::kLargeFont: ToggleLargeFont(ctx, *work); break;
    case centre_cmd::kStartDownload:
        StartDownload(ctx);
        ShowPageMessage(ctx, u"下载开始,期间您可以继续浏览...");
        ctx.repaintFlags = repaint::kAll;
        return kRepaint;
    case centre_cmd::kStopDownload: StopDownload(ctx); break;
    case cmd::kLookUp: return ToggleWordPick(ctx, *work);
    case centre_cmd::kPlayOrStop:
        if (ctx.playbackState == PlaybackState::Playing) {
            ControlPlayback(ctx, 0);
        } else if (ctx.courseAudio) {
            // Plays course audio from 0 to the duration GetDuration reports for 0.
            PlayAudioRange(ctx, 0, ctx.courseAudio->GetDuration(0), 1);
        }
        break;
    default: return 0;
    }
    return ctx.repaintFlags != 0 ? kRepaint : kHandled;
}

int DownloadCentreMenuItems(AppContext& ctx, MenuItemStates& out) {
    const DownloadWork* work = ctx.downloadWork.get();
    const bool largeFont = work != nullptr && work->largeFont;
    // Play or stop is enabled in any playback state but None.
    out.Add(centre_cmd::kPlayOrStop, ctx.playbackState != PlaybackState::None ? command_state::kEnabled : command_state::kDisabled);
    const bool task = work != nullptr && work->task;
    out.Add(centre_cmd::kStopDownload, task ? command_state::kEnabled : command_state::kDisabled);
    // Starting a download needs a user id and no task running.
    const bool canStart = work != nullptr && !work->userId.empty() && !task;
    out.Add(centre_cmd::kStartDownload, canStart ? command_state::kEnabled : command_state::kDisabled);
    out.Add(centre_cmd::kLargeFont, largeFont ? command_state::kChecked : command_state::kUnchecked);
    return 1;
}

}  // namespace

bool DownloadCentreConfigured(AppContext& ctx) {
    if (ctx.settings && AddressesFromSettings(*ctx.settings)) return true;
    ShowMessage(ctx, kNotConfigured, kMessageInfo);
    return false;
}

int DownloadCentreStartStop(AppContext& ctx, int enter) {
    if (!enter) {
        Leave(ctx);
        return 0;
    }
    // Taken before Enter, which can itself load an interrupted task as the task.
    const bool surviving = ctx.downloadWork && ctx.downloadWork->task;
    const int result = Enter(ctx);
    if (result != 0 && ctx.downloadWork) {
        DownloadWork& work = *ctx.downloadWork;
        // A download running under the other screens goes on; one loaded here waits for the next entry.
        if (!surviving) {
            // A task loaded by this failed entry is dropped and is read again from its stored
            // record next time.
            work.task.reset();
            StopNetwork(work.client);
            work.configFile.reset();
        }
        work.setUp = false;
    }
    return result;
}

bool InstallDownloadCentreScreen(AppContext& ctx) {
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = DownloadCentreStartStop;
    h.paint = PaintDownloadCentre;
    h.key = DownloadCentreKey;
    h.command = DownloadCentreCommand;
    h.menuItems = DownloadCentreMenuItems;
    h.tick = DownloadCentreTick;
    // The pen handler is installed only on profiles with a stylus.
    if (ctx.profile->hasStylus) h.pen = DownloadCentreTap;
    ctx.textViewHooks.lookUpWord = OpenPopupDictionary;
    ctx.usesCoursewareAudio = 0;
    ctx.digitCommandCount = 0;
    return true;
}

}  // namespace vane
