// Package files (.qep): several files in one. A 60-byte header, a table of
// 28-byte entries (data size, data offset, 20-byte name), and the entries'
// data anywhere in the file. The reader takes the open file only, so that
// tools and fuzz targets use it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

class File;

constexpr std::size_t kPackageHeaderBytes = 60;
constexpr std::size_t kPackageEntryBytes = 28;
constexpr std::size_t kPackageNameBytes = 20;

// What the reader makes of the whole package.
enum class PackageVerdict : std::uint8_t {
    Accepted,
    Unreadable,    // the header cannot be read
    BadHeader,     // a header field fails its test
    SizeMismatch,  // the header's total size is not the file's size
    ShortTable,    // the entry table does not lie within the file
    BadEntry,      // some entry has a bad name or data outside the file
};

enum class EntryVerdict : std::uint8_t {
    Ok,
    BadName,          // not a name the courseware folder may hold
    DataOutsideFile,  // offset + size reaches past the file's end
    DataOverlaps,     // its data shares bytes with an entry's before it in the file
};

struct PackageEntry {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::string name;  // the bytes before the first NUL, at most 20
    EntryVerdict verdict = EntryVerdict::Ok;
};

struct Package {
    PackageVerdict verdict = PackageVerdict::Unreadable;
    std::uint8_t entryCount = 0;
    std::uint32_t totalSize = 0;
    // The entries read so far: all of them unless the table is short.
    std::vector<PackageEntry> entries;

    bool Accepted() const { return verdict == PackageVerdict::Accepted; }
};

// Reads and checks the header and every entry; nothing is trusted. Header:
// entry count n non-zero, bytes 1 and 2 non-zero, byte 3 zero, bytes 12-14
// 'M', 'o', 'R' each OR'ed with n, a non-zero total size at 56 equal to the
// file's size. The table must lie within that size, and so must every
// entry's data (counted in 64 bits); no two entries' data may overlap;
// every name must be safe.
Package ReadPackage(File& file);

// A name that may become a file in the courseware folder: 1-20 bytes of
// printable ASCII, none of \ / : * ? " < > |, not "." or "..", no trailing
// dot or space, not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// alone or before a dot, in any letter case), and not one of the program's
// own files ("qel.cfg", "qelkj.dat", "qel_res.dat", "qel_rec.wav", in any
// letter case).
bool IsSafePackageName(std::string_view name);

// The entry of the main courseware: the first whose name ends in ".qel" in
// any letter case, with at least one character before the dot.
std::optional<std::size_t> MainCoursewareEntry(const Package& package);

// A safe name as the device spells it.
std::u16string PackageNameText(std::string_view name);

}  // namespace vane
