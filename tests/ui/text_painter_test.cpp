/*
 * Tests the text painter, which draws text through bitmap-font records where a record covers the
 * characters and through system-font output elsewhere, against real pixels and recorded text
 * calls. Load builds a font table from TableFont records and parses it into painter_.fonts; Use
 * then picks a record and its pixel size, so Load has to come first. Drawing goes through dc_ onto
 * a white 600 by 40 surface, so FindInk's bounding box shows where glyphs landed. Setting
 * ops.textOut to RecordText keeps each system-font run as a call whose x and text can be matched
 * against MeasureText. Other tests cover pixel and rectangle transforms, phonetic transcriptions
 * and their line breaking, and font selection by id.
 */
#include "ui/text_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "tests/core/test_device.h"
#include "tests/ui/text_fixtures.h"
#include "ui/phonetic_map.h"

namespace vane {
namespace {

using testing::BarGlyph;
using testing::Calls;
using testing::FindInk;
using testing::Ink;
using testing::kWhite;
using testing::MakeFontTable;
using testing::MakeProportionalBlock;
using testing::PropGlyph;
using testing::RandomBytes;
using testing::RecordText;
using testing::TableFont;
using testing::TextCall;


// Fonts of blank glyphs except one bar glyph (the marker), so that the bar
// shows where the text drawn before it ended.
constexpr char16_t kComposedMarker = 0xAC00;
// Each marker is the first code of its font's range in MarkerFonts, which is where that font keeps
// its bar glyph.
constexpr char16_t kProportionalMarker = 0x0410;
constexpr char16_t kFixedMarker = 0x2460;

std::vector<TableFont> MarkerFonts() {
    // Composed layout, read off the first test's offsets: 399 full glyphs of 18 bytes (7182
    // bytes), then 399 upper halves of 9 bytes (up to 10773), then 27 finals of 9 bytes, 11016 in
    // all. Only full glyph 0, U+AC00, is the 12-row bar.
    std::vector<std::uint8_t> composed(11016, 0);
    const std::vector<std::uint8_t> bar12 = BarGlyph(12, 12);
    std::copy(bar12.begin(), bar12.end(), composed.begin());
    std::vector<PropGlyph> cyrillic;
    // One proportional glyph per code from U+0410 up to U+0452, 0x42 of them. Glyph 0 is a
    // one-column bar; the rest are blank with widths k % 8, so k 8, 16 and so on get width 0 and
    // no bytes.
    for (int k = 0; k < 0x42; ++k) {
        const int width = k == 0 ? 1 : k % 8;
        cyrillic.push_back(
            {width, 0, 12,
             k == 0 ? BarGlyph(1, 12) : std::vector<std::uint8_t>((width * 12 + 7) / 8, 0)});
    }
    // Sixteen fixed 12 by 12 glyphs of 18 bytes (144 bits) each, for U+2460 to U+246F, with the
    // bar in glyph 0.
    std::vector<std::uint8_t> fixed(16 * 18, 0);
    std::copy(bar12.begin(), bar12.end(), fixed.begin());
    // Records with ids 1, 3 and 4, so records 0, 1 and 2 are the composed, proportional and fixed
    // fonts, in the order of the markers array in the measuring test.
    return {
        {1, 12, 12, 0, 0xAC00, 0xD7A4, composed},
        {3, 12, 12, font_flag::kProportional, 0x0410, 0x0452, MakeProportionalBlock(cyrillic)},
        {4, 12, 12, 0, 0x2460, 0x2470, fixed},
    };
}

// Each test owns a painter drawing through dc_ onto surface_. engine_ is shared across the suite,
// while font_ is opened again for every test.
class TextPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine_ = gfx::FontEngine::Create(); }
    static void TearDownTestSuite() { engine_.reset(); }

    // Every test starts from a white surface, with the system font as both drawing and measuring
    // font, and with no recorded text calls left from an earlier test.
    void SetUp() override {
        ASSERT_TRUE(engine_);
        font_ = engine_->OpenFont(u"宋体", 12);
        ASSERT_TRUE(font_);
        gfx::FillRect(surface_, surface_.Bounds(), 0xFFFFFF);
        painter_.drawDc = &dc_;
        painter_.drawFont = font_.get();
        painter_.measureFont = font_.get();
        Calls().clear();
    }

