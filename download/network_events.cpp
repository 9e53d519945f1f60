// OnNetworkEvent: what each transfer event means for the learner. Events of
// a transfer cancelled or queued again since are dropped by their stamp.
#include <algorithm>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "core/app_context.h"
#include "core/commands.h"
#include "core/message_table.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "download/action_reply.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/progress.h"
#include "download/requests.h"
#include "download/status_bar.h"
#include "platform/ui_event.h"

namespace vane {
namespace {

constexpr char16_t kNetworkError[] = u"网络错误!请稍候再试!";
constexpr char16_t kActionFailed[] = u"操作失败！";

void ShowTariffNotice(AppContext& ctx, DownloadWork& work) {
    const std::u16string operatorName = SettingOrMark(ctx.settings, setting::kTariffOperatorName);
    const std::u16string serviceNumber = SettingOrMark(ctx.settings, setting::kTariffServiceNumber);
    ShowMessage(ctx,
                u"资费说明：当您浏览和下载时所产生的流量费，全部由" + operatorName +
                    u"收取。为了降低流量费，我们建议您办理流量套餐，详情请咨询当地" + serviceNumber + u"！",
                kMessageInfo);
    work.tariffShown = kTariffShown;
}

// The fetched page is complete: its head is written and it is shown.
void ShowFetchedPage(AppContext& ctx, DownloadWork& work, TransferCounters counters) {
    PageFetch& fetch = work.cache.fetch;
    CancelTransfer(work.client, work.pageTransfer);
    if (fetch.slot == kNoSlot || !fetch.file) return;
    fetch.header.pageTotal = counters.total;
    fetch.header.pageReceived = counters.bytesDone;
    const auto header = EncodePageFileHeader(fetch.header);
    const auto slot = EncodePageCacheSlot(work.cache.slots[static_cast<std::size_t>(fetch.slot)]);
    WriteAt(fetch.file.get(), 0, header.data(), header.size());
    WriteAt(fetch.file.get(), header.size(), slot.data(), slot.size());
    ShowCachedPage(ctx, fetch.slot);
}

// A picture is stored behind the page: its counts go into the page file's
// head, and the next picture is asked for.
void StorePicture(AppContext& ctx, DownloadWork& work, TransferCounters counters) {
    TransferState& transfer = work.pageTransfer;
    CancelTransfer(work.client, transfer);
    PageFileHeader& header = work.cache.displayedHeader;
    if (transfer.target < 0 || static_cast<std::size_t>(transfer.target) >= header.pictures.size()) return;
    header.pictures[static_cast<std::size_t>(transfer.target)] = {counters.total, counters.bytesDone};
    const auto bytes = EncodePageFileHeader(header);
    WriteAt(work.cache.displayedFile.get(), 0, bytes.data(), bytes.size());
    LoadPagePictures(ctx);
}

// A server action's reply is shown in place of the page; one that cannot be
// read says the action failed.
void ShowActionReply(AppContext& ctx, DownloadWork& work, TransferCounters counters) {
    TransferState& transfer = work.pageTransfer;
    CancelTransfer(work.client, transfer);
    // A reply longer than the buffer stays too long when capped to it.
    const std::size_t bytes = std::min<std::size_t>(counters.bytesDone, transfer.buffer.size());
    const std::optional<std::u16string> text = DecodeActionReply({transfer.buffer.data(), bytes});
    ShowPageMessage(ctx, text ? std::u16string_view(*text) : std::u16string_view(kActionFailed));
}

// The clip's transfer failed; its record, kept by the body sink, says what
// the next attempt resumes from.
void ClipFailed(DownloadWork& work, std::int64_t code) {
    if (code == kEventReceiveFailed) {
        // The total its reply announced is in doubt.
        work.clip.endedEarly = true;
    } else if (code == kEventResumeMismatch) {
        // The server's clip does not continue what is stored: start afresh.
        work.clip.total = 0;
        work.clip.received = 0;
        work.clip.endedEarly = false;
    }
}

int OnTransferFailed(AppContext& ctx, DownloadWork& work, TransferState& transfer, std::uint32_t kind,
                     std::int64_t code) {
    CancelTransfer(work.client, transfer);
    if (kind == kRequestClip) ClipFailed(work, code);
    if (kind == kRequestAction) {
        ShowPageMessage(ctx, kActionFailed);
        return kRepaint;
    }
    if (kind == kRequestPage) {
        work.cache.fetch.file.reset();
        work.cache.fetch.slot = kNoSlot;
    }
    ctx.repaintFlags = repaint::kAll;
    ShowPageMessage(ctx, kNetworkError);
    return kRepaint;
}

}  // namespace

int OnNetworkConnected(AppContext& ctx) {
    DownloadWork& work = *ctx.downloadWork;
    LoadPage(ctx);
    SetBackSoftKey(ctx);
    if (work.cache.currentSlot == kNoSlot || !work.cache.displayedFile) {
        SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, -1);
    }
    DownloadTask* task = work.task.get();
    if (task != nullptr && task->record.inProgress && task->running == kRequestFree) {
        if (ShowMessage(ctx, u"是否继续上次未完成的下载?", kMessageQuestion) != 0) {
            RequestTaskDownload(ctx);
            ShowDownloadStatus(ctx);
        } else {
            CloseDownloadTask(ctx, false, true);
        }
    } else if (work.tariffShown != kTariffShown) {
        ShowTariffNotice(ctx, work);
    }
    return kRepaint;
}

