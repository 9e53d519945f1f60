// Resource packs made in a few lines from their documented layout.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/ui/text_fixtures.h"

namespace vane::testing {

// A pack of the items in order: count, table of offsets and sizes, items.
inline std::vector<std::uint8_t> WritePack(const std::vector<std::vector<std::uint8_t>>& items) {
    std::vector<std::uint8_t> pack(4 + 8 * items.size());
    Put32(pack, 0, static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        Put32(pack, 4 + 8 * i, static_cast<std::uint32_t>(pack.size()));
        Put32(pack, 8 + 8 * i, static_cast<std::uint32_t>(items[i].size()));
        pack.insert(pack.end(), items[i].begin(), items[i].end());
    }
    return pack;
}

}  // namespace vane::testing
