#include "download/body_sink.h"

#include <algorithm>
#include <vector>

#include "base/file_io.h"
#include "download/download_task.h"
#include "download/download_work.h"

namespace vane {

namespace {

// The clip record says what the file holds, block by block, so that the
// next attempt after any failure resumes from there.
void KeepClipProgress(TransferState& transfer, std::uint32_t received) {
    if (transfer.sink.clip == nullptr) return;
    transfer.sink.clip->total = transfer.total;
    transfer.sink.clip->received = received;
}

// Deletes a clip whose stored part cannot be continued and clears its
// record, so that the next attempt starts afresh.
std::uint8_t DropClip(TransferState& transfer) {
    transfer.sink.clipFile.reset();
    transfer.sink.files->DeleteFile(transfer.sink.clipPath);
    transfer.bytesDone = 0;
    transfer.total = 0;
    if (transfer.sink.clip != nullptr) {
        transfer.sink.clip->total = 0;
        transfer.sink.clip->received = 0;
        transfer.sink.clip->endedEarly = false;
    }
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
    // Only what is stored can be continued, and only by a clip at least as long.
    if (!size || *size < sink.overlapEnd || transfer.total < sink.overlapEnd) return DropClip(transfer);
    // Nothing stored beyond the resumed part may stay behind the clip's end.
    if (transfer.bytesDone != 0 && !sink.clipFile->Truncate(sink.overlapEnd)) return kEventRefused;
    return sink.clipFile->Seek(transfer.bytesDone) ? 0 : kEventRefused;
}

std::uint8_t StoreClip(TransferState& transfer, std::span<const std::uint8_t> block) {
    TransferSink& sink = transfer.sink;
    // What the server sends now is not the clip that was stored.
    if (!CheckResumeOverlap(*sink.clipFile, transfer, block)) return DropClip(transfer);
    if (!WriteAt(sink.clipFile.get(), transfer.bytesDone, block.data(), block.size())) return kEventRefused;
    KeepClipProgress(transfer, transfer.bytesDone + static_cast<std::uint32_t>(block.size()));
    return 0;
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
