// What every seeder shares: its command line (the folder to fill) and the
// writing of one seed file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vane::fuzz {

// Writes a seed file; false when it could not be written.
using SeedSink = std::function<bool(const std::string& name, std::span<const std::uint8_t> bytes)>;

// The seeder's main: makes the folder named by the only argument and hands
// writeSeeds a sink that writes into it. 0 when every seed was written and
// there was at least one.
int RunSeeder(int argc, char** argv, const std::function<bool(const SeedSink&)>& writeSeeds);

// The items of a resource pack held in memory, in index order; items whose
// entry does not fit the pack are left out.
std::vector<std::span<const std::uint8_t>> PackItems(std::span<const std::uint8_t> pack);

}  // namespace vane::fuzz
