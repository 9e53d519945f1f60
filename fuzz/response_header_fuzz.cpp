// The reply header's reader. Whatever the bytes, an accepted header lies
// within them, its total is the resumed total (or, when that is in doubt,
// one beyond the resume offset) or a non-zero length, and a
// file name is one the program may use (or the clip's own).
#include <cstdint>
#include <span>

#include "download/response_header.h"
#include "fuzz/fuzz_device.h"

using vane::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const vane::HeaderRequest requests[] = {
        {vane::kRequestPage, 0, 0, ""},
        {vane::kRequestDownload, 0, 0, "dflt.qep"},
        {vane::kRequestClip, 1000, 5000, "clip0.mp3"},
        {vane::kRequestClip, 1000, 5000, "clip0.mp3", false},
    };
    for (const vane::HeaderRequest& request : requests) {
        const vane::HeaderVerdict verdict = vane::ParseResponseHeader(bytes, request);
        if (verdict.outcome != vane::HeaderVerdict::Outcome::Accept) continue;
        if (verdict.headerLength > size) Fail("a header longer than the bytes");
        if (verdict.total == 0) Fail("an accepted reply of no length");
        if (request.bytesDone != 0 && request.totalKnown && verdict.total != request.total)
            Fail("a resumed total changed");
        if (request.bytesDone != 0 && verdict.total <= request.bytesDone) Fail("a resumed total before its offset");
        if (request.kind == vane::kRequestDownload && !vane::IsUsableFileName(verdict.fileName))
            Fail("an unusable file name was accepted");
    }
    return 0;
}
