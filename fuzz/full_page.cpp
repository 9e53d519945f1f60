/*
 * Builds the test material the page readers and the whole-program target are fed. The full page is
 * built once, on first use, and kept. It holds a title, a user id, five picture entries and 230
 * link lines, and must fit the page limit before it is padded with spaces to exactly that size.
 * Pictures are checkerboards of growing width. CacheFileBytes lays out a header, a slot, the page
 * and then the pictures at the places the header's totals give.
 */
#include "fuzz/full_page.h"

#include "download/body_sink.h"
#include "fuzz/fuzz_device.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/page_builder.h"

namespace vane::fuzz {

// Each link is 16 + digits + 5 + 80 characters; link 7, for example, is 102 characters long.
std::string FullPageLink(int n) { return "/client/l.jsp?n=" + std::to_string(n) + "&pad=" + std::string(80, 'p'); }

const Bytes& FullPage() {
    static const Bytes bytes = [] {
        using vane::qelgen::PageBuilder;
        PageBuilder b;
        b.Title(u"满页");
        b.UserId("fuzz_user-1");
        for (int i = 0; i < 5; ++i) b.Picture(static_cast<unsigned>(i % 3), 40, 30, "/p" + std::to_string(i) + ".png");
        // The line records below refer to each text by the number String returns, written as
        // decimal.
        const std::string text = std::to_string(b.String(u"一行 line"));
        const std::string longText = std::to_string(b.String(std::u16string(60, u'长') + u"\nmore"));
        for (int i = 0; i < 230; ++i) {
            b.Line({"26", "0", "0", "255", std::to_string(i % 13), std::to_string(i % 7 == 3 ? 10 : i % 14),
                    i % 9 == 0 ? longText : text, FullPageLink(i)});
        }
        Bytes page = b.Finish();
        // The built page must not exceed the limit; padding only lengthens it, so the result is
        // always exactly kMaxPageBytes.
        if (page.size() > vane::kMaxPageBytes) Fail("the full page outgrew the page limit");
        page.resize(vane::kMaxPageBytes, ' ');
        return page;
    }();
    return bytes;
}

Bytes FullPagePicture(std::size_t i) {
    // Picture i is 8 + 8i wide: picture 0 is 8 and picture 4 is 40, all of them 30 high. The first
    // colour shifts right by 4i bits.
    return vane::qelgen::CheckerPng(static_cast<int>(8 + 8 * i), 30, 0xFF0000u >> (4 * i), 0x00FF00);
}

Bytes CacheFileBytes(const PageFileHeader& header, const PageCacheSlot& slot, std::span<const std::uint8_t> page,
                     const std::vector<Bytes>& pictures) {
    const auto head = EncodePageFileHeader(header);
    const auto slotBytes = EncodePageCacheSlot(slot);
    Bytes file(head.begin(), head.end());
    file.insert(file.end(), slotBytes.begin(), slotBytes.end());
    file.insert(file.end(), page.begin(), page.end());
    std::size_t at = file.size();
    // Each picture starts at the offset the previous totals give, not where the previous picture's
    // bytes ended. resize zero-fills when a picture is shorter than its total, and cuts off the
    // overlap when it is longer.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        file.resize(at);
        file.insert(file.end(), pictures[i].begin(), pictures[i].end());
        at += header.pictures[i].total;
    }
    return file;
}

}  // namespace vane::fuzz
