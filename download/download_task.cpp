#include "download/download_task.h"

#include <algorithm>

#include "base/file_io.h"
#include "core/app_context.h"
#include "download/body_sink.h"
#include "download/download_centre.h"
#include "download/download_completion.h"
#include "download/download_work.h"
#include "download/next_download.h"
#include "download/progress.h"
#include "download/requests.h"
#include "download/status_bar.h"

namespace vane {
namespace {

constexpr char16_t kDownloadStopped[] = u"网络错误，下载停止!";

bool InDownloadCentre(const AppContext& ctx) {
    return ctx.screenMode == kDownloadCentre && ctx.downloadWork && ctx.downloadWork->setUp;
}

// An interrupted download is written whole; any other record only as its
// cleared head, so that the names behind it stay as they were.
bool WriteTaskRecord(DownloadWork& work, const TaskRecord& record) {
    const auto bytes = EncodeTaskRecord(record);
    return WriteAt(work.configFile.get(), kTaskRecordOffset, bytes.data(),
                   record.inProgress ? kTaskRecordSize : kClearedTaskRecordSize);
}

void ClearTaskRecord(DownloadWork& work, DownloadTask& task) {
    task.record.ClearProgress();
    task.endedEarly = false;
    WriteTaskRecord(work, task.record);
}

// The transfer was last queued to store into this task's file, so its
// counters and accepted name are this download's.
bool RanForTask(const TransferState& transfer, const DownloadTask& task) {
    return transfer.sink.tempFile == &task.tempFile;
}

// The name the reply settled on, when the server gave one; read under the
// network lock, as the transfer may still run.
void TakeAcceptedName(DownloadWork& work, DownloadTask& task) {
    if (!RanForTask(work.taskTransfer, task)) return;
    std::string name = AcceptedFileName(work.client, work.taskTransfer);
    if (!name.empty()) task.record.fileName = std::move(name);
}

// Each step of the drawn progress is written to qelnet.cfg as well, so that
// a program that ends without shutting down (killed, or the machine off)
// still offers to go on from what qelnet.tmp holds; the event is posted only
// after its bytes were written there.
void KeepProgress(DownloadWork& work, DownloadTask& task, std::uint32_t bytesDone, std::uint32_t total) {
    if (!task.record.inProgress || !RanForTask(work.taskTransfer, task)) return;
    TakeAcceptedName(work, task);
    task.record.received = bytesDone;
    task.record.total = total;
    WriteTaskRecord(work, task.record);
}

// Any other end of the download: it keeps its place for later.
int StopInterrupted(AppContext& ctx, DownloadTask& task) {
    SaveDownloadTask(ctx, task);
    CloseDownloadTask(ctx, false, true);
    if (InDownloadCentre(ctx)) ShowPageMessage(ctx, kDownloadStopped);
    return kRepaint;
}

int OnDownloadEnded(AppContext& ctx, DownloadWork& work, DownloadTask& task, std::uint8_t code,
                    TransferCounters counters) {
    ctx.repaintFlags |= repaint::kDownloadIndicator;
    switch (code) {
    case kEventResumeMismatch:
    case kEventRefused:
        // What is stored cannot be continued, or the server refused the file.
        ClearTaskRecord(work, task);
        CloseDownloadTask(ctx, true, false);
        if (code == kEventResumeMismatch) {
            RequestTaskDownload(ctx);
            ShowDownloadStatus(ctx);
        } else {
            RequestTaskReport(ctx, task.record.urlPath, -1);
        }
        return kRepaint;
    case kEventReceiveFailed:
        if (task.retries >= kMaxDownloadRetries) return StopInterrupted(ctx, task);
        CancelTransfer(work.client, work.taskTransfer);
        TakeAcceptedName(work, task);
        task.record.received = counters.bytesDone;
        task.record.total = counters.total;
        // The reply ended before the total it announced: that total is in doubt.
        task.endedEarly = true;
        ++task.retries;
        RequestTaskDownload(ctx);
        ShowDownloadStatus(ctx);
        return kRepaint;
    case kEventComplete: {
        CancelTransfer(work.client, work.taskTransfer);
        TakeAcceptedName(work, task);
        const TaskRecord finished = task.record;
        ClearTaskRecord(work, task);
        CloseDownloadTask(ctx, false, false);
        const StoredDownload stored = StoreDownloadedFile(ctx, finished, counters.bytesDone, counters.total);
        RequestTaskReport(ctx, finished.urlPath, stored.reportSuccess ? 1 : -1);
        if (InDownloadCentre(ctx)) OfferDownloadedFile(ctx, stored);
        return kRepaint;
    }
    default: return StopInterrupted(ctx, task);
    }
}

// A query or report ended: its reply may name the next download.
int OnReportEnded(AppContext& ctx, DownloadWork& work, DownloadTask& task, std::uint8_t code,
                  TransferCounters counters) {
    // The download manager's page on screen shows the downloads: it is asked for again.
    if (work.statusBarShown && InDownloadCentre(ctx)) SendRequest(ctx, {}, {}, kRequestAction, 1);
    if (code == kEventComplete) {
        CancelTransfer(work.client, work.taskTransfer);
        const std::size_t length = std::min<std::size_t>(counters.bytesDone, kKeptReplyLimit);
        const std::optional<NextDownload> next =
            ParseNextDownload({work.taskTransfer.buffer.data(), length});
        if (next) {
            task.record = TaskRecord{};
            task.endedEarly = false;
            task.record.urlPath = next->urlPath;
            task.record.displayName = next->displayName.substr(0, kMaxTaskDisplayName);
            task.record.fileName = FileNameFromUrl(next->urlPath);
            RequestTaskDownload(ctx);
            ShowDownloadStatus(ctx);
            return kRepaint;
        }
    }
    ClearTaskRecord(work, task);
    CloseDownloadTask(ctx, true, true);
    if (InDownloadCentre(ctx)) {
        ShowDownloadStatus(ctx);
        ShowPageMessage(ctx, code == kEventComplete ? u"全部下载完毕!" : kDownloadStopped);
    }
    return kRepaint;
}

}  // namespace

TaskRecord ReadStoredTaskRecord(DownloadWork& work) {
    std::array<std::uint8_t, kTaskRecordSize> bytes{};
    if (!ReadAt(work.configFile.get(), kTaskRecordOffset, bytes.data(), bytes.size())) return {};
    return DecodeTaskRecord(bytes).value_or(TaskRecord{});
}

DownloadTask* LoadDownloadTask(AppContext& ctx, const TaskRecord* record) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr) return nullptr;
    if (!work->task) {
        work->task = std::make_unique<DownloadTask>();
        work->task->record = record != nullptr ? *record : ReadStoredTaskRecord(*work);
    }
    return work->task.get();
}

