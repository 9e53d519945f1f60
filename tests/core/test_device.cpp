/*
 * Reads and writes whole host files, fills a selection pop-up with one row, and builds a
 * TestDevice. The device is a My Documents folder under a temporary root, with the POSIX file
 * mapping over it and a headless host whose events reach the main window handler through the
 * shared context.
 */
#include "tests/core/test_device.h"

#include <iterator>

#include "core/main_window.h"

namespace vane::testing {

std::vector<std::uint8_t> ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FillOneTestRow(SelectionPopup& popup) {
    return AddPopupRow(popup, u"课件", popup_icon::kEntry, 0);
}

namespace {
posix::DevicePathMap MapFor(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "My Documents");
    return posix::DevicePathMap(posix::DeviceRoots{root, {}});
}
}  // namespace

// Members initialise in header order, temp before files before host, so temp.Path() and files are
// ready when they are used here.
TestDevice::TestDevice(ProfileId profile) : files(MapFor(temp.Path())), host(files) {
    ctx.host = &host;
    ctx.profile = &GetProfile(profile);
    InstallDefaultHandlers(ctx);
    host.SetEventSink([this](const UiEvent& event) { return HandleMainWindowMessage(ctx, event); });
}

}  // namespace vane::testing
