/*
 * Tests for parsing bitmap font tables, the built-in and phonetic tables, and loading a table
 * through the context. Fixture fonts go through MakeFontTable and then ParseFontTable, which fills
 * a FontRecords array and a count. The tests check the record fields, the proportional entries,
 * and that every damaged table is refused with the count left untouched. LoadFontTable takes item
 * kFontTableItem from the context's pack file, or else falls back to the built-in table.
 * ReleaseFontTable and SelectFontFace then act on the painter state it set up.
 */
#include "ui/font_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/core/test_device.h"
#include "tests/ui/pack_fixtures.h"
#include "tests/ui/text_fixtures.h"
#include "ui/phonetic_map.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::MakeFontTable;
using testing::MakeProportionalBlock;
using testing::PropGlyph;
using testing::Put32;
using testing::TableFont;

// A sound table of each layout: fixed cells, composed Korean, proportional.
std::vector<TableFont> SoundFonts() {
    // Fields run id, width byte, pixel size, flags, first code, end code (exclusive), block: a
    // fixed font of four codes at 18 bytes each, a composed font, a proportional font of three
    // codes, and a font flagged as having no glyphs and no block.
    return {
        {4, 12, 12, 0, 0x2460, 0x2464, std::vector<std::uint8_t>(4 * 18, 0xFF)},
        {1, 12, 12, 0, 0xAC00, 0xD7A4, std::vector<std::uint8_t>(11016, 0)},
        {3, 12, 12, font_flag::kProportional, 0x0410, 0x0413,
         MakeProportionalBlock(
             {{3, 2, 4, {0xFF, 0xF0}}, {0, 0, 0, {}}, {2, 0, 16, {0xFF, 0xFF, 0xFF, 0xFF}}})},
        {5, 12, 12, font_flag::kNoGlyphs, 0x0041, 0x005B, {}},
    };
}

TEST(FontTableParse, ReadsEveryLayoutOfASoundTable) {
    const std::vector<std::uint8_t> table = MakeFontTable(SoundFonts());
    FontRecords fonts{};
    std::uint8_t count = 0;
    ASSERT_TRUE(ParseFontTable(table, fonts, count));
    // The tables built here put block offsets at 4 + 8 × count + 4 × index, so blocks begin at 4 +
    // 12 × count: at 52 for these four fonts.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(fonts[0].glyphs.size(), 4u * 18);  // up to the next block
    EXPECT_EQ(fonts[1].first, 0xAC00);
    EXPECT_EQ(fonts[1].end, 0xD7A4);
    // The entries hold 9 items for three codes, three per code.
    EXPECT_EQ(fonts[2].entries.size(), 9u);
    EXPECT_EQ(ProportionalEntry(fonts[2], 0x0410).width, 3);
    EXPECT_EQ(ProportionalEntry(fonts[2], 0x0411).width, 0);
    EXPECT_EQ(ProportionalEntry(fonts[2], 0x0412).rows, 16);
    EXPECT_FALSE(fonts[3].HasGlyphs());
    EXPECT_EQ(fonts[4].id, 0);  // the cleared record behind the last
    EXPECT_EQ(fonts[4].pixelSize, 0);
}

// 0x83 with bit seven cleared is 3.
TEST(FontTableParse, ProportionalIdLosesBitSeven) {
    std::vector<TableFont> fonts = SoundFonts();
    fonts[2].id = 0x83;
    FontRecords parsed{};
    std::uint8_t count = 0;
    ASSERT_TRUE(ParseFontTable(MakeFontTable(fonts), parsed, count));
    EXPECT_EQ(parsed[2].id, 3);
}

// Each case damages either the font list before MakeFontTable or the finished bytes after it; the
// hook it does not use is null.
struct Damage {
    const char* what;
    std::function<void(std::vector<TableFont>&)> fonts;
    std::function<void(std::vector<std::uint8_t>&)> bytes;
};

