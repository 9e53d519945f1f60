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
    DownloadWork& work = *ctx.downloadWork;
    TransferState* transfer = nullptr;
    std::optional<std::uint64_t> pictureOffset;
    switch (kind) {
        case kRequestPage:
        case kRequestAction:
            transfer = &work.pageTransfer;
            break;
        case kRequestPicture:
            if (argument < 0 || argument >= 5 || !work.cache.displayedFile) return false;
            // A picture has no place before the sizes of those before it are known.
            pictureOffset = PictureOffset(work.cache.displayedHeader, argument);
            if (!pictureOffset) return false;
            transfer = &work.pageTransfer;
            break;
        case kRequestClip:
            transfer = &work.clipTransfer;
            ShowPageMessage(ctx, kClipWaitText);
            ctx.repaintFlags = repaint::kAll;
            break;
        case kRequestDownload:
            if (!work.task) return false;
            transfer = &work.taskTransfer;
            break;
        case kRequestReport:
            transfer = &work.taskTransfer;
            break;
        default:
            return false;
    }
    // The progress records are read only once the thread has let go of the
    // transfer: the body sink keeps the clip's as the blocks arrive.
    CancelTransfer(work.client, *transfer);
    std::optional<Progress> stored;
    if (kind == kRequestPicture) {
        const PictureProgress& picture = work.cache.displayedHeader.pictures[static_cast<std::size_t>(argument)];
        stored = Progress{picture.total, picture.received};
    } else if (kind == kRequestClip) {
        stored = Progress{work.clip.total, work.clip.received, work.clip.endedEarly};
    } else if (kind == kRequestDownload) {
        stored = Progress{work.task->record.total, work.task->record.received, work.task->endedEarly};
    }
    transfer->sink = TransferSink{};
    transfer->kind = static_cast<RequestKind>(kind);
    transfer->target = argument;
    SetResume(*transfer, stored);
    transfer->defaultFileName.clear();
    transfer->position = 0;
    transfer->requestLength = 0;

    TargetWriter target(*transfer);
    switch (kind) {
        case kRequestPage:
            if (argument < 0) {
                if (LookUpPageCache(ctx, url, false) == 0) return false;
                target.Value(BuildPageUrl(ctx, url).value_or(std::string(url)));
                break;
            }
            if (LookUpPageCache(ctx, url, argument > 0) == 0) return false;
            UrlWithUser(target, url, work.userId);
            if (argument >= 2 && argument <= 5) {
                target.Raw("&");
                target.Raw(kInputKeys[argument - 2]);
                target.Raw(EncodeInputText(text));
            }
            break;
        case kRequestAction:
            if (argument == 1) {
                // The manager's page is kept, but never under the URL it was asked from.
                if (PrepareUncachedPage(ctx) == 0) return false;
                transfer->kind = kRequestPage;
                target.Raw("/client/downmag.jsp?userid=");
                target.Value(work.userId);
                target.Raw("&action=preurl&url=");
            } else {
                target.Raw("/client/action.jsp?userid=");
                target.Value(work.userId);
                target.Raw("&url=");
            }
            target.Value(url);
            break;
        case kRequestReport:
            target.Raw("/client/downmag.jsp?userid=");
            target.Value(work.userId);
            if (argument != 0) {
                target.Raw(argument > 0 ? "&action=predown&url=" : "&action=errdown&url=");
                target.Value(url);
            }
            break;
        case kRequestDownload:
            if (!IsTaskUrlPath(url)) return false;
            work.task->record.inProgress = true;
            transfer->defaultFileName = work.task->record.fileName;
            transfer->sink.files = &ctx.host->Files();
            transfer->sink.tempFile = &work.task->tempFile;
            transfer->sink.tempPath = work.folder + kTempFileName;
            target.Value(url);
            break;
        case kRequestPicture:
            transfer->sink.pageFile = work.cache.displayedFile.get();
            transfer->sink.pictureOffset = *pictureOffset;
            UrlWithUser(target, url, work.userId);
            break;
        case kRequestClip:
            transfer->defaultFileName = ClipFileName(work.clip);
            transfer->sink.files = &ctx.host->Files();
            transfer->sink.clipPath = work.folder + std::u16string(transfer->defaultFileName.begin(),
                                                                   transfer->defaultFileName.end());
            transfer->sink.clip = &work.clip;
            UrlWithUser(target, url, work.userId);
            break;
    }
    if (transfer->kind == kRequestPage) transfer->sink.pageFile = work.cache.fetch.file.get();
    if (!target.Fits()) return false;
    return QueueTransfer(work.client, *transfer, target.End());
}

}  // namespace vane
