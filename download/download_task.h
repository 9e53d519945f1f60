// The background download: one file at a time, named by the server, received
// into qelnet.tmp, resumed after interruptions (also across runs), then moved
// or unpacked into the courseware folder. It outlives the download centre's
// screen: while it exists, leaving the screen keeps the network thread and
// qelnet.cfg open for it, and its events are handled in every mode.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <string>

#include "download/task_record.h"
#include "download/transfer.h"
#include "platform/files.h"

namespace vane {

struct AppContext;
struct DownloadWork;

constexpr std::uint8_t kMaxDownloadRetries = 5;
constexpr char16_t kTempFileName[] = u"qelnet.tmp";

struct DownloadTask {
    TaskRecord record;
    std::uint8_t retries = 0;  // resumes after receive errors, per loaded task
    // The kind of the task's request under way (kRequestFree: none), kept
    // here on the UI thread: the transfer itself belongs to the network
    // thread while it runs.
    RequestKind running = kRequestFree;
    // The last reply ended before the total it announced: the resume takes
    // the total from the server's range.
    bool endedEarly = false;
    // qelnet.tmp while a transfer stores into it; opened and written by the
    // body sink on the network thread, closed here only after a cancel.
    FileHandle tempFile;
};

// The task record as qelnet.cfg holds it; a cleared record when it cannot
// be read or fails its checks.
TaskRecord ReadStoredTaskRecord(DownloadWork& work);

// Makes the task unless one exists, with the given record or the stored one.
// Null without the download centre's work.
DownloadTask* LoadDownloadTask(AppContext& ctx, const TaskRecord* record);
// Cancels the task's transfer, then writes the record: an interrupted
// download whole, with what its transfer stored; anything else cleared.
void SaveDownloadTask(AppContext& ctx, DownloadTask& task);
// Cancels the task's transfer and closes qelnet.tmp; deleteTemp also deletes
// it and ends the download. free drops the task; outside the download centre
// that also closes qelnet.cfg and stops the network thread.
void CloseDownloadTask(AppContext& ctx, bool deleteTemp, bool free);
// Asks the server for the next download, or resumes an interrupted one.
void StartDownload(AppContext& ctx);
// Drops what is stored of the current download and asks the server anew.
void RestartDownload(AppContext& ctx);
// Sends the task's download request (resuming what is stored).
bool RequestTaskDownload(AppContext& ctx);
// Sends a query (argument 0) or a report of success (above 0) or failure
// (below 0) for the URL path.
bool RequestTaskReport(AppContext& ctx, std::string_view urlPath, int argument);
// The body sink of the task's transfer, on the network thread: opens
// qelnet.tmp for the accepted file, then stores each block. 0 or the code
// that ends the transfer.
std::uint8_t WriteDownloadData(TransferState& transfer, std::string_view fileName);
std::uint8_t WriteDownloadData(TransferState& transfer, std::span<const std::uint8_t> block);
// A network event of the task's transfer (kind 10 or 11), in every mode; a
// HandlerResult.
int OnDownloadEvent(AppContext& ctx, std::uint8_t code, std::uint8_t kind, std::uint32_t bytesDone,
                    std::uint32_t total);

}  // namespace vane