    // ParseFontTable must succeed before Use or any drawing call reads painter_.fonts and
    // fontCount.
    void Load(const std::vector<TableFont>& fonts) {
        table_ = MakeFontTable(fonts);
        ASSERT_TRUE(ParseFontTable(table_, painter_.fonts, painter_.fontCount));
        painter_.fontTable = table_;
    }

    // Asks for the record's own pixel size, which the neighbour test shows keeps currentFont on
    // that record.
    void Use(std::uint8_t record) {
        painter_.currentFont = record;
        SetFontPixelSize(painter_, painter_.fonts[record].pixelSize);
    }

    void Clear() { gfx::FillRect(surface_, surface_.Bounds(), 0xFFFFFF); }
    // Bounding box and count of non-white pixels. right is one past the last inked column, as the
    // proportional test shows with a pixel at 14 and right 15.
    Ink Drawn() const { return FindInk(surface_, kWhite); }
    // Width of the text in the system font alone: the reference for text that no bitmap record
    // covers.
    int Width(std::u16string_view text) { return SystemTextWidth(text, font_.get()); }

    static inline std::unique_ptr<gfx::FontEngine> engine_;
    std::unique_ptr<gfx::SystemFont> font_;
    gfx::Surface surface_{600, 40};
    gfx::DeviceContext dc_{&surface_};
    TextPainter painter_;
    std::vector<std::uint8_t> table_;
};

// Every glyph of a random block differs, so the pixels show which glyphs
// were drawn where.
TEST_F(TextPainterTest, ComposedSyllablesDrawTheirFullOrUpperAndFinalGlyphs) {
    // One bitmap slice: its byte offset in the block, its row count, and how many rows below the
    // cell top it is drawn.
    struct Part {
        std::size_t offset;
        int rows;
        int top;
    };
    struct Case {
        int size;
        char16_t code;
        std::vector<Part> parts;
    };
    // Offsets follow from s = code - 0xAC00. When s % 28 is 0, full glyph s / 28 is drawn;
    // otherwise upper glyph s / 28 and final s % 28 - 1. For U+D7A3, s is 11171, giving upper 398
    // and final 26. At 16 px, full glyphs are 32 bytes, uppers 18 bytes (9 rows) and finals 14
    // bytes (7 rows).
    const std::vector<Case> cases = {
        {12, 0xAC00, {{0, 12, 0}}},                                      // full glyph 0
        {12, 0xAC01, {{7182, 6, 0}, {10773, 6, 6}}},                     // upper 0, final 0
        {12, 0xD7A3, {{7182 + 398 * 9, 6, 0}, {10773 + 26 * 9, 6, 6}}},  // upper 398, final 26
        {12, 0xAC00 + 5 * 28, {{5 * 18, 12, 0}}},                        // full glyph 5
        {16, 0xAC00, {{0, 16, 0}}},
        {16, 0xAC01, {{12768, 9, 0}, {19950, 7, 9}}},
        {16, 0xD7A3, {{12768 + 398 * 18, 9, 0}, {19950 + 26 * 14, 7, 9}}},
    };
    const std::vector<std::uint8_t> block12 = RandomBytes(11016, 12);
    const std::vector<std::uint8_t> block16 = RandomBytes(20328, 16);
    // Records 0 and 1 share id 1 at 12 and 16 pixels, each with a random block of exactly the
    // composed size for its pixel size.
    Load({{1, 12, 12, 0, 0xAC00, 0xD7A4, block12}, {1, 16, 16, 0, 0xAC00, 0xD7A4, block16}});
    for (const Case& c : cases) {
        const std::uint8_t record = c.size == 12 ? 0 : 1;
        const std::vector<std::uint8_t>& block = c.size == 12 ? block12 : block16;
        Clear();
        // One syllable advances by the cell width, 12 or 16, with its cell's top-left at (3, 2).
        EXPECT_EQ(DrawBitmapRun(painter_, painter_.fonts[record], 3, 2, std::u16string(1, c.code)),
                  c.size);
        gfx::Surface expected(surface_.width, surface_.height);
        gfx::FillRect(expected, expected.Bounds(), 0xFFFFFF);
        for (const Part& p : c.parts) {
            for (int r = 0; r < p.rows; ++r) {
                for (int col = 0; col < c.size; ++col) {
                    // Bits run row after row with no padding to a byte, most significant bit
                    // first. In a 12-pixel cell, row 1 column 0 is bit 12: mask 0x08 of byte 1.
                    const std::size_t bit = static_cast<std::size_t>(r) * c.size + col;
                    // Set bits become black pixels (value 0) on the white expected surface, so any
                    // stray or missing pixel fails the comparison.
                    if ((block[p.offset + bit / 8] >> (7 - bit % 8)) & 1)
                        expected.pixels[static_cast<std::size_t>(2 + p.top + r) * expected.width +
                                        3 + col] = 0;
                }
            }
        }
        EXPECT_EQ(surface_.pixels, expected.pixels)
            << c.size << " px U+" << std::hex << int(c.code);
    }
}

