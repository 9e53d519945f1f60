#include "download/requests.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/app_context.h"
#include "download/body_sink.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_links.h"
#include "download/response_header.h"

namespace vane {

namespace {

constexpr std::array<std::string_view, 4> kInputKeys = {"connNum=", "connMail=", "connEng=",
                                                        "connAny="};

// Writes a request target into the transfer's buffer behind "GET ", within
// the buffer; bytes that cannot stand in a request line are percent-encoded.
class TargetWriter {
public:
    explicit TargetWriter(TransferState& transfer) : transfer_(transfer) { Raw("GET "); }

    void Raw(std::string_view text) {
        for (const char c : text) Put(c);
    }
    void Value(std::string_view text) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        for (const char c : text) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte > ' ' && byte < 0x7F && c != '#') {
                Put(c);
                continue;
            }
            Put('%');
            Put(kHex[byte >> 4]);
            Put(kHex[byte & 15]);
        }
    }
    // The request line leaves room for the header lines behind it.
    bool Fits() const { return at_ <= kTransferBufferSize; }
    std::size_t End() const { return at_; }

private:
    void Put(char c) {
        if (at_ < kTransferBufferSize) transfer_.buffer[at_] = static_cast<std::uint8_t>(c);
        ++at_;
    }

    TransferState& transfer_;
    std::size_t at_ = 0;
};

// What is stored of a resumable resource.
struct Progress {
    std::uint32_t total = 0;
    std::uint32_t received = 0;
    bool endedEarly = false;  // the reply that announced total fell short of it
};

void SetResume(TransferState& transfer, std::optional<Progress> stored) {
    transfer.bytesDone = 0;
    transfer.total = 0;
    transfer.totalKnown = true;
    transfer.percentShown = 0;
    transfer.sink.overlapEnd = 0;
    // The 256 bytes before the resume point are fetched again and compared.
    if (!stored || stored->received <= 256 || stored->received >= stored->total) return;
    transfer.total = stored->total;
    transfer.totalKnown = !stored->endedEarly;
    transfer.bytesDone = stored->received - 256;
    transfer.sink.overlapEnd = stored->received;
    transfer.percentShown = static_cast<std::uint8_t>(
        std::uint64_t{transfer.bytesDone} * 100 / transfer.total);
}

// "URL?userid=ID" or "URL&userid=ID" for a URL with a query.
void UrlWithUser(TargetWriter& target, std::string_view url, std::string_view userId) {
    target.Value(url);
    target.Raw(url.find('?') == std::string_view::npos ? "?userid=" : "&userid=");
    target.Value(userId);
}

// Where picture index goes in the shown page's file: behind the page and
// the pictures before it; nullopt while one of those has no size yet.
std::optional<std::uint64_t> PictureOffset(const PageFileHeader& header, int index) {
    std::uint64_t offset = kPageBytesOffset + header.pageReceived;
    for (int i = 0; i < index; ++i) {
        if (header.pictures[i].total == 0) return std::nullopt;
        offset += header.pictures[i].total;
    }
    return offset;
}

// Starts a request on transfer: lets go of its previous one, then readies
// it for this one, resuming where stored tells of a resource partly
// received. The progress records are read only once the thread has let go
// of the transfer: the body sink keeps the clip's as the blocks arrive.
template <typename ReadStored>
TargetWriter BeginRequest(DownloadWork& work, TransferState& transfer, RequestKind kind,
                          int argument, ReadStored readStored) {
    CancelTransfer(work.client, transfer);
    const std::optional<Progress> stored = readStored();
    transfer.sink = TransferSink{};
    transfer.kind = kind;
    transfer.target = argument;
    SetResume(transfer, stored);
    transfer.defaultFileName.clear();
    transfer.position = 0;
    transfer.requestLength = 0;
    return TargetWriter(transfer);
}

std::optional<Progress> NothingStored() { return std::nullopt; }

// Hands the written request to the network thread; a target too long for
// the buffer is not sent.
bool QueueRequest(DownloadWork& work, TransferState& transfer, const TargetWriter& target) {
    if (!target.Fits()) return false;
    return QueueTransfer(work.client, transfer, target.End());
}

// A page's body goes to the cache file the look-up opened for it.
void FetchIntoPageCache(DownloadWork& work, TransferState& transfer) {
    transfer.sink.pageFile = work.cache.fetch.file.get();
}

bool SendPageRequest(AppContext& ctx, std::string_view url, std::u16string_view text,
                     int argument) {
    DownloadWork& work = *ctx.downloadWork;
    TransferState& transfer = work.pageTransfer;
    TargetWriter target = BeginRequest(work, transfer, kRequestPage, argument, NothingStored);
    if (argument < 0) {
        // The home page: its address takes the client's query instead of the user id.
        if (LookUpPageCache(ctx, url, false) == 0) return false;
        target.Value(BuildPageUrl(ctx, url).value_or(std::string(url)));
    } else {
        if (LookUpPageCache(ctx, url, argument > 0) == 0) return false;
        UrlWithUser(target, url, work.userId);
        if (argument >= 2 && argument <= 5) {
            target.Raw("&");
            target.Raw(kInputKeys[argument - 2]);
            target.Raw(EncodeInputText(text));
        }
    }
    FetchIntoPageCache(work, transfer);
    return QueueRequest(work, transfer, target);
}

