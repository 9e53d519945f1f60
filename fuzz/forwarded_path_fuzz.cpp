// The forwarded-path message a second start sends: a message that decodes
// encodes to the same bytes, a path that is encoded decodes to itself, and
// the message delivered to the running program is handled or ignored.
#include <cstdint>
#include <span>
#include <string>

#include "core/forwarded_path.h"
#include "core/startup.h"
#include "fuzz/fuzz_device.h"
#include "platform/ui_event.h"

namespace {

struct Running {
    Running() {
        if (!vane::SetUpMainWindow(device.ctx, u"")) vane::fuzz::Fail("start-up failed");
    }

    vane::fuzz::FuzzDevice device;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Running running;
    const std::span<const std::uint8_t> payload(data, size);
    if (const auto path = vane::DecodeForwardedPath(payload)) {
        const auto again = vane::EncodeForwardedPath(*path);
        if (!std::equal(again.begin(), again.end(), payload.begin(), payload.end()))
            vane::fuzz::Fail("a decoded message encodes otherwise");
    }

    std::u16string path(size / 2, u'\0');
    for (std::size_t i = 0; i < path.size(); ++i)
        path[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    const auto back = vane::DecodeForwardedPath(vane::EncodeForwardedPath(path));
    if (back && *back != path) vane::fuzz::Fail("an encoded path decodes to another");

    vane::UiEvent event;
    event.kind = vane::UiEventKind::ForwardedPath;
    event.payload.assign(data, data + size);
    running.device.host.boxes.clear();
    running.device.host.Deliver(event);
    return 0;
}