int OnNetworkEvent(AppContext& ctx, const UiEvent& event) {
    DownloadWork* work = ctx.downloadWork.get();
    const std::uint32_t kind = event.a;
    const std::int64_t code = event.b;
    if (work == nullptr) return kHandled;
    // The background download's events count in every mode.
    if (kind == kRequestDownload || kind == kRequestReport) {
        if (!IsCurrentEvent(work->taskTransfer, event)) return kHandled;
        const TransferCounters counters = CountersOf(event);
        return OnDownloadEvent(ctx, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(kind),
                               counters.bytesDone, counters.total);
    }
    // Only the download centre, entered and set up, touches its pages.
    if (!work->setUp || ctx.screenMode != kDownloadCentre) return kHandled;
    if (code == kEventRunning) return OnNetworkConnected(ctx);
    if (code == kEventNoServer) {
        HandleMenuCommand(ctx, cmd::kMainScreen);
        ShowMessage(ctx, u"连接网络失败！", kMessageWarning);
        return kRepaint;
    }
    TransferState* transfer = kind == kRequestClip ? &work->clipTransfer
                              : kind >= kRequestPage && kind <= kRequestAction ? &work->pageTransfer
                                                                                  : nullptr;
    // The transfer is closed when its last event arrives: the stamp alone tells
    // whether the event is of its current run.
    if (transfer == nullptr || !IsCurrentEvent(*transfer, event)) return kHandled;
    const TransferCounters counters = CountersOf(event);
    switch (code) {
    case kEventConnectStarted:
    case kEventConnected:
    case kEventBlockStored: return ShowTransferProgress(ctx, *transfer, static_cast<RequestKind>(kind), counters.bytesDone, counters.total);
    case kEventComplete:
        if (kind == kRequestPage) {
            ShowFetchedPage(ctx, *work, counters);
        } else if (kind == kRequestPicture) {
            StorePicture(ctx, *work, counters);
        } else if (kind == kRequestAction) {
            ShowActionReply(ctx, *work, counters);
        } else {
            CancelTransfer(work->client, *transfer);
            if (kind == kRequestClip) {
                EndClipWait(ctx);
                work->clip.state = 1;
                PlayClip(ctx);
            }
        }
        ctx.repaintFlags = repaint::kAll;
        return kRepaint;
    default: return OnTransferFailed(ctx, *work, *transfer, kind, code);
    }
}

}  // namespace vane
