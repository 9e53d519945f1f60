// Compiled pages as the server sends them. Whatever the bytes, the parsed
// page keeps every limit of the page view, and its texts and URLs lie inside
// the page.
#include <cstdint>
#include <vector>

#include "download/compiled_page.h"
#include "fuzz/fuzz_device.h"

using vane::fuzz::Fail;

namespace {

// True when the n bytes at p lie wholly within the size bytes at begin. Texts are UTF-16, so
// callers pass their sizes doubled.
bool Inside(const void* p, std::size_t n, const void* begin, std::size_t size) {
    const auto* b = static_cast<const char*>(begin);
    const auto* q = static_cast<const char*>(p);
    return q >= b && q + n <= b + size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Parsing depends on the line height, so each input is checked at both 1 and 25.
    for (int lineHeight : {1, 25}) {
        const auto page = vane::ParseCompiledPage(std::vector<std::uint8_t>(data, data + size), lineHeight);
        if (page.items.size() > vane::kMaxPageItems) Fail("too many items");
        if (page.pictures.size() > vane::kMaxPagePictures) Fail("too many pictures");
        // A negative firstBodyItem means there is no body. Otherwise the items from it onward are
        // the page lines and must not exceed kMaxPageLines.
        if (page.firstBodyItem >= 0 &&
            page.items.size() - static_cast<std::size_t>(page.firstBodyItem) > vane::kMaxPageLines) {
            Fail("too many page lines");
        }
        if (!page.userId.empty() && !vane::IsValidUserId(page.userId)) Fail("a bad user id taken");
        for (const auto& item : page.items) {
            if (!item.text.empty() &&
                !Inside(item.text.data(), item.text.size() * 2, page.strings.data(), page.strings.size() * 2)) {
                Fail("a text outside the string table");
            }
            if (!item.url.empty() && !Inside(item.url.data(), item.url.size(), page.bytes.data(), page.bytes.size())) {
                Fail("a URL outside the page");
            }
            // Only indexes past the picture table fail. Negative ones pass this check.
            if (item.picture >= static_cast<int>(page.pictures.size())) Fail("an item of a missing picture");
        }
    }
    return 0;
}
