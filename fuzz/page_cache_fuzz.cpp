// The page cache's files as the rebuild reads them. Whatever the bytes, a
// file taken holds its whole page, within the page limit, and a URL its slot
// can hold.
#include <cstdint>
#include <vector>

#include "download/page_cache.h"
#include "fuzz/fuzz_device.h"
#include "tests/memory_file.h"

using vane::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vane::testing::MemoryFile file(std::vector<std::uint8_t>(data, data + size),
                                   [](std::uint64_t, std::size_t) {});
    vane::PageFileHeader header;
    vane::PageCacheSlot slot;
    if (!vane::ReadCacheFileHead(file, header, slot)) return 0;
    if (!header.Complete() || header.pageTotal > 30720) Fail("an incomplete or oversized page taken");
    if (184 + std::uint64_t{header.pageReceived} > size) Fail("a page longer than its file taken");
    if (slot.urlLength > vane::kMaxCachedUrl) Fail("a URL its slot cannot hold taken");
    return 0;
}
