/*
 * Reads a package's 60-byte header and its entry table from an open file and judges each part in
 * turn: the header's own fields, its total size against the file's size, whether the table fits,
 * and, for each entry, whether its name may become a file and whether its data lies inside the
 * file without sharing bytes with another entry's. The package is Accepted only when every entry
 * passes. Names are checked as bytes and widened to UTF-16 so they can be compared with device
 * names and the program's own file names.
 */
#include "course/package_file.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "base/text_convert.h"
#include "course/course_paths.h"
#include "platform/files.h"

namespace vane {
namespace {

constexpr std::size_t kTotalSizeAt = 56;
constexpr std::size_t kMagicAt = 12;
// Each letter is OR'ed with the entry count before it is compared: with 3 entries, 'M' (0x4D) must
// appear as 0x4F.
constexpr std::array<std::uint8_t, 3> kMagicLetters = {'M', 'o', 'R'};
constexpr std::string_view kForbiddenNameBytes = "\\/:*?\"<>|";
constexpr std::array<std::u16string_view, 4> kDeviceNames = {u"CON", u"PRN", u"AUX", u"NUL"};
constexpr std::array<std::u16string_view, 2> kNumberedDeviceNames = {u"COM", u"LPT"};
// The program keeps its own files beside the courseware when the courseware
// folder is the data folder: settings, index, skin and the voice recording.
constexpr std::array<std::u16string_view, 4> kDataFileNames = {u"qel.cfg", u"qelkj.dat", u"qel_res.dat",
                                                                u"qel_rec.wav"};

bool CheckPackageHeader(const std::array<std::uint8_t, kPackageHeaderBytes>& header) {
    const std::uint8_t count = header[0];
    if (count == 0 || header[1] == 0 || header[2] == 0 || header[3] != 0) return false;
    for (std::size_t i = 0; i < kMagicLetters.size(); ++i) {
        if (header[kMagicAt + i] != (kMagicLetters[i] | count)) return false;
    }
    return ReadLe32(header.data() + kTotalSizeAt) != 0;
}

bool IsDeviceName(std::string_view name) {
    // The base is the part before the first dot, or the whole name when it has none: "com3.txt"
    // gives "com3".
    const std::u16string base = PackageNameText(name.substr(0, name.find('.')));
    for (const std::u16string_view device : kDeviceNames) {
        if (EqualIgnoringAsciiCase(base, device)) return true;
    }
    // Only a four-character base ending in 1 to 9 can be a numbered device, so "LPT0" and "COM10"
    // are not device names.
    if (base.size() != 4 || base[3] < u'1' || base[3] > u'9') return false;
    for (const std::u16string_view device : kNumberedDeviceNames) {
        if (EqualIgnoringAsciiCase(base.substr(0, 3), device)) return true;
    }
    return false;
}

bool IsDataFileName(std::string_view name) {
    // The whole name is compared, extension included, so "QEL.CFG" matches and "qel.cfg.bak" does
    // not.
    const std::u16string text = PackageNameText(name);
    return std::any_of(kDataFileNames.begin(), kDataFileNames.end(),
                       [&](std::u16string_view data) { return EqualIgnoringAsciiCase(text, data); });
}

// Marks each entry whose data shares a byte with an earlier one's in file
// order: every byte of the package is written once at most.
void MarkOverlappingData(std::vector<PackageEntry>& entries) {
    // Only entries still Ok with data take part: an entry of size 0 has no bytes to share.
    std::vector<PackageEntry*> byOffset;
    for (PackageEntry& entry : entries) {
        if (entry.verdict == EntryVerdict::Ok && entry.size > 0) byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const PackageEntry* a, const PackageEntry* b) { return a->offset < b->offset; });
    // reached is one past the furthest byte claimed so far. With data at 100 (size 50) and then at
    // 120 (size 10), 120 < 150 marks the second, and reached stays 150.
    std::uint64_t reached = 0;
    for (PackageEntry* entry : byOffset) {
        if (entry->offset < reached) entry->verdict = EntryVerdict::DataOverlaps;
        reached = std::max(reached, std::uint64_t{entry->offset} + entry->size);
    }
}

PackageEntry ParseEntry(const std::array<std::uint8_t, kPackageEntryBytes>& bytes,
                        std::uint64_t fileSize) {
    PackageEntry entry;
    entry.size = ReadLe32(bytes.data());
    entry.offset = ReadLe32(bytes.data() + 4);
    const auto* name = reinterpret_cast<const char*>(bytes.data() + 8);
    // Without a NUL in the 20 name bytes, all 20 become the name.
    entry.name.assign(name, std::find(name, name + kPackageNameBytes, '\0'));
    // The name is tested first, so an entry with both faults shows BadName.
    if (!IsSafePackageName(entry.name)) {
        entry.verdict = EntryVerdict::BadName;
    } else if (std::uint64_t{entry.offset} + entry.size > fileSize) {
        entry.verdict = EntryVerdict::DataOutsideFile;
    }
    return entry;
}

}  // namespace