void SaveDownloadTask(AppContext& ctx, DownloadTask& task) {
    DownloadWork& work = *ctx.downloadWork;
    TransferState& transfer = work.taskTransfer;
    // Only a cancelled transfer's counters stay still.
    CancelTransfer(work.client, transfer);
    if (!task.record.inProgress) {
        ClearTaskRecord(work, task);
        return;
    }
    if (RanForTask(transfer, task)) {
        TakeAcceptedName(work, task);
        task.record.received = transfer.bytesDone;
        task.record.total = transfer.total;
    }
    WriteTaskRecord(work, task.record);
}

void CloseDownloadTask(AppContext& ctx, bool deleteTemp, bool free) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->task) return;
    DownloadTask& task = *work->task;
    // The network thread writes qelnet.tmp until the transfer is cancelled.
    CancelTransfer(work->client, work->taskTransfer);
    task.running = kRequestFree;
    task.tempFile.reset();
    if (deleteTemp) {
        task.record.inProgress = false;
        ctx.host->Files().DeleteFile(work->folder + kTempFileName);
    }
    if (free) {
        work->taskTransfer.sink = TransferSink{};
        work->task.reset();
        // Outside the download centre the task alone kept these.
        if (!InDownloadCentre(ctx)) {
            StopNetwork(work->client);
            work->configFile.reset();
        }
        ctx.repaintFlags |= repaint::kTitleOnly;
    }
    ShowDownloadStatus(ctx);
}