TEST_F(TextPainterTest, ProportionalGlyphsSitAtTheirRowOffsetAndACodeWithoutGlyphAddsNothing) {
    // А is 3 wide, 2 rows down and 4 rows tall with all 12 bits set; Б has no bitmap; В is one
    // pixel 5 rows down. The measured advances below are 4, 0 and 3.
    Load({{3, 12, 12, font_flag::kProportional, 0x0410, 0x0413,
           MakeProportionalBlock({{3, 2, 4, {0xFF, 0xF0}}, {0, 0, 0, {}}, {2, 5, 1, {0x80}}})}});
    Use(0);
    // A code whose glyph has zero width measures 0 and inks nothing.
    EXPECT_EQ(MeasureText(painter_, u"Б"), 0);
    EXPECT_EQ(DrawProportionalGlyph(painter_, painter_.fonts[0], 10, 4, 0x0411), 0);
    EXPECT_EQ(Drawn().count, 0);

    EXPECT_EQ(MeasureText(painter_, u"АБВ"), 4 + 0 + 3);
    DrawTextRuns(painter_, 10, 4, 100, 12, u"АБВ", 256, true);
    const Ink ink = Drawn();
    EXPECT_EQ(ink.count, 3 * 4 + 1);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 4 + 2);
    EXPECT_EQ(surface_.At(14, 4 + 5), 0u);  // В: one pixel, 4 columns on, 5 rows down
    EXPECT_EQ(ink.right, 15);
}

TEST_F(TextPainterTest, MeasuringAgreesWithWhereDrawingGoesOn) {
    Load(MarkerFonts());
    painter_.ops.textOut = RecordText;
    // Latin, Chinese, Hangul, Cyrillic, control characters and circled digits, so each record
    // meets characters both inside and outside its range; the empty text checks a zero width.
    const std::u16string texts[] = {
        u"Hello, world",
        u"你好world",
        u"한국어 텍스트",
        u"Привет, мир",
        u"tab\there\x01\x1f",
        u"mix 나다 Да 汉字 ②③ end",
        u"다",
        u"",
    };
    // The check at Drawn().left relies on nothing being inked before the bar: record glyphs apart
    // from the bar are blank, and system-font runs go to RecordText.
    const char16_t markers[] = {kComposedMarker, kProportionalMarker, kFixedMarker};
    for (std::uint8_t record = 0; record < 3; ++record) {
        Use(record);
        for (const std::u16string& text : texts) {
            Clear();
            Calls().clear();
            const int width = MeasureText(painter_, text);
            DrawTextRuns(painter_, 5, 0, 600, 20, text + markers[record], 256, true);
            EXPECT_EQ(Drawn().left, 5 + width) << int(record) << " " << text.size();
            // Each system-font run is drawn where the text before it ends.
            std::size_t from = 0;
            for (const TextCall& call : Calls()) {
                // Searching on from the previous match requires the recorded runs to come in text
                // order and not to overlap.
                const std::size_t at = text.find(call.text, from);
                ASSERT_NE(at, std::u16string::npos);
                EXPECT_EQ(call.x, 5 + MeasureText(painter_, text.substr(0, at)));
                // With format 256 passed in, every recorded run is expected to carry kNoClip.
                EXPECT_EQ(call.format, gfx::text_format::kNoClip);
                from = at + call.text.size();
            }
        }
    }
}

