// Seeds for the font-table target: the tables built into the program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "ui/font_table.h"

namespace {

bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const bool ok = Write(folder / "builtin.bin", vane::BuiltInFontTable()) &&
                    Write(folder / "phonetic.bin", vane::PhoneticFontTable());
    return ok ? 0 : 1;
}
