// Seeds of the page cache's rebuild: cache files as the program writes them.
#include <algorithm>
#include <string>
#include <vector>

#include "download/page_cache.h"
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        vane::PageFileHeader header;
        header.pageTotal = header.pageReceived = 64;
        header.pictures[0] = {16, 16};
        vane::PageCacheSlot slot;
        const std::string url = "/client/page.jsp?id=3";
        std::copy(url.begin(), url.end(), slot.url.begin());
        slot.urlLength = static_cast<std::uint8_t>(url.size());
        slot.age = 3;
        const auto head = vane::EncodePageFileHeader(header);
        const auto slotBytes = vane::EncodePageCacheSlot(slot);
        std::vector<std::uint8_t> file(head.begin(), head.end());
        file.insert(file.end(), slotBytes.begin(), slotBytes.end());
        file.resize(file.size() + 64 + 16, 'p');
        return sink("page", file);
    });
}
