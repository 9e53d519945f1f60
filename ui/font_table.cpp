/*
 * Parses a bitmap font table into per-font records whose spans point into the table bytes, and
 * loads such a table into the text painter. ParseFontTable reads the font count, and for each font
 * ParseFont reads its descriptor and code range, finds its bitmap block with BlockOf and runs the
 * check for its kind. A font that is proportional, fixed-cell or composed Korean gets its own
 * check. The records are built in a local array and handed over only when every font passes.
 * LoadFontTable releases the old table and records first, then tries the pack's item before the
 * built-in table.
 */
#include "ui/font_table.h"

#include <utility>
#include <vector>

#include "base/little_endian.h"
#include "core/app_context.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

// Rounds a bit count up to whole bytes: 144 bits (12 x 12) give 18 bytes, 9 bits give 2.
std::size_t BytesForBits(std::size_t bits) { return (bits + 7) / 8; }

bool CheckProportional(const BitmapFont& font) {
    for (char32_t code = font.first; code < font.end; ++code) {
        const ProportionalGlyph g = ProportionalEntry(font, code);
        // Width 0 marks a code with no glyph, so it addresses no bytes; an entry past the entry
        // span also reads as width 0.
        if (g.width == 0) continue;
        const std::size_t bytes = BytesForBits(static_cast<std::size_t>(g.width) * g.rows);
        // The offset is tested first so that the subtraction cannot wrap.
        if (g.offset > font.glyphs.size() || bytes > font.glyphs.size() - g.offset) return false;
    }
    return true;
}

// Fixed cells: the glyph of the k-th code at byte k x s x s / 8.
bool CheckFixedCells(const BitmapFont& font) {
    const std::size_t codes = font.end - font.first;
    // An empty range needs no glyph bytes at all.
    if (codes == 0) return true;
    const std::size_t s = font.pixelSize;
    if (s == 0) return false;
    // Glyph starts only grow with k, so only the last glyph needs checking: for s = 12 and 3 codes
    // it starts at 2 x 144 / 8 = 36 and needs 18 bytes, so glyphs must hold 54.
    const std::size_t last = (codes - 1) * s * s / 8;
    return last <= font.glyphs.size() && BytesForBits(s * s) <= font.glyphs.size() - last;
}

bool CheckComposed(const BitmapFont& font) {
    // Only sizes 12 and 16 pass; at 12 the block must hold 399 x 18 + 399 x 9 + 27 x 9 = 11016
    // bytes.
    const std::optional<ComposedLayout> layout = ComposedLayoutFor(font.pixelSize);
    return layout && font.end - font.first <= kComposedCodes &&
           layout->BlockSize() <= font.glyphs.size();
}

std::uint32_t BlockOffset(std::span<const std::uint8_t> table, std::size_t n, std::size_t i) {
    // Offsets follow the header, n descriptors and n ranges (8n bytes): for n = 2, font 1's offset
    // is read at 4 + 16 + 4 = 24.
    return ReadLe32(table, kFontTableHeader + 8 * n + 4 * i);
}

// A font's block runs up to the next block that begins after it, or to the
// table's end; nullopt when it begins past the end.
std::optional<std::span<const std::uint8_t>> BlockOf(std::span<const std::uint8_t> table,
                                                     std::size_t n, std::size_t i) {
    const std::span<const std::uint8_t> blocks =
        table.subspan(kFontTableHeader + kFontRecordSize * n);
    const std::uint32_t offset = BlockOffset(table, n, i);
    // An offset equal to the size is kept and yields an empty block.
    if (offset > blocks.size()) return std::nullopt;
    std::size_t end = blocks.size();
    // Finds the nearest start above this offset; fonts flagged kNoGlyphs are passed over, and a
    // font sharing this offset does not end the block. With starts 0, 100 and 40 in 200 bytes, the
    // font at 40 gets bytes 40 to 100.
    for (std::size_t other = 0; other < n; ++other) {
        const std::uint32_t start = BlockOffset(table, n, other);
        const bool hasGlyphs = !(table[kFontTableHeader + 4 * other + 3] & font_flag::kNoGlyphs);
        if (hasGlyphs && start > offset && start < end) end = start;
    }
    return blocks.subspan(offset, end - offset);
}