// A widened space is measured and drawn as an ideographic space in every
// piece of its text that holds it; the same characters elsewhere keep
// their space.
TEST_F(TextPainterTest, AWidenedSpaceIsMeasuredAndDrawnAsAnIdeographicSpace) {
    painter_.ops.textOut = RecordText;
    const std::u16string text = u"Tom ( ) to";
    const std::u16string copy = text;
    const std::u16string_view view = text;
    // The painter holds the address of the space at index 5. Only a character at that address is
    // widened, so copy, with equal characters elsewhere, keeps its plain space.
    painter_.widenedSpaces = {text.data() + 5};
    // The checks below can only tell the two apart if U+3000 is wider than a space in this font.
    ASSERT_GT(Width(u"\u3000"), Width(u" "));
    std::uint8_t hint = 0;
    EXPECT_EQ(TextWidth(text, painter_, &hint), Width(u"Tom (\u3000) to"));
    // A view into text at index 4 still holds the widened address, so its second character counts
    // as U+3000.
    EXPECT_EQ(TextWidth(view.substr(4, 2), painter_, &hint), Width(u"(\u3000"));
    EXPECT_EQ(TextWidth(view.substr(0, 5), painter_, &hint), Width(u"Tom ("));
    EXPECT_EQ(TextWidth(view.substr(6), painter_, &hint), Width(u") to"));
    EXPECT_EQ(TextWidth(copy, painter_, &hint), Width(copy));
    // view.substr(2) lies inside text, so its recorded run shows U+3000; copy is recorded
    // unchanged, and text itself is left unmodified.
    DrawTextRuns(painter_, 0, 0, 600, 20, view.substr(2), 0, false);
    DrawTextRuns(painter_, 0, 0, 600, 20, copy, 0, false);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].text, u"m (\u3000) to");
    EXPECT_EQ(Calls()[1].text, copy);
    EXPECT_EQ(text, copy);
}

TEST_F(TextPainterTest, TextOutsideTheFontGoesWholeToTheTextOutput) {
    Load(MarkerFonts());
    Use(0);
    painter_.ops.textOut = RecordText;
    // Record 0 covers only Hangul syllables, so the whole text goes out in one call at the given
    // x, with format 292 passed through as is.
    DrawTextRuns(painter_, 7, 3, 100, 20, u"plain 汉字", 292, true);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].text, u"plain 汉字");
    EXPECT_EQ(Calls()[0].x, 7);
    EXPECT_EQ(Calls()[0].format, 292u);
    EXPECT_EQ(MeasureText(painter_, u"plain 汉字"), Width(u"plain 汉字"));
    std::uint8_t hint = 0;
    TextWidth(u"plain 汉字", painter_, &hint);
    // A text with no character in the record's range leaves the hint at 0.
    EXPECT_EQ(hint, 0);
}

TEST_F(TextPainterTest, AlternatingScriptsMakeAsManyRunsAsCharacters) {
    Load(MarkerFonts());
    Use(0);
    painter_.ops.textOut = RecordText;
    std::u16string text;
    // 255 characters alternating a and 다: 128 Latin runs and 127 bitmap runs of 12 pixels each.
    for (int i = 0; i < 255; ++i) text += i % 2 == 0 ? u'a' : u'다';
    const int a = Width(u"a");
    EXPECT_EQ(SplitRuns(painter_, text), 255);
    EXPECT_EQ(MeasureText(painter_, text), 128 * a + 127 * 12);
    DrawTextRuns(painter_, 0, 0, 600, 20, text, 256, true);
    // Only the 128 Latin runs reach the text output; run i follows i pairs, at x i * (a + 12).
    ASSERT_EQ(Calls().size(), 128u);
    for (std::size_t i = 0; i < Calls().size(); ++i)
        EXPECT_EQ(Calls()[i].x, static_cast<int>(i) * (a + 12)) << i;

    // A longer text is cut at 255 characters, never wrapped round.
    const std::u16string longer = text + std::u16string(45, u'a');
    // The 45 characters past 255 add neither runs nor width.
    EXPECT_EQ(SplitRuns(painter_, longer), 255);
    EXPECT_EQ(MeasureText(painter_, longer), 128 * a + 127 * 12);
}

TEST_F(TextPainterTest, RunHintTellsWhetherATextNeedsTheBitmapFont) {
    Load(MarkerFonts());
    Use(0);
    std::uint8_t hint = 0;
    // From hint 0, a text without bitmap characters is measured by the system font alone and the
    // hint stays 0; one with them is measured run by run and sets hint 2.
    EXPECT_EQ(TextWidth(u"abc", painter_, &hint), Width(u"abc"));
    EXPECT_EQ(hint, 0);
    EXPECT_EQ(TextWidth(u"a다", painter_, &hint), Width(u"a") + 12);
    EXPECT_EQ(hint, 2);
    // A text of one bitmap-font run keeps being measured with the bitmap font.
    hint = 0;
    // 다다다 measures 3 * 12 = 36, both from hint 0 and again from hint 2.
    EXPECT_EQ(TextWidth(u"다다다", painter_, &hint), 36);
    EXPECT_EQ(hint, 2);
    EXPECT_EQ(TextWidth(u"다다다", painter_, &hint), 36);

    // Hint 1 measures the whole text by the system font and stays 1; a null hint pointer measures
    // the same way.
    hint = 1;
    EXPECT_EQ(TextWidth(u"a다", painter_, &hint), Width(u"a다"));
    EXPECT_EQ(hint, 1);
    EXPECT_EQ(TextWidth(u"a다", painter_, nullptr), Width(u"a다"));

    // In system-font-only mode the bitmap record is ignored, and a hint of 2 is reset to 0.
    painter_.fontMode = kSystemFontOnly;
    hint = 2;
    EXPECT_EQ(TextWidth(u"a다", painter_, &hint), Width(u"a다"));
    EXPECT_EQ(hint, 0);
}

