// The page cache: nine files t.0 to t.8 in the download-centre folder, each
// one page with its pictures, found again by the page's URL.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vane {

struct AppContext;

constexpr std::size_t kPageCacheSlots = 9;
constexpr std::size_t kPageFileHeaderSize = 52;
constexpr std::size_t kPageCacheSlotSize = 132;
constexpr std::size_t kMaxCachedUrl = 127;
constexpr int kNoSlot = -1;

struct PictureProgress {
    std::uint32_t total = 0;
    std::uint32_t received = 0;
};

struct PageFileHeader {
    std::uint8_t cursorRow = 0;
    std::uint16_t topLine = 0;
    std::uint32_t pageTotal = 0;
    std::uint32_t pageReceived = 0;
    std::array<PictureProgress, 5> pictures{};

    bool Complete() const { return pageTotal != 0 && pageReceived == pageTotal; }
};

struct PageCacheSlot {
    std::uint8_t age = 0;
    std::uint8_t urlLength = 0;  // 0: matches no URL
    std::array<char, 128> url{};

    std::string_view Url() const { return {url.data(), urlLength}; }
};

std::array<std::uint8_t, kPageFileHeaderSize> EncodePageFileHeader(const PageFileHeader& header);
PageFileHeader DecodePageFileHeader(std::span<const std::uint8_t, kPageFileHeaderSize> bytes);
std::array<std::uint8_t, kPageCacheSlotSize> EncodePageCacheSlot(const PageCacheSlot& slot);

// Reads the head of a cache file: true when it holds a whole page that its
// file has room for, with a URL its slot can hold.
bool ReadCacheFileHead(File& file, PageFileHeader& header, PageCacheSlot& slot);

struct PageFetch {
    PageFileHeader header;
    int slot = kNoSlot;
    FileHandle file;
};

struct PageCache {
    std::array<PageCacheSlot, kPageCacheSlots> slots{};
    int currentSlot = kNoSlot;  // the page on screen
    PageFileHeader displayedHeader;
    FileHandle displayedFile;
    PageFetch fetch;
};

// 0 when no request is needed (the page was shown from the cache, or its
// file cannot be opened); 1 when the page must be fetched into the slot
// prepared for it. A URL too long for a slot is fetched but not kept.
int LookUpPageCache(AppContext& ctx, std::string_view url, bool force);
// Prepares a slot for a page that must never be found again by a URL.
int PrepareUncachedPage(AppContext& ctx);
// Leaves the shown page (saving its view position in its file) and, with a
// slot, shows the fetched page.
void ShowCachedPage(AppContext& ctx, int slot);
// Takes the slot table from the files at the download centre's start.
void RebuildPageCache(AppContext& ctx);
// Empties the cache and the download-centre folder (but for qelnet.cfg),
// then asks for the home page.
void ClearPageCache(AppContext& ctx, bool confirmed);

}  // namespace vane
