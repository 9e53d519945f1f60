// Bitmap font tables: the fonts that draw what the system font cannot show
// (Korean syllables, Cyrillic letters) and the phonetic font.
//
// Table layout, little-endian, n fonts: n (1 byte), 3 bytes not read; then
// per font a descriptor (id, width byte, pixel size, flags), then per font
// its range (first code, end code, end exclusive, 16 bits each), then per
// font the offset of its bitmap block (32 bits) counted from 4 + 12n, where
// the blocks begin. Glyph bits run most significant bit first, row after row
// without padding; every glyph starts on a byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vane {

struct AppContext;

// Resource pack item holding the font table.
constexpr int kFontTableItem = 9;
// Fonts a table may hold; the parsed records keep one cleared record behind.
constexpr std::size_t kMaxTableFonts = 19;
constexpr std::size_t kFontTableHeader = 4;
constexpr std::size_t kFontRecordSize = 12;  // descriptor, range and offset

namespace font_flag {
constexpr std::uint8_t kNoGlyphs = 0x20;
constexpr std::uint8_t kProportional = 0x80;
}  // namespace font_flag

// A font of the table as parsed. The spans point into the table, which must
// stay loaded while the record is used.
struct BitmapFont {
    std::uint8_t id = 0;  // bit 7 cleared for proportional fonts
    std::uint8_t pixelSize = 0;
    std::uint8_t widthByte = 0;
    std::uint8_t flags = 0;
    std::uint16_t first = 0;  // codes first <= c < end
    std::uint16_t end = 0;
    std::span<const std::uint8_t> glyphs;   // glyph bits, up to the end of the font's block
    std::span<const std::uint8_t> entries;  // proportional fonts: an entry per code

    bool HasGlyphs() const { return !(flags & font_flag::kNoGlyphs); }
    bool IsProportional() const { return (flags & font_flag::kProportional) != 0; }
    bool Contains(char32_t code) const { return code >= first && code < end; }
};

using FontRecords = std::array<BitmapFont, kMaxTableFonts + 1>;

// Composed Korean syllables (font id 1 without kProportional): for the k-th
// code of the range, upper index k / 28 and final index k % 28. Final 0
// draws a full glyph; otherwise the upper glyph at the cell top and the
// final glyph below it.
constexpr std::uint8_t kComposedKoreanId = 1;
constexpr int kUpperGlyphs = 399;
constexpr int kFinalGlyphs = 27;
constexpr int kFinalsPerUpper = kFinalGlyphs + 1;
constexpr int kComposedCodes = kUpperGlyphs * kFinalsPerUpper;  // 11172

struct ComposedLayout {
    int fullBytes = 0;   // s x s bits
    int upperBytes = 0;  // s columns x upperRows
    int finalBytes = 0;  // s columns x finalRows
    int upperRows = 0;   // also where the final glyph begins
    int finalRows = 0;

    std::size_t UpperTable() const { return std::size_t{kUpperGlyphs} * fullBytes; }
    std::size_t FinalTable() const { return UpperTable() + std::size_t{kUpperGlyphs} * upperBytes; }
    std::size_t BlockSize() const { return FinalTable() + std::size_t{kFinalGlyphs} * finalBytes; }
};

// The composed layout of a pixel size; only 12 and 16 have one.
constexpr std::optional<ComposedLayout> ComposedLayoutFor(int pixelSize) {
    if (pixelSize == 12) return ComposedLayout{18, 9, 9, 6, 6};
    if (pixelSize == 16) return ComposedLayout{32, 18, 14, 9, 7};
    return std::nullopt;
}

// Proportional fonts: 3 bytes per code of the range before the glyph bits.
// Byte 0: width (high nibble; 0 = no glyph, no advance) and rows from the
// cell top to the glyph (low nibble); byte 1: bits 8-11 of the glyph's byte
// offset (high nibble) and its rows (low nibble, 0 = 16); byte 2: offset bits
// 0-7.
constexpr std::size_t kProportionalEntrySize = 3;

struct ProportionalGlyph {
    int width = 0;
    int rowOffset = 0;
    int rows = 0;
    std::size_t offset = 0;  // into BitmapFont::glyphs
};

// The entry of a code; no glyph for a code the font does not hold.
ProportionalGlyph ProportionalEntry(const BitmapFont& font, char32_t code);

// Bit index of a glyph's bit stream; bits past the span read as clear.
bool GlyphBit(std::span<const std::uint8_t> bits, std::size_t index);

// Parses a table and checks that every range and glyph a font addresses
// lies inside its block, which runs up to the next block that begins after
// it, or to the table's end. On success fills fonts (the record behind the
// last one cleared) and count; a table that fails any check is rejected
// whole.
bool ParseFontTable(std::span<const std::uint8_t> table, FontRecords& fonts, std::uint8_t& count);

// The tables built into the program.
std::span<const std::uint8_t> BuiltInFontTable();
std::span<const std::uint8_t> PhoneticFontTable();

// Loads the pack's font table into the text painter, or the built-in one
// when the pack's is missing or fails the checks; sets fontTableAllocated
// when the table was read into a buffer of its own. False when no table
// could be had.
bool LoadFontTable(AppContext& ctx);
// Releases the loaded table and every font record parsed from it.
void ReleaseFontTable(AppContext& ctx);

}  // namespace vane