TEST_F(TextPainterTest, LineFeedFlagLeavesOutALastControlCharacter) {
    Load(MarkerFonts());
    Use(0);
    painter_.ops.textOut = RecordText;
    painter_.lineFeed = true;
    // With lineFeed set, a trailing line feed is left out: 다\n makes one run, and abc\n is drawn
    // as abc.
    MeasureText(painter_, u"다\n");
    EXPECT_EQ(painter_.runCount, 1);
    DrawTextRuns(painter_, 0, 0, 100, 20, u"abc\n", 256, false);
    painter_.lineFeed = false;
    MeasureText(painter_, u"다\n");
    EXPECT_EQ(painter_.runCount, 2);
    // Without lineFeed the line feed stays: 다\n makes two runs, and abc\n goes out whole.
    DrawTextRuns(painter_, 0, 0, 100, 20, u"abc\n", 256, false);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].text, u"abc");
    EXPECT_EQ(Calls()[1].text, u"abc\n");
}

TEST_F(TextPainterTest, AlignedRunsMoveOnlyRightwards) {
    // Four fixed glyphs with every bit set, so ①② inks a solid block 24 wide and 12 high.
    Load({{4, 12, 12, 0, 0x2460, 0x2464, std::vector<std::uint8_t>(4 * 18, 0xFF)}});
    Use(0);
    struct Case {
        unsigned format;
        int w;
        int left;
        int top;
    };
    // With w 40, format 256 leaves the 24-pixel run at x 10, 257 puts it at 10 + (40 - 24) / 2 =
    // 18, and 258 at 10 + 40 - 24 = 26. With w 20 the run is wider than the box. 292 moves it down
    // to 2 + (30 - 12) / 2 = 11.
    const Case cases[] = {
        {256, 40, 10, 2},
        {257, 40, 18, 2},
        {258, 40, 26, 2},
        {257, 20, 10, 2},
        {258, 20, 10, 2},  // wider than the box: stays at x
        {292, 40, 10, 2 + (30 - 12) / 2},
    };
    for (const Case& c : cases) {
        Clear();
        DrawTextRuns(painter_, 10, 2, c.w, 30, u"①②", c.format, true);
        const Ink ink = Drawn();
        EXPECT_EQ(ink.left, c.left) << c.format << " " << c.w;
        EXPECT_EQ(ink.right, c.left + 24) << c.format;
        EXPECT_EQ(ink.top, c.top) << c.format;
    }
}

TEST_F(TextPainterTest, PixelSizeMovesOnlyToANeighbourOfTheSameIdInsideTheTable) {
    const std::vector<std::uint8_t> cell16(32, 0);
    const std::vector<std::uint8_t> cell12(18, 0);
    Load({
        {4, 16, 16, 0, 0x2460, 0x2461, cell16},  // 0: 16 px with nothing before it
        {5, 12, 12, 0, 0x2460, 0x2461, cell12},  // 1 and 2: one id at both sizes
        {5, 16, 16, 0, 0x2460, 0x2461, cell16},
        {7, 12, 12, font_flag::kNoGlyphs, 0x2460, 0x2461, {}},
        {6, 12, 12, 0, 0x2460, 0x2461, cell12},  // 4: id 6 at 12 px, the last record
    });
    struct Case {
        std::uint8_t from;
        std::uint8_t size;
        std::uint8_t to;
    };
    // Record 0 has no 12-pixel neighbour before it and record 4 has none after it, so both stay.
    // Records 1 and 2 share id 5 and swap into each other, and asking for a record's own size
    // keeps it. pixelSize takes the requested size even when the record stays.
    const Case cases[] = {{0, 12, 0}, {4, 16, 4}, {1, 16, 2}, {2, 12, 1}, {2, 16, 2}, {1, 12, 1}};
    for (const Case& c : cases) {
        painter_.currentFont = c.from;
        SetFontPixelSize(painter_, c.size);
        EXPECT_EQ(painter_.currentFont, c.to) << int(c.from) << " to " << int(c.size);
        EXPECT_EQ(painter_.pixelSize, c.size);
        EXPECT_EQ(GlyphFont(painter_), &painter_.fonts[c.to]);
    }
    // Record 3 carries kNoGlyphs, so there is no glyph font and no text splits into bitmap runs.
    painter_.currentFont = 3;
    SetFontPixelSize(painter_, 12);
    EXPECT_EQ(GlyphFont(painter_), nullptr);
    EXPECT_EQ(SplitRuns(painter_, u"①"), 0);
}