TEST(FontTableParse, RejectsATableThatAddressesOutsideItself) {
    const std::vector<Damage> cases = {
        {"count above the record array", nullptr,
         [](auto& t) {
             // The table is padded to hold 25 records and their offsets plus 64 bytes, so only the
             // count itself can be refused.
             t[0] = 25;
             t.resize(4 + 12 * 25 + 64, 0);
         }},
        {"count of 20", nullptr,
         [](auto& t) {
             // A count of 20 is refused as well, even with room behind it.
             t[0] = 20;
             t.resize(4 + 12 * 20 + 64, 0);
         }},
        {"records cut short", nullptr, [](auto& t) { t.resize(40); }},
        {"shorter than the header", nullptr, [](auto& t) { t.resize(3); }},
        {"block offset past the end", nullptr,
         [](auto& t) { Put32(t, 4 + 8 * 4 + 4 * 0, static_cast<std::uint32_t>(t.size())); }},
        {"fixed range larger than its block", [](auto& f) { f[0].end = 0x2470; }, nullptr},
        {"range ending before it starts",
         [](auto& f) {
             f[3].first = 0x5B;
             f[3].end = 0x41;
         },
         nullptr},
        {"composed block cut short", [](auto& f) { f[1].block.resize(11015); }, nullptr},
        {"composed range beyond 11172 codes", [](auto& f) { f[1].end = 0xD7A5; }, nullptr},
        {"composed font of 14 pixels", [](auto& f) { f[1].pixelSize = 14; }, nullptr},
        {"proportional entries past the end", [](auto& f) { f[2].end = 0x0500; }, nullptr},
        {"proportional glyph past the end",
         [](auto& f) {
             // With width 15 this glyph reaches past its proportional block.
             f[2].block = MakeProportionalBlock({{15, 0, 0, {0xFF}}, {0, 0, 0, {}}, {0, 0, 0, {}}});
         },
         nullptr},
        {"fixed font of 0 pixels", [](auto& f) { f[0].pixelSize = 0; }, nullptr},
    };
    // Each case starts from a fresh copy of SoundFonts, so no damage carries over to the next
    // case.
    for (const Damage& d : cases) {
        std::vector<TableFont> fonts = SoundFonts();
        if (d.fonts) d.fonts(fonts);
        std::vector<std::uint8_t> table = MakeFontTable(fonts);
        if (d.bytes) d.bytes(table);
        FontRecords parsed{};
        // A sentinel: a refused table must leave the caller's count as it was.
        std::uint8_t count = 7;
        EXPECT_FALSE(ParseFontTable(table, parsed, count)) << d.what;
        EXPECT_EQ(count, 7) << d.what;
    }
}

TEST(FontTableParse, EmptyTableAndFontsWithoutGlyphsNeedNoBlocks) {
    FontRecords parsed{};
    std::uint8_t count = 1;
    // Four zero bytes give a count of 0 and still parse successfully.
    EXPECT_TRUE(ParseFontTable(std::vector<std::uint8_t>{0, 0, 0, 0}, parsed, count));
    EXPECT_EQ(count, 0);
    std::vector<std::uint8_t> table =
        MakeFontTable({{6, 12, 12, font_flag::kNoGlyphs, 0x41, 0x5B, {}}});
    Put32(table, 12, 0xFFFFFFFF);  // the offset of a font without glyphs is not read
    EXPECT_TRUE(ParseFontTable(table, parsed, count));
}

