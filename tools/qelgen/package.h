// Package files (.qep): a 60-byte header, a table of 28-byte entries (data
// size, data offset, 20-byte name) and the entries' data, here laid out after
// the table in entry order. The hostile options write what a damaged or
// crafted package holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct PackageEntryPlan {
    // The name's bytes as stored: a shorter name is followed by NULs, one of
    // 20 bytes fills the field without a NUL; any byte may be given.
    std::string name;
    Bytes data;
    // Hostile: a size or offset other than that of the data written.
    std::optional<std::uint32_t> size;
    std::optional<std::uint32_t> offset;
};

struct PackagePlan {
    std::vector<PackageEntryPlan> entries;
    // Header bytes 1-3: two non-zero bytes and a zero.
    std::array<std::uint8_t, 3> reserved = {0x01, 0x01, 0x00};
    // Hostile: a count other than the table's, a count other than byte 0
    // OR'ed into the magic, a total size other than the file's.
    std::optional<std::uint8_t> count;
    std::optional<std::uint8_t> magicCount;
    std::optional<std::uint32_t> totalSize;
};

// The whole file. Marks: "count", "reserved", "magic", "total_size",
// "table", "entryN" (its size; offset at +4, name at +8), "dataN",
// "data_endN" and "end".
Image BuildPackage(const PackagePlan& plan);

}  // namespace vane::qelgen
