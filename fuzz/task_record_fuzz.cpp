// The background download's record as qelnet.cfg keeps it. Whatever the
// bytes, a record taken has every text within its field and usable, and
// written again it reads back the same.
#include <cstdint>
#include <span>

#include "download/response_header.h"
#include "download/task_record.h"
#include "fuzz/fuzz_device.h"

using vane::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vane::TaskRecord> record = vane::DecodeTaskRecord(std::span(data, size));
    if (!record) return 0;
    if (record->received > record->total) Fail("more received than the file holds");
    if (record->fileName.size() > vane::kMaxTaskFileName) Fail("a file name past its field");
    if (!record->fileName.empty() && !vane::IsUsableFileName(record->fileName)) Fail("an unusable file name");
    if (record->inProgress && !vane::IsTaskUrlPath(record->urlPath)) Fail("an unusable URL path");
    if (record->displayName.size() > vane::kMaxTaskDisplayName) Fail("a display name past its field");
    const auto again = vane::DecodeTaskRecord(vane::EncodeTaskRecord(*record));
    if (!again || again->total != record->total || again->received != record->received ||
        again->inProgress != record->inProgress || again->fileName != record->fileName ||
        again->urlPath != record->urlPath || again->displayName != record->displayName) {
        Fail("a record that does not read back as written");
    }
    return 0;
}
