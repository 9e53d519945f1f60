// Renders the program's built-in bitmap fonts from installed fonts:
//   fonttable.bin  the font table of every resource pack (item 9)
//   font_data.cpp  that table and the phonetic font as program data
// Usage: vane_fonttable_gen OUTPUT_FOLDER
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/fonttable/blocks.h"
#include "tools/fonttable/font_source.h"
#include "ui/font_table.h"
#include "ui/phonetic_map.h"

namespace vane::fonttable {
namespace {

// One font's record. TableHeader writes it into three parallel columns of 4-byte entries: id,
// widthByte, pixelSize and flags together; then first and end; then offset. The offset is counted
// from the start of the glyph blocks, which begin after the header and all records.
struct FontDescription {
    std::uint8_t id;
    std::uint8_t widthByte;
    std::uint8_t pixelSize;
    std::uint8_t flags;
    std::uint16_t first;
    std::uint16_t end;  // exclusive
    std::uint32_t offset;
};

// The built-in table: composed Korean syllables U+AC00-U+D7A3, an empty
// font, and proportional Cyrillic U+0410-U+0451, each at 12 and 16 pixels.
constexpr FontDescription kTableFonts[] = {
    {1, 12, 12, 0, 0xAC00, 0xD7A4, 0},
    {1, 16, 16, 0, 0xAC00, 0xD7A4, 11016},
    {2, 12, 12, 0, 0xFFFF, 0xFFFF, 31344},
    {2, 16, 16, 0, 0xFFFF, 0xFFFF, 31344},
    {3, 12, 12, font_flag::kProportional, 0x0410, 0x0452, 31344},
    {3, 14, 16, font_flag::kProportional, 0x0410, 0x0452, 31975},
};
// The whole table's size. The glyph blocks get whatever is left after the header and records, and
// the last font with a distinct offset may grow up to that end.
constexpr std::size_t kTableSize = 33172;
// Fills the three header bytes after the font count.
constexpr std::uint8_t kUnreadFill = 0xCD;

// The phonetic table's only record. Its glyph block starts at offset 0 and covers kPhoneticFirst
// up to, but not including, kPhoneticEnd.
constexpr FontDescription kPhoneticFont = {0xFF,           16,           16, font_flag::kProportional,
                                    kPhoneticFirst, kPhoneticEnd, 0};
constexpr int kPhoneticCell = 16;
constexpr int kBracketWidth = 4;

// Little-endian: low byte first. For example, 0xAC00 is stored as 00 AC.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Little-endian over four bytes. For example, 31344 (0x7A70) is stored as 70 7A 00 00.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The table's records for the fonts, followed by blocksSize zero bytes.
std::vector<std::uint8_t> TableHeader(const FontDescription* fonts, std::size_t n,
                                      std::size_t blocksSize) {
    // The blocks area starts right after this header. PlaceBlock adds the same sum to each font's
    // offset.
    const std::size_t header = kFontTableHeader + kFontRecordSize * n;
    std::vector<std::uint8_t> out(header + blocksSize, 0);
    out[0] = static_cast<std::uint8_t>(n);
    out[1] = out[2] = out[3] = kUnreadFill;
    for (std::size_t i = 0; i < n; ++i) {
        const FontDescription& f = fonts[i];
        // This is the first column. The range column starts 4n bytes later and the offset column
        // 8n bytes later. With six fonts, font 1's groups sit at kFontTableHeader+4, +28 and +52.
        const std::size_t d = kFontTableHeader + 4 * i;
        out[d] = f.id;
        out[d + 1] = f.widthByte;
        out[d + 2] = f.pixelSize;
        out[d + 3] = f.flags;
        Put16(out, kFontTableHeader + 4 * n + 4 * i, f.first);
        Put16(out, kFontTableHeader + 4 * n + 4 * i + 2, f.end);
        Put32(out, kFontTableHeader + 8 * n + 4 * i, f.offset);
    }
    return out;
}

// Copies block into the blocks area at offset. It refuses when the block exceeds room, which is
// the distance to the next block. Bytes after a shorter block stay zero from TableHeader.
bool PlaceBlock(std::vector<std::uint8_t>& table, std::size_t n, std::uint32_t offset,
                const std::vector<std::uint8_t>& block, std::size_t room) {
    if (block.size() > room) return false;
    std::copy(block.begin(), block.end(),
              table.begin() +
                  static_cast<std::ptrdiff_t>(kFontTableHeader + kFontRecordSize * n + offset));
    return true;
}

// A half-open range [first, end). It is empty when first equals end, as for the empty font's
// 0xFFFF, 0xFFFF.
std::vector<char32_t> Range(char32_t first, char32_t end) {
    std::vector<char32_t> chars;
    for (char32_t c = first; c < end; ++c) chars.push_back(c);
    return chars;
}

// Returns false so callers can write "return Fail(...)" or end a chain with "|| Fail(...)".
bool Fail(const std::string& message) {
    std::fprintf(stderr, "vane_fonttable_gen: %s\n", message.c_str());
    return false;
}

// Both fonts are opened before the table is built, so a missing font fails before any rendering.
bool BuildFontTable(const FontLibrary& library, std::vector<std::uint8_t>& table) {
    const auto korean = FontSource::Open(library, {"NanumGothic", "NanumMyeongjo"});
    if (!korean) return Fail("no Nanum font (install fonts-nanum)");
    const auto cyrillic = FontSource::Open(library, {"DejaVu Sans"});
    if (!cyrillic) return Fail("no DejaVu Sans (install fonts-dejavu-core)");

    constexpr std::size_t n = std::size(kTableFonts);
    table = TableHeader(kTableFonts, n, kTableSize - kFontTableHeader - kFontRecordSize * n);
    // The size of the blocks area. It bounds the last block, because no later offset exists.
    const std::size_t blocksEnd = table.size() - kFontTableHeader - kFontRecordSize * n;
    for (std::size_t i = 0; i < n; ++i) {
        const FontDescription& f = kTableFonts[i];
        // A font's room runs to the next record's offset only if that offset is strictly larger.
        // Otherwise it runs to blocksEnd. For example, the 12-px Korean font gets 11016 bytes and
        // the 12-px Cyrillic font gets 31975 - 31344 = 631 bytes.
        const std::uint32_t next = i + 1 < n && kTableFonts[i + 1].offset > f.offset
                                       ? kTableFonts[i + 1].offset
                                       : static_cast<std::uint32_t>(blocksEnd);
        std::optional<std::vector<std::uint8_t>> block;
        std::string error;
        // Korean is recognised by its id, not by its flags.
        if (f.id == kComposedKoreanId) {
            block = ComposedKoreanBlock(library, *korean, f.pixelSize, error);
        } else if (f.flags & font_flag::kProportional) {
            // All 66 code points U+0410 through U+0451 must be present in the face, otherwise
            // generation stops.
            for (char32_t c : Range(f.first, f.end)) {
                if (!cyrillic->Has(c)) return Fail("DejaVu Sans lacks a Cyrillic letter");
            }
            int ppem = 0;
            // The room is passed as the byte budget. ppem receives the size actually rendered,
            // which is printed below.
            block = FittedProportionalBlock(*cyrillic, Range(f.first, f.end), {}, f.pixelSize,
                                            next - f.offset, ppem);
            if (block)
                std::printf("Cyrillic %d px: rendered at %d px, %zu of %u bytes\n", f.pixelSize,
                            ppem, block->size(), next - f.offset);
            else
                error = "Cyrillic does not fit its block";
        } else {
            // Both empty records share offset 31344 with the first Cyrillic font, because they
            // occupy no bytes.
            continue;  // the empty font has no glyphs
        }
        // error was filled in by ComposedKoreanBlock, or set just above for Cyrillic.
        if (!block) return Fail(error);
        if (!PlaceBlock(table, n, f.offset, *block, next - f.offset))
            return Fail("a block outgrows the room the table gives it");
    }
    return true;
}

// The delimiters: a 4 x 16 bracket, opening or closing.
CellGlyph Bracket(bool opening) {
    // Drawn, not taken from the font. The opening bracket has its stem in column 1 over rows 1 to
    // 14, with arms in columns 2 and 3 on rows 1 and 14. The closing bracket mirrors it: stem in
    // column 2, arms in columns 0 and 1.
    CellGlyph g{MonoImage(kBracketWidth, kPhoneticCell), 0};
    const int stem = opening ? 1 : kBracketWidth - 2;
    for (int r = 1; r < kPhoneticCell - 1; ++r) g.ink.Set(stem, r);
    for (int c = 1; c < kBracketWidth - 1; ++c) {
        const int x = opening ? c + 1 : c - 1;
        g.ink.Set(x, 1);
        g.ink.Set(x, kPhoneticCell - 2);
    }
    return g;
}

bool BuildPhoneticFont(const FontLibrary& library, std::vector<std::uint8_t>& table) {
    const auto doulos = FontSource::Open(library, {"Doulos SIL"});
    if (!doulos) return Fail("no Doulos SIL (install fonts-sil-doulos)");
    const std::size_t codes = kPhoneticEnd - kPhoneticFirst;
    // Indexed by code minus kPhoneticFirst. A code with no symbol keeps 0 here and has no preset.
    std::vector<char32_t> chars(codes, 0);
    std::vector<std::optional<CellGlyph>> presets(codes);
    for (const PhoneticSymbol& s : kPhoneticSymbols) {
        const std::size_t i = s.code - kPhoneticFirst;
        if (s.code == kPhoneticOpen || s.code == kPhoneticClose)
            presets[i] = Bracket(s.code == kPhoneticOpen);
        else if (doulos->Has(s.symbol))
            chars[i] = s.symbol;
        else
            return Fail("Doulos SIL lacks a phonetic symbol");
    }
    int ppem = 0;
    // 0xFFFF acts as the byte budget, since this block has no neighbour to stop it.
    const auto block =
        FittedProportionalBlock(*doulos, chars, presets, kPhoneticCell, 0xFFFF, ppem);
    if (!block) return Fail("the phonetic symbols do not fit their cell");
    std::printf("Phonetic font: rendered at %d px, %zu bytes\n", ppem, block->size());
    // The blocks area is sized to the block itself, so the PlaceBlock room check below always
    // passes.
    table = TableHeader(&kPhoneticFont, 1, block->size());
    return PlaceBlock(table, 1, 0, *block, block->size());
}

bool WriteBinary(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Checking good() after close also catches a failed open or a failed flush, and reports it
    // through Fail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out.good() || Fail("cannot write " + path);
}

// Writes 16 bytes per line as " 0xAB,". A trailing comma is legal in a C++ initializer. hex holds
// the 7 characters plus the terminator.
void WriteArray(std::ofstream& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    out << "constexpr std::uint8_t " << name << "[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) out << "\n   ";
        char hex[8];
        std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[i]);
        out << hex;
    }
    out << "\n};\n";
}