TEST_F(TextPainterTest, BuiltInCyrillicMovesToItsFourteenPixelWidthAt16) {
    // The built-in table, whose records 4 and 5 are the 12- and 16-pixel neighbours of one id.
    ASSERT_TRUE(ParseFontTable(BuiltInFontTable(), painter_.fonts, painter_.fontCount));
    Use(4);
    SetFontPixelSize(painter_, 16);
    EXPECT_EQ(painter_.currentFont, 5);
    EXPECT_EQ(CurrentFont(painter_)->widthByte, 14);
    SetFontPixelSize(painter_, 12);
    EXPECT_EQ(painter_.currentFont, 4);
}

TEST_F(TextPainterTest, GlyphPixelsPassThePixelTransformAndStayOnTheSurface) {
    painter_.screenWidth = 100;
    // This transform maps (x, y) to (screenWidth - y, x): the pixel for column 0, row 0 at (10, 5)
    // lands at (100 - 5, 10) = (95, 10).
    painter_.ops.outputPixel = [](const TextPainter& p, int& x, int& y) {
        const int column = x;
        x = p.screenWidth - y;
        y = column;
    };
    // textColour stays 0x0000FF for the rest of the test, including after outputPixel is reset.
    painter_.ops.textColour = 0x0000FF;
    const std::vector<std::uint8_t> bits = {0b10000000};  // one pixel, column 0 row 0
    DrawGlyphBits(bits, 2, 3, 10, 5, painter_);
    EXPECT_EQ(surface_.At(95, 10), gfx::PixelFromColour(0x0000FF));
    EXPECT_EQ(Drawn().count, 1);

    painter_.ops.outputPixel = KeepPoint;
    Clear();
    const std::vector<std::uint8_t> solid(32, 0xFF);
    // A 16 by 16 solid glyph at (-8, -8) and another at (592, 32) each keep only the 8 by 8
    // quarter inside the 600 by 40 surface; the rest is dropped.
    DrawGlyphBits(solid, 16, 0, -8, -8, painter_);  // rows 0: 16
    DrawGlyphBits(solid, 16, 0, 592, 32, painter_);
    const Ink ink = Drawn();
    EXPECT_EQ(ink.count, 2 * 8 * 8);
    EXPECT_EQ(surface_.At(0, 0), gfx::PixelFromColour(0x0000FF));
    EXPECT_EQ(surface_.At(599, 39), gfx::PixelFromColour(0x0000FF));
}

TEST_F(TextPainterTest, HorizontalLineUsesThePenAndThePixelTransform) {
    dc_.penColour = 0x00FF00;
    // Row 7, columns 3 up to 9: ink spans x 3 to 8 on row 7 in dc_'s pen colour, and the end
    // column is not drawn.
    DrawHorizontalLine(painter_, 7, 3, 9);
    Ink ink = Drawn();
    EXPECT_EQ(ink.left, 3);
    EXPECT_EQ(ink.right, 9);
    EXPECT_EQ(ink.top, 7);
    EXPECT_EQ(ink.bottom, 8);
    EXPECT_EQ(surface_.At(3, 7), gfx::PixelFromColour(0x00FF00));

    Clear();
    // Each line pixel passes through outputPixel, so with x and y swapped the same call inks
    // column 7, rows 3 to 8.
    painter_.ops.outputPixel = [](const TextPainter&, int& x, int& y) { std::swap(x, y); };
    DrawHorizontalLine(painter_, 7, 3, 9);
    ink = Drawn();
    EXPECT_EQ(ink.left, 7);
    EXPECT_EQ(ink.right, 8);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.bottom, 9);
}

