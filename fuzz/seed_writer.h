// What every seeder shares: its command line (the folder to fill) and
// writing one seed file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

namespace vane::fuzz {

inline bool WriteSeed(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Creates the folder named by the only argument and has writeSeeds fill it;
// exit status 0 when every seed was written, 1 when one was not, 2 on misuse.
inline int SeederMain(int argc, char** argv,
                      const std::function<bool(const std::filesystem::path&)>& writeSeeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && writeSeeds(folder) ? 0 : 1;
}

}  // namespace vane::fuzz