// The built-in table: 33172 bytes, six fonts, the blocks at
// their offsets from 76.
TEST(BuiltInFontTable, HoldsTheDesignedFonts) {
    const std::span<const std::uint8_t> table = BuiltInFontTable();
    ASSERT_EQ(table.size(), 33172u);
    FontRecords fonts{};
    std::uint8_t count = 0;
    ASSERT_TRUE(ParseFontTable(table, fonts, count));
    ASSERT_EQ(count, 6);
    struct Expected {
        int id, widthByte, pixelSize, flags, first, end;
        std::size_t glyphsAt;
    };
    // glyphsAt is an offset from the table start; the two id-2 fonts have the one-code range
    // 0xFFFF..0xFFFF and share an offset. Each proportional font's glyphs begin 66 × 3 = 198 bytes
    // into its block, past three entries for each of its 66 codes.
    const Expected expected[] = {
        {1, 12, 12, 0, 0xAC00, 0xD7A4, 76},
        {1, 16, 16, 0, 0xAC00, 0xD7A4, 76 + 11016},
        {2, 12, 12, 0, 0xFFFF, 0xFFFF, 76 + 31344},
        {2, 16, 16, 0, 0xFFFF, 0xFFFF, 76 + 31344},
        {3, 12, 12, 0x80, 0x0410, 0x0452, 76 + 31344 + 66 * 3},
        {3, 14, 16, 0x80, 0x0410, 0x0452, 76 + 31975 + 66 * 3},
    };
    for (int i = 0; i < 6; ++i) {
        const BitmapFont& f = fonts[i];
        const Expected& e = expected[i];
        EXPECT_EQ(f.id, e.id) << i;
        EXPECT_EQ(f.widthByte, e.widthByte) << i;
        EXPECT_EQ(f.pixelSize, e.pixelSize) << i;
        EXPECT_EQ(f.flags, e.flags) << i;
        EXPECT_EQ(f.first, e.first) << i;
        EXPECT_EQ(f.end, e.end) << i;
        // The glyph spans point into the table itself rather than into a copy.
        EXPECT_EQ(static_cast<std::size_t>(f.glyphs.data() - table.data()), e.glyphsAt) << i;
    }
    // end is exclusive: 0xD7A3 is inside, and 0xD7A4 − 0xAC00 = 11172 codes.
    EXPECT_TRUE(fonts[0].Contains(0xD7A3));
    EXPECT_TRUE(fonts[4].Contains(0x0451));
    EXPECT_EQ(fonts[0].end - fonts[0].first, 11172);
    EXPECT_EQ(fonts[4].end - fonts[4].first, 66);
}

TEST(BuiltInFontTable, EveryCyrillicLetterHasAGlyphInsideItsCell) {
    FontRecords fonts{};
    std::uint8_t count = 0;
    ASSERT_TRUE(ParseFontTable(BuiltInFontTable(), fonts, count));
    // Fonts 4 and 5 are the two proportional fonts, flag 0x80.
    for (int i : {4, 5}) {
        for (char32_t c = 0x0410; c < 0x0452; ++c) {
            const ProportionalGlyph g = ProportionalEntry(fonts[i], c);
            EXPECT_GT(g.width, 0) << i << " " << static_cast<int>(c);
            // A glyph's rows, counted from its row offset, must fit within the font's pixel size.
            EXPECT_LE(g.rowOffset + g.rows, fonts[i].pixelSize) << static_cast<int>(c);
        }
    }
}

TEST(PhoneticFont, HasAGlyphForEveryMappedCodeAndNoneForTheRest) {
    FontRecords fonts{};
    std::uint8_t count = 0;
    ASSERT_TRUE(ParseFontTable(PhoneticFontTable(), fonts, count));
    ASSERT_EQ(count, 1);
    const BitmapFont& font = fonts[0];
    EXPECT_EQ(font.id, 0x7F);
    EXPECT_EQ(font.first, kPhoneticFirst);
    EXPECT_EQ(font.end, kPhoneticEnd);
    std::array<bool, 256> mapped{};
    // Codes are indexed into 256 slots, so every mapped code is taken to be below 256.
    for (const PhoneticSymbol& s : kPhoneticSymbols) mapped[s.code] = true;
    for (int code = kPhoneticFirst; code < kPhoneticEnd; ++code) {
        const ProportionalGlyph g = ProportionalEntry(font, static_cast<char32_t>(code));
        // A width above zero must go with exactly the codes some phonetic symbol maps to.
        EXPECT_EQ(g.width > 0, mapped[code]) << code;
        if (g.width > 0) {
            EXPECT_LE(g.rowOffset + g.rows, 16) << code;
        }
    }
    for (std::uint8_t delimiter : {kPhoneticOpen, kPhoneticClose}) {
        const ProportionalGlyph g = ProportionalEntry(font, delimiter);
        EXPECT_EQ(g.width, 4);
        EXPECT_EQ(g.rows, 16);
    }
}