void RestartDownload(AppContext& ctx) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr) return;
    if (!work->task) {
        WriteTaskRecord(*work, TaskRecord{});
        ctx.host->Files().DeleteFile(work->folder + kTempFileName);
        return;
    }
    CloseDownloadTask(ctx, true, false);
    ClearTaskRecord(*work, *work->task);
    StartDownload(ctx);
}

bool RequestTaskDownload(AppContext& ctx) {
    const DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->task) return false;
    const bool sent = SendRequest(ctx, work->task->record.urlPath, {}, kRequestDownload, 0);
    work->task->running = sent ? kRequestDownload : kRequestFree;
    return sent;
}

bool RequestTaskReport(AppContext& ctx, std::string_view urlPath, int argument) {
    const DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->task) return false;
    const bool sent = SendRequest(ctx, urlPath, {}, kRequestReport, argument);
    work->task->running = sent ? kRequestReport : kRequestFree;
    return sent;
}

void StartDownload(AppContext& ctx) {
    DownloadTask* task = LoadDownloadTask(ctx, nullptr);
    if (task == nullptr) return;
    if (!task->record.inProgress || task->running != kRequestFree) {
        RequestTaskReport(ctx, {}, 0);
        return;
    }
    RequestTaskDownload(ctx);
    ShowDownloadStatus(ctx);
}

int OnDownloadEvent(AppContext& ctx, std::uint8_t code, std::uint8_t kind, std::uint32_t bytesDone,
                    std::uint32_t total) {
    DownloadWork* work = ctx.downloadWork.get();
    if (work == nullptr || !work->task) return kHandled;
    if (code == kEventConnectStarted || code == kEventConnected) return kHandled;
    if (code == kEventBlockStored) {
        if (kind != kRequestDownload) return kHandled;
        const int shown = ShowTransferProgress(ctx, work->taskTransfer, kRequestDownload, bytesDone, total);
        if (shown != kHandled) KeepProgress(*work, *work->task, bytesDone, total);
        return shown;
    }
    // Every other code ends the request.
    work->task->running = kRequestFree;
    const TransferCounters counters{bytesDone, total};
    if (kind == kRequestDownload) return OnDownloadEnded(ctx, *work, *work->task, code, counters);
    return OnReportEnded(ctx, *work, *work->task, code, counters);
}

std::uint8_t WriteDownloadData(TransferState& transfer, std::string_view) {
    TransferSink& sink = transfer.sink;
    if (sink.tempFile == nullptr || sink.files == nullptr) return kEventRefused;
    FileHandle& file = *sink.tempFile;
    if (!file || transfer.bytesDone == 0) {
        file.reset();
        file = sink.files->Open(sink.tempPath, OpenMode::ReadWriteCreate);
        if (!file) return kEventRefused;
    }
    const std::optional<std::uint64_t> size = file->Size();
    if (!size) return kEventRefused;
    // Only what is stored can be continued, and only by a file at least as long.
    if (*size < sink.overlapEnd || transfer.total < sink.overlapEnd) return kEventResumeMismatch;
    // Nothing of an older file may stay behind the data: a fresh download
    // starts empty, a resumed one ends where its stored part ends.
    if (!file->Truncate(transfer.bytesDone == 0 ? 0 : sink.overlapEnd)) return kEventRefused;
    return file->Seek(transfer.bytesDone) ? 0 : kEventRefused;
}

std::uint8_t WriteDownloadData(TransferState& transfer, std::span<const std::uint8_t> block) {
    File* file = transfer.sink.tempFile != nullptr ? transfer.sink.tempFile->get() : nullptr;
    if (file == nullptr) return kEventRefused;
    // A resumed download whose first bytes differ from the stored ones is another file.
    if (!CheckResumeOverlap(*file, transfer, block)) return kEventResumeMismatch;
    return WriteAt(file, transfer.bytesDone, block.data(), block.size()) ? 0 : kEventRefused;
}

}  // namespace vane
