// A device root in a temporary folder, the headless host over it and an
// application context bound to both: the set-up most core tests start from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/gfx/surface.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tests/temp_folder.h"

namespace vane::testing {

// Reads or writes a whole host file.
std::vector<std::uint8_t> ReadHostFile(const std::filesystem::path& path);
void WriteHostFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The program's colour (0x00BBGGRR) drawn at a pixel of a surface, whose
// pixels are 0x00RRGGBB.
inline gfx::Colour ColourAt(const gfx::Surface& surface, int x, int y) {
    const gfx::Pixel p = surface.At(x, y);
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A selection-pop-up filler that gives every kind one row: lists open for
// the tests of their callers.
bool FillOneTestRow(SelectionPopup& popup);

struct TestDevice {
    explicit TestDevice(ProfileId profile = ProfileId::Vga);

    std::filesystem::path DataFolder() const { return temp.Path() / "My Documents"; }
    std::filesystem::path ConfigPath() const { return DataFolder() / "qel.cfg"; }

    TempFolder temp;
    posix::PosixFileSystem files;
    headless::HeadlessHost host;
    AppContext ctx;
};

}  // namespace vane::testing