// A resource pack file whose item 9 is the given table (every other item
// empty), opened as the context's pack file.
void UsePackWithFontTable(testing::TestDevice& device, const std::vector<std::uint8_t>& table) {
    // Only item kFontTableItem holds data; the other 15 items are empty.
    std::vector<std::vector<std::uint8_t>> items(16);
    items[kFontTableItem] = table;
    testing::WriteHostFile(device.DataFolder() / "qel_res.dat", testing::WritePack(items));
    device.ctx.resourcePackFile =
        device.files.Open(u"\\My Documents\\qel_res.dat", OpenMode::ReadExisting);
    ASSERT_TRUE(device.ctx.resourcePackFile);
}

TEST(LoadFontTable, TakesASoundTableFromThePackFile) {
    testing::TestDevice device;
    const std::vector<std::uint8_t> table = MakeFontTable(SoundFonts());
    UsePackWithFontTable(device, table);
    ASSERT_TRUE(LoadFontTable(device.ctx));
    const TextPainter& painter = device.ctx.textPainter;
    // A flag of 1 means the table was copied into an owned buffer.
    EXPECT_EQ(device.ctx.fontTableAllocated, 1);
    EXPECT_EQ(painter.fontCount, 4);
    EXPECT_TRUE(
        std::equal(painter.fontTable.begin(), painter.fontTable.end(), table.begin(), table.end()));
    // 52 = 4 + 12 × 4: the records point into the copied buffer, not into the test's vector.
    EXPECT_EQ(painter.fonts[0].glyphs.data(), painter.fontTableBuffer.data() + 52);

    // Release drops both the buffer and the view of it, zeroes the count and leaves no current
    // font.
    ReleaseFontTable(device.ctx);
    EXPECT_EQ(device.ctx.fontTableAllocated, 0);
    EXPECT_TRUE(painter.fontTable.empty());
    EXPECT_TRUE(painter.fontTableBuffer.empty());
    EXPECT_EQ(painter.fontCount, 0);
    EXPECT_EQ(CurrentFont(painter), nullptr);
}

TEST(LoadFontTable, ADamagedPackTableGivesWayToTheBuiltInOne) {
    std::vector<TableFont> fonts = SoundFonts();
    fonts[0].end = 0x2470;  // a range larger than its block
    // Two damaged tables: a range larger than its block, and a bare header claiming 25 fonts.
    for (const std::vector<std::uint8_t>& damaged :
         {MakeFontTable(fonts), std::vector<std::uint8_t>{25, 0, 0, 0}}) {
        testing::TestDevice device;
        UsePackWithFontTable(device, damaged);
        ASSERT_TRUE(LoadFontTable(device.ctx));
        const TextPainter& painter = device.ctx.textPainter;
        // On a refused table nothing stays allocated, and the painter reads the built-in table
        // where it lies.
        EXPECT_EQ(device.ctx.fontTableAllocated, 0);
        EXPECT_EQ(painter.fontTable.data(), BuiltInFontTable().data());
        EXPECT_EQ(painter.fontCount, 6);
    }
}

TEST(LoadFontTable, WithoutAPackFileTheBuiltInTableIsUsedInPlace) {
    testing::TestDevice device;
    ASSERT_TRUE(LoadFontTable(device.ctx));
    const TextPainter& painter = device.ctx.textPainter;
    EXPECT_EQ(device.ctx.fontTableAllocated, 0);
    EXPECT_TRUE(painter.fontTableBuffer.empty());
    EXPECT_EQ(painter.fontTable.data(), BuiltInFontTable().data());
    EXPECT_EQ(painter.fontCount, 6);
}

TEST(LoadFontTable, SelectingAFontLoadsTheTableOnce) {
    testing::TestDevice device;
    UsePackWithFontTable(device, MakeFontTable(SoundFonts()));
    // SelectFontFace takes a font id: id 3 is the third record, index 2, and the table is loaded
    // first.
    SelectFontFace(device.ctx, 3);
    const TextPainter& painter = device.ctx.textPainter;
    ASSERT_NE(CurrentFont(painter), nullptr);
    EXPECT_EQ(painter.currentFont, 2);
    const std::uint8_t* loaded = painter.fontTable.data();
    // Id 4 is at index 0; the table pointer stays the same, so the second selection did not reload
    // the table.
    SelectFontFace(device.ctx, 4);
    EXPECT_EQ(painter.fontTable.data(), loaded);
    EXPECT_EQ(painter.currentFont, 0);
}

}  // namespace
}  // namespace vane
