#include "download/body_sink.h"

#include <algorithm>
#include <vector>

#include "core/file_io.h"
#include "download/download_task.h"

namespace vane {

namespace {

// Deletes a clip whose stored part cannot be continued; the counters the
// event carries then clear its record, and the next attempt starts afresh.
std::uint8_t DropClip(TransferState& transfer) {
    transfer.sink.clipFile.reset();
    transfer.sink.files->DeleteFile(transfer.sink.clipPath);
    transfer.bytesDone = 0;
    transfer.total = 0;
    return kEventRefused;
}

std::uint8_t PrepareClip(TransferState& transfer) {
    TransferSink& sink = transfer.sink;
    sink.clipFile.reset();
    if (sink.files == nullptr || sink.clipPath.empty()) return kEventRefused;
    // A fresh clip starts in a fresh file, so nothing of an older one is left behind it.
    if (transfer.bytesDone == 0) sink.files->DeleteFile(sink.clipPath);
    sink.clipFile = sink.files->Open(sink.clipPath, OpenMode::ReadWriteCreate);
    if (!sink.clipFile) return kEventRefused;
    const std::optional<std::uint64_t> size = sink.clipFile->Size();
    if (!size || *size < sink.overlapEnd) return DropClip(transfer);
    return sink.clipFile->Seek(transfer.bytesDone) ? 0 : kEventRefused;
}

std::uint8_t StoreClip(TransferState& transfer, std::span<const std::uint8_t> block) {
    TransferSink& sink = transfer.sink;
    // What the server sends now is not the clip that was stored.
    if (!CheckResumeOverlap(*sink.clipFile, transfer, block)) return DropClip(transfer);
    return WriteAt(sink.clipFile.get(), transfer.bytesDone, block.data(), block.size())
               ? 0
               : kEventRefused;
}

}  // namespace

bool CheckResumeOverlap(File& file, const TransferState& transfer,
                        std::span<const std::uint8_t> block) {
    const std::uint32_t start = transfer.bytesDone;
    if (start >= transfer.sink.overlapEnd) return true;
    const std::size_t count = std::min<std::size_t>(block.size(), transfer.sink.overlapEnd - start);
    std::vector<std::uint8_t> stored(count);
    if (!ReadAt(&file, start, stored.data(), count)) return false;
    return std::equal(stored.begin(), stored.end(), block.begin());
}

std::uint8_t WriteReceivedData(TransferState& transfer, std::string_view fileName) {
    switch (transfer.kind) {
        case kRequestPage:
            return transfer.total > kMaxPageBytes || transfer.sink.pageFile == nullptr
                       ? kEventRefused
                       : 0;
        case kRequestPicture:
            if (transfer.total > kMaxPictureBytes || transfer.sink.pageFile == nullptr)
                return kEventRefused;
            transfer.fileOffset = transfer.sink.pictureOffset + transfer.bytesDone;
            return 0;
        case kRequestAction:
        case kRequestReport:
            return transfer.total > kKeptReplyLimit ? kEventRefused : 0;
        case kRequestClip:
            return PrepareClip(transfer);
        case kRequestDownload:
            transfer.sink.fileName = fileName;
            return WriteDownloadData(transfer, fileName);
        default:
            return kEventRefused;
    }
}

std::uint8_t WriteReceivedData(TransferState& transfer, std::span<const std::uint8_t> block) {
    switch (transfer.kind) {
        case kRequestPage:
            return WriteAt(transfer.sink.pageFile, kPageBytesOffset + transfer.bytesDone,
                           block.data(), block.size())
                       ? 0
                       : kEventRefused;
        case kRequestPicture:
            if (!WriteAt(transfer.sink.pageFile, transfer.fileOffset, block.data(), block.size()))
                return kEventRefused;
            transfer.fileOffset += block.size();
            return 0;
        case kRequestClip:
            return StoreClip(transfer, block);
        case kRequestDownload:
            return WriteDownloadData(transfer, block);
        default:
            return kEventRefused;
    }
}

}  // namespace vane