TEST(DisplayTransform, TransformRectGivesTheTurnedRectanglesTopLeft) {
    // A standalone painter: only the screen size, transformMode and outputPoint matter here.
    TextPainter painter;
    painter.screenWidth = 176;
    painter.screenHeight = 220;
    struct Case {
        std::uint8_t mode;
        PointTransform output;
        int x, y, w, h;
    };
    // Mode 1 gives x = 176 - 20 - 12 = 144 and y = 10, with width and height swapped to 12 by 30.
    // Mode 2 gives x = 20 and y = 220 - 10 - 30 = 180. Mode 0 leaves the rectangle unchanged.
    const Case cases[] = {
        {0, KeepPoint, 10, 20, 30, 12},
        {1,
         [](const TextPainter& p, int& x, int& y) {
             const int column = x;
             x = p.screenWidth - y;
             y = column;
         },
         144, 10, 12, 30},
        {2,
         [](const TextPainter& p, int& x, int& y) {
             const int row = y;
             y = p.screenHeight - x;
             x = row;
         },
         20, 180, 12, 30},
    };
    for (const Case& c : cases) {
        painter.transformMode = c.mode;
        painter.ops.outputPoint = c.output;
        int x = 10;
        int y = 20;
        int w = 30;
        int h = 12;
        TransformRect(painter, x, y, w, h);
        EXPECT_EQ(x, c.x) << int(c.mode);
        EXPECT_EQ(y, c.y) << int(c.mode);
        EXPECT_EQ(w, c.w) << int(c.mode);
        EXPECT_EQ(h, c.h) << int(c.mode);
    }
}

// Rightmost inked column + 1 of a phonetic drawing at x 0.
int PhoneticEnd(TextPainter& painter, gfx::Surface& surface, std::span<const std::uint8_t> bytes,
                unsigned format = 256, int w = 0) {
    // The surface is cleared first, so the returned edge belongs to this drawing alone.
    gfx::FillRect(surface, surface.Bounds(), 0xFFFFFF);
    gfx::DeviceContext dc(&surface);
    DrawPhonetic(painter, dc, 0x0000FF, 0, 0, w, 16, 16, format, bytes);
    return FindInk(surface, kWhite).right;
}

TEST_F(TextPainterTest, PhoneticOfNoBytesDrawsTheTwoDelimitersSideBySide) {
    // No bytes still take 10 pixels: the two delimiters.
    EXPECT_EQ(PhoneticTextWidth(painter_, {}), 10);
    DrawPhonetic(painter_, dc_, 0x0000FF, 20, 4, 100, 16, 20, 256, {});
    const Ink ink = Drawn();
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 30);
    EXPECT_GE(ink.top, 4 + 2);  // glyph tops (20 - 16) / 2 rows into the cell
    // A column with at least 12 coloured rows counts as a stem, and the two delimiters give
    // exactly two. Colour 0x0000FF is expected as pixel value 0xFF0000 here.
    int stems = 0;
    for (int x = ink.left; x < ink.right; ++x) {
        int rows = 0;
        for (int y = 0; y < surface_.height; ++y) rows += surface_.At(x, y) == 0xFF0000;
        stems += rows >= 12;
    }
    EXPECT_EQ(stems, 2);
}

TEST_F(TextPainterTest, PhoneticWidthIsWhatDrawingAdvances) {
    gfx::Surface wide(2000, 20);
    // End of the empty drawing, against which each transcription's extra advance is measured.
    const int emptyEnd = PhoneticEnd(painter_, wide, {});
    const std::vector<std::vector<std::uint8_t>> transcriptions = {
        {96, 115, 116, 82, 58, 110},          // ˈstɜːn
        {64, 44, 110, 66, 116, 70, 64, 110},  // ə,nætʃən
        {48, 115, 32, 200, 116, 95},          // codes without glyph and out of range
        std::vector<std::uint8_t>(300, 105),  // cut at 255
    };
    for (const auto& bytes : transcriptions) {
        const int width = PhoneticTextWidth(painter_, bytes);
        // The advance past the empty drawing equals the measured width less the 10 delimiter
        // pixels. With 258 in a 1990-wide box, every transcription ends at the same column, 1990 -
        // 10 + emptyEnd.
        EXPECT_EQ(PhoneticEnd(painter_, wide, bytes) - emptyEnd, width - 10) << bytes.size();
        EXPECT_EQ(PhoneticEnd(painter_, wide, bytes, 258, 1990), 1990 - 10 + emptyEnd);
    }
    painter_.ops.outputPoint = [](const TextPainter&, int& x, int& y) { std::swap(x, y); };
    EXPECT_EQ(PhoneticEnd(painter_, wide, {}), emptyEnd);  // no display transform
}

