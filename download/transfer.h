// One HTTP transfer of the download centre and the vocabulary its events
// speak: request kinds, phases and event codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/network.h"

namespace vane {

struct ClipRecord;

enum RequestKind : std::uint8_t {
    kRequestFree = 0,
    kRequestPage = 1,
    kRequestPicture = 2,
    kRequestAction = 3,
    kRequestClip = 4,
    kRequestDownload = 10,
    kRequestReport = 11,
};

enum TransferPhase : std::uint8_t {
    kPhaseIdle = 0,
    kPhaseReady = 1,
    kPhaseConnecting = 2,
    kPhaseSending = 3,
    kPhaseHeader = 4,
    kPhaseBody = 5,
};

enum TransferEventCode : std::uint8_t {
    kEventRunning = 1,
    kEventNoServer = 2,
    kEventConnectStarted = 3,
    kEventConnectFailed = 4,
    kEventConnected = 5,
    kEventSendFailed = 6,
    kEventBlockStored = 8,
    kEventResumeMismatch = 9,
    kEventReceiveFailed = 10,
    kEventRefused = 11,
    kEventComplete = 12,
};

constexpr std::size_t kTransferBufferSize = 2048;
// Body blocks of file downloads are received in blocks this large.
constexpr std::size_t kBodyBlockSize = 64 * 1024;
// A reply kept in the transfer buffer leaves room for its reader's terminator.
constexpr std::size_t kKeptReplyLimit = kTransferBufferSize - 2;
// Silence after which a connect, send or receive is given up.
constexpr std::uint64_t kTransferTimeoutMs = 10000;
constexpr std::uint8_t kConnectRetries = 5;

// What the body sink owns or was handed for one transfer; the UI changes
// the borrowed page files only after cancelling the transfer.
struct TransferSink {
    File* pageFile = nullptr;           // kind 1: the fetched page's cache file; kind 2: the shown page's
    std::uint64_t pictureOffset = 0;    // kind 2: where the picture starts in that file
    FileSystem* files = nullptr;        // kinds 4 and 10: where the local file is made
    std::u16string clipPath;            // kind 4: the clip's local file
    FileHandle clipFile;                // kind 4: open while the body arrives
    std::uint32_t overlapEnd = 0;       // resumed: the stored bytes end here; bytes before it are compared
    ClipRecord* clip = nullptr;         // kind 4: the record of what is stored, kept block by block
    std::string fileName;               // the name the header settled for a file download
    FileHandle* tempFile = nullptr;     // kind 10: the download task's handle of its file, opened here
    std::u16string tempPath;            // kind 10: that file, qelnet.tmp
};

struct TransferState {
    RequestKind kind = kRequestFree;
    std::uint8_t retries = 0;
    TransferPhase phase = kPhaseIdle;
    std::uint8_t percentShown = 0;    // the UI thread's own: the progress last drawn
    std::uint16_t requestLength = 0;  // request bytes; also where the header starts in the buffer
    std::uint16_t position = 0;       // bytes sent (sending), else bytes held in the buffer
    std::uint64_t lastActivity = 0;   // milliseconds of this transfer's last progress
    std::string defaultFileName;      // kinds 4 and 10: used when the reply names no file
    std::uint64_t fileOffset = 0;
    int target = 0;                   // kind 2: picture index; kind 4: clip record index
    std::uint32_t bytesDone = 0;      // the resume offset when queued, then grows by every block
    std::uint32_t total = 0;
    // Set when queued: a resumed transfer's total stands, unless the reply
    // that announced it ended early (then the resumed reply names it).
    bool totalKnown = true;
    SocketId socket = kNoSocket;
    std::array<std::uint8_t, kTransferBufferSize + 1> buffer{};

    // Moves on at every queueing and every cancel: events of an earlier run,
    // or of one the UI gave up, are told apart.
    std::uint32_t generation = 0;
    bool needsConnection = false;  // a hanging connect waits for the data connection
    bool noticeResent = false;     // a gateway notice page was answered once already
    TransferSink sink;
    std::vector<std::uint8_t> bodyBlock = std::vector<std::uint8_t>(kBodyBlockSize);
};

}  // namespace vane