bool SendActionRequest(AppContext& ctx, std::string_view url, int argument) {
    DownloadWork& work = *ctx.downloadWork;
    TransferState& transfer = work.pageTransfer;
    TargetWriter target = BeginRequest(work, transfer, kRequestAction, argument, NothingStored);
    if (argument == 1) {
        // The manager's page is kept, but never under the URL it was asked from.
        if (PrepareUncachedPage(ctx) == 0) return false;
        transfer.kind = kRequestPage;
        FetchIntoPageCache(work, transfer);
        target.Raw("/client/downmag.jsp?userid=");
        target.Value(work.userId);
        target.Raw("&action=preurl&url=");
    } else {
        target.Raw("/client/action.jsp?userid=");
        target.Value(work.userId);
        target.Raw("&url=");
    }
    target.Value(url);
    return QueueRequest(work, transfer, target);
}

bool SendPictureRequest(AppContext& ctx, std::string_view url, int argument) {
    DownloadWork& work = *ctx.downloadWork;
    if (argument < 0 || argument >= 5 || !work.cache.displayedFile) return false;
    // A picture has no place before the sizes of those before it are known.
    const std::optional<std::uint64_t> offset = PictureOffset(work.cache.displayedHeader, argument);
    if (!offset) return false;
    TransferState& transfer = work.pageTransfer;
    const PictureProgress& picture =
        work.cache.displayedHeader.pictures[static_cast<std::size_t>(argument)];
    const auto stored = [&picture]() -> std::optional<Progress> {
        return Progress{picture.total, picture.received};
    };
    TargetWriter target = BeginRequest(work, transfer, kRequestPicture, argument, stored);
    transfer.sink.pageFile = work.cache.displayedFile.get();
    transfer.sink.pictureOffset = *offset;
    UrlWithUser(target, url, work.userId);
    return QueueRequest(work, transfer, target);
}

bool SendClipRequest(AppContext& ctx, std::string_view url, int argument) {
    DownloadWork& work = *ctx.downloadWork;
    ShowPageMessage(ctx, kClipWaitText);
    ctx.repaintFlags = repaint::kAll;
    TransferState& transfer = work.clipTransfer;
    const ClipRecord& clip = work.clip;
    const auto stored = [&clip]() -> std::optional<Progress> {
        return Progress{clip.total, clip.received, clip.endedEarly};
    };
    TargetWriter target = BeginRequest(work, transfer, kRequestClip, argument, stored);
    transfer.defaultFileName = ClipFileName(work.clip);
    transfer.sink.files = &ctx.host->Files();
    transfer.sink.clipPath = work.folder + std::u16string(transfer.defaultFileName.begin(),
                                                          transfer.defaultFileName.end());
    transfer.sink.clip = &work.clip;
    UrlWithUser(target, url, work.userId);
    return QueueRequest(work, transfer, target);
}

bool SendDownloadRequest(AppContext& ctx, std::string_view url, int argument) {
    DownloadWork& work = *ctx.downloadWork;
    if (!work.task) return false;
    TransferState& transfer = work.taskTransfer;
    const DownloadTask& task = *work.task;
    const auto stored = [&task]() -> std::optional<Progress> {
        return Progress{task.record.total, task.record.received, task.endedEarly};
    };
    TargetWriter target = BeginRequest(work, transfer, kRequestDownload, argument, stored);
    if (!IsTaskUrlPath(url)) return false;
    work.task->record.inProgress = true;
    transfer.defaultFileName = work.task->record.fileName;
    transfer.sink.files = &ctx.host->Files();
    transfer.sink.tempFile = &work.task->tempFile;
    transfer.sink.tempPath = work.folder + kTempFileName;
    target.Value(url);
    return QueueRequest(work, transfer, target);
}

bool SendReportRequest(AppContext& ctx, std::string_view url, int argument) {
    DownloadWork& work = *ctx.downloadWork;
    TransferState& transfer = work.taskTransfer;
    TargetWriter target = BeginRequest(work, transfer, kRequestReport, argument, NothingStored);
    target.Raw("/client/downmag.jsp?userid=");
    target.Value(work.userId);
    if (argument != 0) {
        target.Raw(argument > 0 ? "&action=predown&url=" : "&action=errdown&url=");
        target.Value(url);
    }
    return QueueRequest(work, transfer, target);
}

}  // namespace

std::string EncodeInputText(std::u16string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string encoded;
    for (const char16_t c : text) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           (c >= u'0' && c <= u'9');
        if (plain) {
            encoded += static_cast<char>(c);
            continue;
        }
        encoded += '!';
        encoded += kHex[(c >> 4) & 15];
        encoded += kHex[c & 15];
        encoded += kHex[(c >> 12) & 15];
        encoded += kHex[(c >> 8) & 15];
    }
    return encoded;
}

std::string FileNameFromUrl(std::string_view url) {
    url = url.substr(0, url.find('?'));
    const std::size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (segment.size() > 18 || !IsUsableFileName(segment)) return {};
    const std::size_t dot = segment.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view extension = segment.substr(dot + 1);
        if (extension.size() >= 2 && (extension[0] | 0x20) == 'j' && (extension[1] | 0x20) == 's')
            return {};
    }
    return std::string(segment);
}

bool SendRequest(AppContext& ctx, std::string_view url, std::u16string_view text,
                 std::uint8_t kind, int argument) {
    if (!ctx.downloadWork) return false;
    switch (kind) {
    case kRequestPage:
        return SendPageRequest(ctx, url, text, argument);
    case kRequestAction:
        return SendActionRequest(ctx, url, argument);
    case kRequestPicture:
        return SendPictureRequest(ctx, url, argument);
    case kRequestClip:
        return SendClipRequest(ctx, url, argument);
    case kRequestDownload:
        return SendDownloadRequest(ctx, url, argument);
    case kRequestReport:
        return SendReportRequest(ctx, url, argument);
    default:
        return false;
    }
}

}  // namespace vane
