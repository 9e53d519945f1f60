// The server's reply naming the next download. Whatever the bytes, a path
// taken fits the task record and is one, and the name fits its field.
#include <cstdint>
#include <span>

#include "download/next_download.h"
#include "download/task_record.h"
#include "fuzz/fuzz_device.h"

using vane::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vane::NextDownload> next = vane::ParseNextDownload(std::span(data, size));
    if (!next) return 0;
    if (!vane::IsTaskUrlPath(next->urlPath)) Fail("a path the task record cannot hold");
    if (next->urlPath.size() > size) Fail("a path longer than the reply");
    if (next->displayName.size() > vane::kMaxTaskDisplayName) Fail("a name past its field");
    if (2 * next->displayName.size() > size - next->urlPath.size()) Fail("a name read past the reply");
    return 0;
}