Package ReadPackage(File& file) {
    Package package;
    std::array<std::uint8_t, kPackageHeaderBytes> header{};
    if (!ReadAt(&file, 0, header.data(), header.size())) return package;
    package.entryCount = header[0];
    package.totalSize = ReadLe32(header.data() + kTotalSizeAt);
    if (!CheckPackageHeader(header)) {
        package.verdict = PackageVerdict::BadHeader;
        return package;
    }
    const std::optional<std::uint64_t> fileSize = file.Size();
    if (!fileSize || *fileSize != package.totalSize) {
        package.verdict = PackageVerdict::SizeMismatch;
        return package;
    }
    package.verdict = PackageVerdict::ShortTable;
    // ShortTable is set first so that every early return below reports it. With the most entries,
    // 255, the table needs 60 + 28 * 255 = 7200 bytes.
    if (kPackageHeaderBytes + kPackageEntryBytes * std::uint64_t{package.entryCount} > *fileSize)
        return package;
    std::array<std::uint8_t, kPackageEntryBytes> bytes{};
    for (std::size_t i = 0; i < package.entryCount; ++i) {
        // A short read stops the loop, leaving the entries read so far.
        if (ReadBytes(&file, bytes.data(), bytes.size()) != bytes.size()) return package;
        package.entries.push_back(ParseEntry(bytes, *fileSize));
    }
    // Overlaps can only be judged once every entry is parsed.
    MarkOverlappingData(package.entries);
    const bool allOk = std::all_of(package.entries.begin(), package.entries.end(),
                                   [](const PackageEntry& e) { return e.verdict == EntryVerdict::Ok; });
    package.verdict = allOk ? PackageVerdict::Accepted : PackageVerdict::BadEntry;
    return package;
}

bool IsSafePackageName(std::string_view name) {
    if (name.empty() || name.size() > kPackageNameBytes) return false;
    for (const char c : name) {
        // The byte is compared as unsigned so that bytes above 0x7E are rejected and not read as
        // negative.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || kForbiddenNameBytes.find(c) != std::string_view::npos)
            return false;
    }
    // "." and ".." end in a dot too.
    return name.back() != '.' && name.back() != ' ' && !IsDeviceName(name) && !IsDataFileName(name);
}

std::optional<std::size_t> MainCoursewareEntry(const Package& package) {
    for (std::size_t i = 0; i < package.entries.size(); ++i) {
        // The first match wins; the entry's verdict is not consulted here.
        if (CourseFileKind(PackageNameText(package.entries[i].name)) == kCoursewarePath) return i;
    }
    return std::nullopt;
}

std::u16string PackageNameText(std::string_view name) {
    std::u16string text;
    text.reserve(name.size());
    // Each byte is zero-extended, so 0xE9 becomes U+00E9.
    for (const char c : name) text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
}

}  // namespace vane