// Parses font i of an n-font table; false when the font addresses anything
// outside its block.
bool ParseFont(std::span<const std::uint8_t> table, std::size_t n, std::size_t i,
               BitmapFont& font) {
    const std::size_t descriptor = kFontTableHeader + 4 * i;
    font.id = table[descriptor];
    font.widthByte = table[descriptor + 1];
    font.pixelSize = table[descriptor + 2];
    font.flags = table[descriptor + 3];
    // Ranges come after all n descriptors, four bytes each.
    const std::size_t range = kFontTableHeader + 4 * n + 4 * i;
    font.first = ReadLe16(table, range);
    font.end = ReadLe16(table, range + 2);
    // A reversed range is rejected; equal ends give an empty font.
    if (font.first > font.end) return false;
    if (font.IsProportional()) font.id &= 0x7F;
    // A font without glyphs is accepted with empty spans, and no block is looked up for it.
    if (!font.HasGlyphs()) return true;

    const std::optional<std::span<const std::uint8_t>> found = BlockOf(table, n, i);
    if (!found) return false;
    const std::span<const std::uint8_t> block = *found;
    if (font.IsProportional()) {
        // The entries take three bytes per code at the block's start; glyph offsets in them count
        // from the bytes after.
        const std::size_t entryBytes =
            static_cast<std::size_t>(font.end - font.first) * kProportionalEntrySize;
        if (entryBytes > block.size()) return false;
        font.entries = block.first(entryBytes);
        font.glyphs = block.subspan(entryBytes);
        return CheckProportional(font);
    }
    font.glyphs = block;
    // Only a non-proportional font with id 1 takes the composed layout; every other
    // non-proportional font uses fixed cells.
    return font.id == kComposedKoreanId ? CheckComposed(font) : CheckFixedCells(font);
}

}  // namespace

ProportionalGlyph ProportionalEntry(const BitmapFont& font, char32_t code) {
    const std::size_t at = static_cast<std::size_t>(code - font.first) * kProportionalEntrySize;
    // A code outside the range, or an entry past the span, gives the all-zero glyph, which has
    // width 0.
    if (!font.Contains(code) || at + kProportionalEntrySize > font.entries.size()) return {};
    const std::uint8_t b0 = font.entries[at];
    const std::uint8_t b1 = font.entries[at + 1];
    const std::uint8_t b2 = font.entries[at + 2];
    const int rows = b1 & 0x0F;
    // Entry bytes 0x83 0x2A 0x10 give width 8, row offset 3, rows 10 and offset 0x210 = 528.
    return {b0 >> 4, b0 & 0x0F, rows == 0 ? 16 : rows,
            static_cast<std::size_t>((b1 >> 4) << 8 | b2)};
}

bool GlyphBit(std::span<const std::uint8_t> bits, std::size_t index) {
    const std::size_t byte = index / 8;
    // Index 10 reads byte 1 shifted right by 5, its third-highest bit.
    return byte < bits.size() && ((bits[byte] >> (7 - index % 8)) & 1) != 0;
}

bool ParseFontTable(std::span<const std::uint8_t> table, FontRecords& fonts, std::uint8_t& count) {
    if (table.size() < kFontTableHeader) return false;
    const std::size_t n = table[0];
    // The count must not exceed 19, and the table must hold all n records of 12 bytes before any
    // is read.
    if (n > kMaxTableFonts || table.size() < kFontTableHeader + kFontRecordSize * n) return false;
    // Parsing into a local leaves fonts and count untouched on failure, and leaves every record
    // from index n onwards cleared.
    FontRecords parsed{};
    for (std::size_t i = 0; i < n; ++i) {
        if (!ParseFont(table, n, i, parsed[i])) return false;
    }
    fonts = parsed;
    count = static_cast<std::uint8_t>(n);
    return true;
}

bool LoadFontTable(AppContext& ctx) {
    // Clears the records of any previous table before its buffer is replaced, so that no record
    // points into freed bytes.
    ReleaseFontTable(ctx);
    TextPainter& painter = ctx.textPainter;
    FontRecords fonts{};
    std::uint8_t count = 0;
    // Only a pack file's table needs a buffer: the built-in pack's item is
    // the built-in table, which the records can point at where it lies. The
    // buffer's bytes stay where they are when the vector moves, so the
    // records may point into it.
    painter.fontTableBuffer = LoadPackFileItem(ctx, kFontTableItem);
    // An empty item, or a pack table that fails a check, falls back to the built-in table.
    if (!painter.fontTableBuffer.empty() && ParseFontTable(painter.fontTableBuffer, fonts, count)) {
        painter.fontTable = painter.fontTableBuffer;
        ctx.fontTableAllocated = 1;
    } else {
        // The rejected buffer is dropped; should the built-in table fail too, the painter stays as
        // cleared by the release above.
        painter.fontTableBuffer = {};
        if (!ParseFontTable(BuiltInFontTable(), fonts, count)) return false;
        painter.fontTable = BuiltInFontTable();
    }
    painter.fonts = fonts;
    painter.fontCount = count;
    // Every successful load resets the painter's pixel size to 12.
    painter.pixelSize = 12;
    return true;
}

void ReleaseFontTable(AppContext& ctx) {
    TextPainter& painter = ctx.textPainter;
    // The painter's font selections are cleared together with the records they index.
    painter.currentFont = kNoFontRecord;
    painter.glyphFont = kNoFontRecord;
    painter.fonts = {};
    painter.fontCount = 0;
    painter.fontTable = {};
    painter.fontTableBuffer = {};
    ctx.fontTableAllocated = 0;
}

}  // namespace vane
