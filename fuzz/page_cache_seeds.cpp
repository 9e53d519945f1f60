// Seeds of the page cache's rebuild: cache files as the program writes them,
// a short page and the largest page with its five pictures.
#include <algorithm>
#include <string>
#include <vector>

#include "download/page_cache.h"
#include "fuzz/full_page.h"
#include "fuzz/seed_writer.h"

namespace {

using vane::fuzz::Bytes;

vane::PageCacheSlot SlotFor(const std::string& url, std::uint8_t age) {
    vane::PageCacheSlot slot;
    std::copy(url.begin(), url.end(), slot.url.begin());
    slot.urlLength = static_cast<std::uint8_t>(url.size());
    slot.age = age;
    return slot;
}

Bytes ShortPageFile() {
    vane::PageFileHeader header;
    header.pageTotal = header.pageReceived = 64;
    header.pictures[0] = {16, 16};
    return vane::fuzz::CacheFileBytes(header, SlotFor("/client/page.jsp?id=3", 3), Bytes(64, 'p'),
                                      {Bytes(16, 'p')});
}

// The full page scrolled part-way, every picture received, filed under the
// longest URL a slot keeps.
Bytes LargestPageFile() {
    const Bytes& page = vane::fuzz::FullPage();
    vane::PageFileHeader header;
    header.cursorRow = 7;
    header.topLine = 180;
    header.pageTotal = header.pageReceived = static_cast<std::uint32_t>(page.size());
    std::vector<Bytes> pictures;
    for (std::size_t i = 0; i < header.pictures.size(); ++i) {
        pictures.push_back(vane::fuzz::FullPagePicture(i));
        header.pictures[i].total = header.pictures[i].received = static_cast<std::uint32_t>(pictures.back().size());
    }
    const std::string url = "/" + std::string(vane::kMaxCachedUrl - 1, 'u');
    return vane::fuzz::CacheFileBytes(header, SlotFor(url, 8), page, pictures);
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        return sink("page", ShortPageFile()) && sink("largest", LargestPageFile());
    });
}
