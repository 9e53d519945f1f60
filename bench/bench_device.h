// A device root in a temporary folder with the player's headless host and
// application object over it, a fresh qel.cfg in "\My Documents", the VGA
// profile; the benchmarks put courseware in and start the player.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"

namespace vane::bench {

struct BenchDevice {
    BenchDevice() : root(MakeRoot()), files(posix::DevicePathMap(posix::DeviceRoots{root, {}})), host(files) {
        ctx.host = &host;
        ctx.profile = &GetProfile(ProfileId::Vga);
        InstallDefaultHandlers(ctx);
        host.SetEventSink([this](const UiEvent& event) { return HandleMainWindowMessage(ctx, event); });
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        Write(root / "My Documents" / "qel.cfg", config);
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;
    ~BenchDevice() {
        TearDownMainWindow(ctx);
        std::filesystem::remove_all(root);
    }

    static std::filesystem::path MakeRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vane-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        const std::filesystem::path root = made ? made : pattern;
        std::filesystem::create_directories(root / "My Documents");
        return root;
    }
    static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root;
    posix::PosixFileSystem files;
    headless::HeadlessHost host;
    AppContext ctx;
};

}  // namespace vane::bench
