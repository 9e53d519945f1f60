/*
 * Builds a whole package image. The header holds the entry count, three reserved bytes, eight
 * zeros, three magic letters OR'ed with a count, and the total size at offset 56, all padded to 60
 * bytes. The entry table and the data then follow in entry order. Sizes, offsets and the total
 * default to values derived from marks. The plan's optional fields replace them with given values.
 */
#include "tools/qelgen/package.h"

#include <cstdio>
#include <cstdlib>

namespace vane::qelgen {
namespace {

constexpr std::size_t kTotalSizeField = 56;
constexpr std::size_t kHeaderSize = 60;
constexpr std::size_t kNameField = 20;

std::string Numbered(const char* mark, std::size_t i) { return mark + std::to_string(i); }

// Each entry is 28 bytes: size, offset, then the 20-byte name field.
void Entry(ByteWriter& out, const PackageEntryPlan& entry, std::size_t i) {
    if (entry.name.size() > kNameField) {
        std::fprintf(stderr, "qelgen: a package entry name over 20 bytes\n");
        std::abort();
    }
    out.Mark(Numbered("entry", i));
    if (entry.size)
        out.U32(*entry.size);
    else
        out.Distance32(Numbered("data", i), Numbered("data_end", i));
    if (entry.offset)
        out.U32(*entry.offset);
    else
        out.Offset32(Numbered("data", i), OffsetFrom::File);
    out.Ascii(entry.name);
    // Shorter names are padded to 20 bytes with zeros; a 20-byte name gets none.
    out.Zeros(kNameField - entry.name.size());
}

}  // namespace

Image BuildPackage(const PackagePlan& plan) {
    // The count defaults to the number of entries, and the magic count defaults to whatever count
    // is used.
    const std::uint8_t count = plan.count.value_or(static_cast<std::uint8_t>(plan.entries.size()));
    const std::uint8_t magicCount = plan.magicCount.value_or(count);
    ByteWriter out;
    out.Mark("count");
    out.U8(count);
    out.Mark("reserved");
    for (const std::uint8_t byte : plan.reserved) out.U8(byte);
    // 1 + 3 + 8 bytes put the magic at offset 12.
    out.Zeros(8);
    out.Mark("magic");
    // Each letter is OR'ed with magicCount; a count of 0 leaves the letters unchanged.
    for (const char letter : {'M', 'o', 'R'}) out.U8(static_cast<std::uint8_t>(letter | magicCount));
    out.PadTo(kTotalSizeField);
    out.Mark("total_size");
    if (plan.totalSize)
        out.U32(*plan.totalSize);
    else
        out.Distance32("count", "end");
    out.PadTo(kHeaderSize);

    out.Mark("table");
    for (std::size_t i = 0; i < plan.entries.size(); ++i) Entry(out, plan.entries[i], i);
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        out.Mark(Numbered("data", i));
        out.Raw(plan.entries[i].data);
        out.Mark(Numbered("data_end", i));
    }
    out.Mark("end");
    return out.Finish();
}

}  // namespace vane::qelgen
