/*
 * Keeps downloaded pages in a fixed set of slot files in the work folder, each starting with a
 * page file header followed by a copy of its slot record. LookUpPageCache finds a slot for a URL.
 * A complete file for a URL that is not on screen is shown at once. Otherwise a slot not on screen
 * is reopened, its head is written, and the caller is told to fetch. The fetch record holds that
 * file until ShowCachedPage moves it into the displayed file, after saving the old page's view
 * position; RebuildPageCache restores the slot records from the files' heads, and ClearPageCache
 * empties them and asks for the start page again.
 */
#include "download/page_cache.h"

#include <algorithm>
#include <cstring>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "core/app_context.h"
#include "core/work_folder.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/requests.h"

namespace vane {

namespace {

// The head is the header followed by the slot record, written and read as one block at offset 0.
constexpr std::size_t kHeadSize = kPageFileHeaderSize + kPageCacheSlotSize;

// Slot 2, for example, gives the folder followed by "t.2".
std::u16string CacheFilePath(const DownloadWork& work, int slot) {
    return work.folder + u"t." + static_cast<char16_t>(u'0' + slot);
}

enum class CacheOpen { Delete, OpenOrCreate, Recreate };

// Delete and Recreate remove the file first, and Delete then returns null; Recreate therefore
// opens a new file, while OpenOrCreate keeps any existing content.
FileHandle OpenCacheFile(FileSystem& files, std::u16string_view path, CacheOpen mode) {
    if (mode != CacheOpen::OpenOrCreate) files.DeleteFile(path);
    if (mode == CacheOpen::Delete) return nullptr;
    return files.Open(path, OpenMode::ReadWriteCreate);
}

// The slot with the largest age that is not on screen; ties go to the lowest index.
int OldestSlot(const PageCache& cache) {
    int oldest = kNoSlot;
    for (int i = 0; i < static_cast<int>(kPageCacheSlots); ++i) {
        if (i == cache.currentSlot) continue;
        // The strict comparison keeps the first of equal ages: with ages {3, 5, 5} and slot 0 on
        // screen, slot 1 is chosen.
        if (oldest == kNoSlot || cache.slots[i].age > cache.slots[oldest].age) oldest = i;
    }
    return oldest;
}

// Fills the fetch record's slot for url (empty: a page found by no URL) and
// writes the file's head; 1, or 0 when the file cannot take it.
int PrepareSlot(PageCache& cache, std::string_view url) {
    // The counts start at zero and stay so on disk until ShowFetchedPage writes the transfer's
    // totals.
    cache.fetch.header = PageFileHeader{};
    PageCacheSlot& slot = cache.slots[cache.fetch.slot];
    slot = PageCacheSlot{};
    std::copy(url.begin(), url.end(), slot.url.begin());
    slot.urlLength = static_cast<std::uint8_t>(url.size());
    // Ages stop at 255, so the oldest slot stays the oldest.
    for (PageCacheSlot& each : cache.slots)
        if (each.age < 255) ++each.age;
    // The fresh slot leaves the loop at age 1, the youngest, while each other slot below 255 has
    // aged by one.
    std::array<std::uint8_t, kHeadSize> head{};
    const auto header = EncodePageFileHeader(cache.fetch.header);
    const auto slotBytes = EncodePageCacheSlot(slot);
    std::copy(header.begin(), header.end(), head.begin());
    std::copy(slotBytes.begin(), slotBytes.end(), head.begin() + kPageFileHeaderSize);
    return WriteAt(cache.fetch.file.get(), 0, head.data(), head.size()) ? 1 : 0;
}

// Opens the candidate's file into the fetch record; false when it cannot be opened.
bool OpenFetch(DownloadWork& work, FileSystem& files, int candidate, bool possibleHit) {
    PageCache& cache = work.cache;
    // Any earlier fetch is closed before its path may be deleted and opened again.
    cache.fetch.file.reset();
    cache.fetch.file = OpenCacheFile(files, CacheFilePath(work, candidate),
                                     possibleHit ? CacheOpen::OpenOrCreate : CacheOpen::Recreate);
    // On failure fetch.slot keeps its previous value while fetch.file is empty.
    if (!cache.fetch.file) return false;
    cache.fetch.slot = candidate;
    return true;
}

// The page view's position goes into the displayed header and the first
// four bytes of its file, so that the page opens there again.
void SaveViewPosition(const PageView& view, PageCache& cache) {
    const TextLayout& l = view.layout;
    cache.displayedHeader.cursorRow = static_cast<std::uint8_t>(std::min<std::uint32_t>(l.cursorRow, 0xFF));
    cache.displayedHeader.topLine = static_cast<std::uint16_t>(std::min<std::uint32_t>(l.firstVisibleLine, 0xFFFF));
    const auto header = EncodePageFileHeader(cache.displayedHeader);
    // Only bytes 0-3 are rewritten, so the page and picture counts on disk stay as the transfers
    // left them.
    WriteAt(cache.displayedFile.get(), 0, header.data(), 4);
}

}  // namespace

// Byte 0 stays zero, byte 1 holds cursorRow, bytes 2-3 topLine, 4-7 pageTotal and 8-11
// pageReceived, then 8 bytes per picture from 12: picture 1's total is at 20 and its received
// count at 24.
std::array<std::uint8_t, kPageFileHeaderSize> EncodePageFileHeader(const PageFileHeader& header) {
    std::array<std::uint8_t, kPageFileHeaderSize> bytes{};
    bytes[1] = header.cursorRow;
    StoreLe16(bytes, 2, header.topLine);
    StoreLe32(bytes, 4, header.pageTotal);
    StoreLe32(bytes, 8, header.pageReceived);
    for (std::size_t i = 0; i < header.pictures.size(); ++i) {
        StoreLe32(bytes, 12 + i * 8, header.pictures[i].total);
        StoreLe32(bytes, 16 + i * 8, header.pictures[i].received);
    }
    return bytes;
}

PageFileHeader DecodePageFileHeader(std::span<const std::uint8_t, kPageFileHeaderSize> bytes) {
    PageFileHeader header;
    header.cursorRow = bytes[1];
    header.topLine = ReadLe16(bytes, 2);
    header.pageTotal = ReadLe32(bytes, 4);
    header.pageReceived = ReadLe32(bytes, 8);
    for (std::size_t i = 0; i < header.pictures.size(); ++i)
        header.pictures[i] = {ReadLe32(bytes, 12 + i * 8), ReadLe32(bytes, 16 + i * 8)};
    return header;
}

// Byte 1 holds the age, byte 2 the URL length, and the whole URL field starts at byte 4; bytes 0
// and 3 stay zero.
std::array<std::uint8_t, kPageCacheSlotSize> EncodePageCacheSlot(const PageCacheSlot& slot) {
    std::array<std::uint8_t, kPageCacheSlotSize> bytes{};
    bytes[1] = slot.age;
    bytes[2] = slot.urlLength;
    std::memcpy(bytes.data() + 4, slot.url.data(), slot.url.size());
    return bytes;
}

bool ReadCacheFileHead(File& file, PageFileHeader& header, PageCacheSlot& slot) {
    std::array<std::uint8_t, kHeadSize> head{};
    // The size is needed to check the received count against the bytes stored after the head.
    const std::optional<std::uint64_t> size = file.Size();
    if (!size || !ReadAt(&file, 0, head.data(), head.size())) return false;
    header = DecodePageFileHeader(std::span<const std::uint8_t, kPageFileHeaderSize>(
        head.data(), kPageFileHeaderSize));
    const std::uint8_t* slotBytes = head.data() + kPageFileHeaderSize;
    slot = PageCacheSlot{};
    slot.age = slotBytes[1];
    const std::uint8_t urlLength = slotBytes[2];
    const char* url = reinterpret_cast<const char*>(slotBytes + 4);
    // The URL must fit its field with its terminator and hold no earlier NUL.
    if (urlLength > kMaxCachedUrl || std::memchr(url, 0, urlLength) != nullptr ||
        url[urlLength] != 0)
        return false;
    std::memcpy(slot.url.data(), url, urlLength);
    slot.urlLength = urlLength;
    // A file counts only when complete, with a page of at most 30720 bytes and no more received
    // than follows the head; the slot is filled even on false, and RebuildPageCache then discards
    // it.
    return header.Complete() && header.pageTotal <= 30720 &&
           header.pageReceived <= *size - kHeadSize;
}

int LookUpPageCache(AppContext& ctx, std::string_view url, bool force) {
    DownloadWork& work = *ctx.downloadWork;
    PageCache& cache = work.cache;
    FileSystem& files = ctx.host->Files();
    // An empty or overlong URL still gets a slot and a file, but with no URL, so no later lookup
    // matches it.
    const bool cacheable = !url.empty() && url.size() <= kMaxCachedUrl;
    int candidate = kNoSlot;
    bool possibleHit = false;
    for (int i = 0; cacheable && i < static_cast<int>(kPageCacheSlots); ++i) {
        if (cache.slots[i].urlLength == 0 || cache.slots[i].Url() != url) continue;
        if (i == cache.currentSlot) {
            // The page on screen asked for again goes into another slot.
            cache.slots[i].urlLength = 0;
            cache.slots[i].url[0] = 0;
        } else {
            candidate = i;
            possibleHit = !force;
        }
        // Only the first slot holding the URL is considered.
        break;
    }
    if (candidate == kNoSlot) candidate = OldestSlot(cache);
    if (!OpenFetch(work, files, candidate, possibleHit)) return 0;
    // With force, possibleHit is false, so the file was recreated and the page is fetched again.
    if (possibleHit) {
        std::array<std::uint8_t, kPageFileHeaderSize> bytes{};
        const std::optional<std::uint64_t> size = cache.fetch.file->Size();
        if (ReadAt(cache.fetch.file.get(), 0, bytes.data(), bytes.size()) && size) {
            const PageFileHeader header = DecodePageFileHeader(bytes);
            // A pageTotal of 1000, for example, needs a file of at least kHeadSize + 1000 bytes. A
            // hit returns 0 like a failure; only 1 asks the caller to send a request.
            if (header.Complete() && *size >= kHeadSize + header.pageTotal) {
                cache.fetch.header = header;
                ShowCachedPage(ctx, candidate);
                return 0;
            }
        }
    }
    return PrepareSlot(cache, cacheable ? url : std::string_view{});
}

int PrepareUncachedPage(AppContext& ctx) {
    DownloadWork& work = *ctx.downloadWork;
    // This works like a lookup of a URL that cannot be cached, but without searching the slots.
    const int candidate = OldestSlot(work.cache);
    if (!OpenFetch(work, ctx.host->Files(), candidate, false)) return 0;
    return PrepareSlot(work.cache, {});
}

void ShowCachedPage(AppContext& ctx, int slot) {
    PageCache& cache = ctx.downloadWork->cache;
    // The position is saved before closing, because SaveViewPosition writes through displayedFile.
    if (cache.displayedFile) {
        SaveViewPosition(ctx.downloadWork->pageView, cache);
        cache.displayedFile.reset();
    }
    // kNoSlot only closes the page on screen.
    if (slot == kNoSlot) return;
    cache.displayedFile = std::move(cache.fetch.file);
    cache.displayedHeader = cache.fetch.header;
    // Clearing fetch.slot makes a later ShowFetchedPage stop before writing anything.
    cache.fetch.slot = kNoSlot;
    cache.currentSlot = slot;
    LoadPage(ctx);
    SetBackSoftKey(ctx);
}

void RebuildPageCache(AppContext& ctx) {
    DownloadWork& work = *ctx.downloadWork;
    PageCache& cache = work.cache;
    FileSystem& files = ctx.host->Files();
    for (int i = 0; i < static_cast<int>(kPageCacheSlots); ++i) {
        const std::u16string path = CacheFilePath(work, i);
        // A missing file leaves its slot record as it was.
        if (!files.Exists(path)) continue;
        FileHandle file = files.Open(path, OpenMode::ReadWriteExisting);
        PageFileHeader header;
        PageCacheSlot slot;
        // A file that fails the checks has its record cleared but stays on disk.
        if (!file || !ReadCacheFileHead(*file, header, slot)) {
            cache.slots[i] = PageCacheSlot{};
            continue;
        }
        cache.slots[i] = slot;
        // Only the stored current slot's file stays open, as the displayed page.
        if (i == work.storedCurrentSlot) {
            cache.currentSlot = i;
            cache.displayedHeader = header;
            cache.displayedFile = std::move(file);
        }
    }
}

void ClearPageCache(AppContext& ctx, bool confirmed) {
    // Without confirmation nothing changes.
    if (!confirmed) return;
    DownloadWork& work = *ctx.downloadWork;
    PageCache& cache = work.cache;
    ctx.repaintFlags = repaint::kAll;
    // The transfers and playback are stopped and the files closed before the folder is prepared
    // and the records cleared.
    CloseDownloadTask(ctx, true, true);
    CancelTransfer(work.client, work.pageTransfer);
    CancelTransfer(work.client, work.clipTransfer);
    StopClipPlayback(ctx);
    cache.fetch.file.reset();
    cache.fetch.slot = kNoSlot;
    cache.displayedFile.reset();
    cache.currentSlot = kNoSlot;
    work.storedCurrentSlot = 0;
    work.clip = ClipRecord{};
    ShowPageMessage(ctx, u"正在连接网络...下载中心为您提供了海量英语教材下载！");
    // The download settings and the user id stay.
    PrepareFolder(ctx, work.folder, false, u"qelnet.cfg");
    for (PageCacheSlot& slot : cache.slots) {
        slot.age = 0;
        // A length of 0 is what hides a slot from lookups; the first four URL bytes are zeroed as
        // well.
        std::fill_n(slot.url.begin(), 4, '\0');
        slot.urlLength = 0;
    }
    // As OnNetworkConnected does when no page is displayed, the start page is requested again.
    SendRequest(ctx, "/client/localize.jsp", {}, kRequestPage, -1);
    SetBackSoftKey(ctx);
}

}  // namespace vane
