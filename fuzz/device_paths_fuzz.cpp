// Device paths mapped onto host folders. A mapped path stays inside the
// device root or a card unless it goes through \Host, and mapping it back to
// a device path and out again gives the same host path.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_device.h"
#include "platform/posix/device_paths.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A device root and a card holding a few names to find, one of them named
// like the reserved \Host.
struct Roots {
    Roots() : map(Make(temp.Path())) {}

    static vane::posix::DevicePathMap Make(const fs::path& top) {
        fs::create_directories(top / "device" / "My Documents" / "Lessons");
        fs::create_directories(top / "device" / "host");
        fs::create_directories(top / "card" / "Sub");
        std::ofstream(top / "device" / "My Documents" / "qel.cfg") << "x";
        return vane::posix::DevicePathMap({top / "device", {top / "card"}});
    }

    vane::testing::TempFolder temp;
    vane::posix::DevicePathMap map;
};

// The first name of the path is "Host" in any letter case.
bool ThroughHost(std::u16string_view path) {
    const std::u16string_view host = u"host";
    if (path.size() < host.size() + 1 || path[0] != u'\\') return false;
    const std::u16string_view first = path.substr(1, path.find(u'\\', 1) - 1);
    if (first.size() != host.size()) return false;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char16_t c = first[i] >= u'A' && first[i] <= u'Z' ? first[i] + 32 : first[i];
        if (c != host[i]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Roots roots;
    std::u16string path(size / 2, u'\0');
    for (std::size_t i = 0; i < path.size(); ++i)
        path[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

    const auto host = roots.map.ToHost(path);
    if (!host) return 0;
    const vane::posix::DeviceRoots& mapped = roots.map.Roots();
    if (!ThroughHost(path) && !vane::fuzz::IsInside(*host, mapped.deviceRoot) &&
        !vane::fuzz::IsInside(*host, mapped.cards[0]))
        vane::fuzz::Fail("a device path left its root");

    const std::u16string device = roots.map.ToDevice(*host);
    if (device.empty()) return 0;
    const auto back = roots.map.ToHost(device);
    if (!back || *back != *host) vane::fuzz::Fail("mapping back and out gives another host path");
    return 0;
}
