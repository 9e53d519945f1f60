/*
 * RunSeeder takes one folder argument, creates it, and passes writeSeeds a sink that writes each
 * named seed there as a file and counts the writes that succeed. It exits with 2 on wrong usage,
 * with 1 if writeSeeds returns false or nothing was written, and with 0 otherwise. PackItems
 * splits a resource pack using its table: a little-endian 32-bit count at offset 0, then a 32-bit
 * offset and size per item starting at offset 4.
 */
#include "fuzz/seed_writer.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/little_endian.h"

namespace vane::fuzz {

int RunSeeder(int argc, char** argv, const std::function<bool(const SeedSink&)>& writeSeeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A failure to create the folder is not reported here; it shows up instead as failed writes.
    std::filesystem::create_directories(folder, error);
    std::size_t written = 0;
    const SeedSink sink = [&folder, &written](const std::string& name, std::span<const std::uint8_t> bytes) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A seed counts only if its stream is still good after the write.
        written += out ? 1 : 0;
        return static_cast<bool>(out);
    };
    if (!writeSeeds(sink)) return 1;
    // Seeds of an earlier run may still lie in the folder and would hide
    // a seeder that has stopped writing any.
    if (written == 0) {
        std::fprintf(stderr, "%s wrote no seeds\n", argv[0]);
        return 1;
    }
    return 0;
}

std::vector<std::span<const std::uint8_t>> PackItems(std::span<const std::uint8_t> pack) {
    std::vector<std::span<const std::uint8_t>> items;
    if (pack.size() < 4) return items;
    const std::uint32_t count = ReadLe32(pack, 0);
    // Stops at the count or at the first entry whose size word would end past the pack. Entry i
    // ends at 12 + 8 * i, so in a 132-byte pack, entry 15 ends exactly at 132 and is still read.
    for (std::size_t i = 0; i < count && 12 + 8 * i <= pack.size(); ++i) {
        const std::uint64_t offset = ReadLe32(pack, 4 + 8 * i);
        const std::uint64_t size = ReadLe32(pack, 8 + 8 * i);
        // The sum is done in 64 bits so it cannot wrap. An entry reaching past the pack is
        // dropped, not clipped.
        if (offset + size <= pack.size()) items.push_back(pack.subspan(offset, size));
    }
    return items;
}

}  // namespace vane::fuzz