// The generated file keeps both arrays in an unnamed namespace and exposes them only as spans
// through the two functions.
bool WriteSource(const std::string& path, const std::vector<std::uint8_t>& table,
                 const std::vector<std::uint8_t>& phonetic) {
    std::ofstream out(path, std::ios::trunc);
    out << "// Generated by vane_fonttable_gen from the installed fonts.\n"
           "#include \"ui/font_table.h\"\n\nnamespace vane {\nnamespace {\n\n";
    WriteArray(out, "kBuiltInTable", table);
    out << "\n";
    WriteArray(out, "kPhoneticTable", phonetic);
    out << "\n}  // namespace\n\n"
           "std::span<const std::uint8_t> BuiltInFontTable() { return kBuiltInTable; }\n"
           "std::span<const std::uint8_t> PhoneticFontTable() { return kPhoneticTable; }\n\n"
           "}  // namespace vane\n";
    out.close();
    return out.good() || Fail("cannot write " + path);
}

bool Run(const std::string& folder) {
    const FontLibrary library;
    if (!library.Ready()) return Fail("FreeType or fontconfig does not start");
    std::vector<std::uint8_t> table;
    std::vector<std::uint8_t> phonetic;
    // Short-circuit order means nothing is written unless both tables were built. If writing
    // font_data.cpp fails, fonttable.bin has already been written.
    return BuildFontTable(library, table) && BuildPhoneticFont(library, phonetic) &&
           WriteBinary(folder + "/fonttable.bin", table) &&
           WriteSource(folder + "/font_data.cpp", table, phonetic);
}

}  // namespace
}  // namespace vane::fonttable

int main(int argc, char** argv) {
    // Exit code 2 for wrong usage, 1 for any failure during generation.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vane_fonttable_gen OUTPUT_FOLDER\n");
        return 2;
    }
    return vane::fonttable::Run(argv[1]) ? 0 : 1;
}
