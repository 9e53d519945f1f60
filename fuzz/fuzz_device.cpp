/*
 * Gives fuzz targets a device file system rooted in a temporary folder and an application context
 * over a headless host. Each ConfinedFiles operation maps its path to a host path first. It
 * refuses the call unless IsInside puts that path within the device root; moves and renames check
 * both ends. FuzzDevice builds the root and its "My Documents" folder, the file layers, the host
 * and the context in that order, and routes host events to the main window's handler. Fail and
 * ReadWholeFile are shared helpers for the targets.
 */
#include "fuzz/fuzz_device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/main_window.h"

namespace vane::fuzz {

// Aborting makes the fuzzer record the input as a crash, with the message on stderr naming the
// broken property.
void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

// If the file cannot be opened, the stream is in a failed state and the iterator range is empty,
// giving an empty vector.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares whole path components, so root /d does not contain /dx. Every root component must match
// in order. Any "." or ".." left after the root refuses the path, as in /d/a/../b.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) return false;
    }
    return std::none_of(p, path.end(), [](const std::filesystem::path& name) {
        return name == "." || name == "..";
    });
}

// A device path with no host mapping is refused along with paths that map outside the device root.
bool ConfinedFiles::Allowed(std::u16string_view path) const {
    const auto host = files_.Map().ToHost(path);
    return host && IsInside(*host, files_.Map().Roots().deviceRoot);
}

FileHandle ConfinedFiles::Open(std::u16string_view path, OpenMode mode) {
    return Allowed(path) ? files_.Open(path, mode) : nullptr;
}

bool ConfinedFiles::Exists(std::u16string_view path) {
    return Allowed(path) && files_.Exists(path);
}

bool ConfinedFiles::IsLink(std::u16string_view path) {
    return Allowed(path) && files_.IsLink(path);
}

bool ConfinedFiles::IsFolder(std::u16string_view path) {
    return Allowed(path) && files_.IsFolder(path);
}

bool ConfinedFiles::CreateFolder(std::u16string_view path) {
    return Allowed(path) && files_.CreateFolder(path);
}

FolderHandle ConfinedFiles::OpenFolder(std::u16string_view path) {
    return Allowed(path) ? files_.OpenFolder(path) : nullptr;
}

bool ConfinedFiles::DeleteFile(std::u16string_view path) {
    return Allowed(path) && files_.DeleteFile(path);
}

// Both paths must stay inside, so nothing can be moved into or out of the device root.
bool ConfinedFiles::Rename(std::u16string_view from, std::u16string_view to) {
    return Allowed(from) && Allowed(to) && files_.Rename(from, to);
}

bool ConfinedFiles::MoveFile(std::u16string_view from, std::u16string_view to) {
    return Allowed(from) && Allowed(to) && files_.MoveFile(from, to);
}

bool ConfinedFiles::ClearReadOnly(std::u16string_view path) {
    return Allowed(path) && files_.ClearReadOnly(path);
}

std::optional<std::vector<FolderEntry>> ConfinedFiles::ListFolder(std::u16string_view path) {
    if (!Allowed(path)) return std::nullopt;
    return files_.ListFolder(path);
}

namespace {
// Creates the root and "My Documents" inside it before the map is made.
// std::filesystem::create_directories throws if it cannot.
posix::DevicePathMap RootedAt(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "My Documents");
    return posix::DevicePathMap(posix::DeviceRoots{root, {}});
}
}  // namespace

// Members are built in declaration order: temp folder, POSIX files, confined layer, host. The
// context is bound to the host and profile before the default handlers are installed. The event
// sink captures this, so the device must stay where it was built while the host can deliver
// events.
FuzzDevice::FuzzDevice(ProfileId profile)
    : posixFiles(RootedAt(temp.Path())), files(posixFiles), host(files) {
    ctx.host = &host;
    ctx.profile = &GetProfile(profile);
    InstallDefaultHandlers(ctx);
    host.SetEventSink([this](const UiEvent& event) { return HandleMainWindowMessage(ctx, event); });
}

}  // namespace vane::fuzz