// A transcription with symbols, codes without a glyph and a byte outside
// the font, broken at every width from less than a symbol to its whole
// width: the lines share out its bytes in order; each fits the width unless
// it holds a single byte, and holds as much as fits; the whole one stays
// one line exactly when it fits.
// Whether a line may end before bytes[i]: not behind a stress mark (ˈ 96,
// ˌ 44), not before the length mark (ː 58).
bool MayEndPhoneticLineAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
    // Needs 1 <= i < bytes.size(); both callers pass only such i.
    return bytes[i - 1] != 96 && bytes[i - 1] != 44 && bytes[i] != 58;
}

TEST_F(TextPainterTest, PhoneticBreaksIntoFullLinesThatFit) {
    // Stress marks 96 and 44, length mark 58 and byte 200 among ordinary symbols, so forbidden
    // break places and a byte outside the font both occur.
    const std::vector<std::uint8_t> bytes = {96, 115, 116, 82, 58, 110, 48, 200, 64, 44, 110, 66, 109, 119, 70};
    const int whole = PhoneticTextWidth(painter_, bytes);
    // Every width from 1 up to the whole width, so narrow widths force single-byte lines that may
    // overflow.
    for (int width = 1; width <= whole; ++width) {
        SCOPED_TRACE(width);
        const std::vector<PhoneticLine> lines = BreakPhonetic(painter_, bytes, width);
        EXPECT_EQ(lines.size() == 1, width == whole);
        std::size_t next = 0;
        for (const PhoneticLine& line : lines) {
            EXPECT_EQ(line.begin, next);
            EXPECT_LT(line.begin, line.end);
            next = line.end;
            if (line.end - line.begin > 1) {
                // Only lines of two or more bytes must fit; a single byte wider than width still
                // gets a line of its own.
                EXPECT_LE(PhoneticTextWidth(painter_, bytes, line), width);
            }
            if (line.end == bytes.size()) continue;
            // Full: the next place a line may end would not have fitted.
            std::size_t after = line.end + 1;
            while (after < bytes.size() && !MayEndPhoneticLineAt(bytes, after)) ++after;
            EXPECT_GT(PhoneticTextWidth(painter_, bytes, {line.begin, after}), width);
            // A stress mark ends a line, or a length mark starts one, only
            // when the line had nowhere else to end.
            if (!MayEndPhoneticLineAt(bytes, line.end)) {
                for (std::size_t k = line.begin + 1; k < line.end; ++k) EXPECT_FALSE(MayEndPhoneticLineAt(bytes, k)) << k;
            }
        }
        // Taken together, the lines cover every byte exactly once, in order.
        EXPECT_EQ(next, bytes.size());
    }
    // An empty transcription gives one empty line, {0, 0}, rather than no line.
    EXPECT_EQ(BreakPhonetic(painter_, {}, 1), (std::vector<PhoneticLine>{{0, 0}}));
}

TEST(SelectFontFace, PicksByIdFromTheLoadedTable) {
    testing::TestDevice device;
    AppContext& ctx = device.ctx;
    const TextPainter& painter = ctx.textPainter;
    // An unknown id still loads the table, but leaves no current font and fontMode 0.
    SelectFontFace(ctx, 9);  // not in the built-in table
    EXPECT_FALSE(painter.fontTable.empty());
    EXPECT_EQ(CurrentFont(painter), nullptr);
    EXPECT_EQ(painter.fontMode, 0);

    // Id 3 is found at record 4, and the glyph font is that same record.
    SelectFontFace(ctx, 3);
    ASSERT_NE(CurrentFont(painter), nullptr);
    EXPECT_EQ(painter.currentFont, 4);
    EXPECT_EQ(GlyphFont(painter), CurrentFont(painter));

    SelectFontFace(ctx, 2);  // an empty range: every text is the system font's
    ASSERT_NE(GlyphFont(painter), nullptr);
    EXPECT_EQ(SplitRuns(ctx.textPainter, u"\uFFFE\uFFFFabc"), 0);

    // Id 0 switches to system-font-only mode with no current font.
    SelectFontFace(ctx, 0);
    EXPECT_EQ(painter.fontMode, kSystemFontOnly);
    EXPECT_EQ(CurrentFont(painter), nullptr);
}

}  // namespace
}  // namespace vane
