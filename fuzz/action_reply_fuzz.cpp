// A server action's reply. Whatever the bytes, a text taken is read from
// them alone, holds no zero unit and is never empty.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "download/action_reply.h"
#include "fuzz/fuzz_device.h"

using vane::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::u16string> text = vane::DecodeActionReply(std::span(data, size));
    if (!text) return 0;
    if (size % 2 != 0) Fail("a reply of odd length taken");
    if (text->empty()) Fail("an empty text taken");
    if (2 * text->size() > size) Fail("a text longer than the reply");
    if (text->find(u'\0') != std::u16string::npos) Fail("a zero unit inside the text");
    return 0;
}
