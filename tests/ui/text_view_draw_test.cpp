#include "ui/text_view_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/ui/draw_fixtures.h"
#include "tests/ui/text_fixtures.h"
#include "ui/draw.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::kPaper;
using testing::MakeImage;
using testing::Painting;

// A view of ten 16-pixel lines from y 30 showing lines 5 to 14, 211 pixels
// wide from x 5 on a screen of 240, and a picture of 40 rows: in three
// reserved lines, 4 pixels of pad above it.
TextLayout PictureView() {
    TextLayout layout;
    layout.left = 5;
    layout.width = 211;
    layout.top = 30;
    layout.height = 162;
    layout.lineHeight = 16;
    layout.firstVisibleLine = 5;
    layout.linesShown = 10;
    return layout;
}

gfx::Colour RowColour(int, int y) { return 0x000040u + 0x010000u * y; }

TEST(DrawViewPicture, PlacesThePictureInItsReservedLinesCutToTheView) {
    Painting p(ProfileId::QvgaPocketPc);  // 240 wide
    struct Case {
        int line;
        int align;
        int imageWidth;
        int result;
        gfx::Rect rect;  // left, top, right, bottom
    };
    const Case cases[] = {
        {1, 1, 100, 0, {}},                     // above the view
        {2, 1, 100, 0, {}},                     // its last line just above
        {3, 1, 100, 1, {60, 30, 160, 42}},      // the last 12 rows from the top
        {4, 1, 100, 2, {60, 30, 160, 58}},      // the last 28 rows
        {7, 1, 100, 3, {60, 66, 160, 106}},     // inside: 4 pixels of pad
        {14, 1, 100, 3, {60, 178, 160, 192}},   // cut at the view's bottom
        {15, 1, 100, 0, {}},                    // below
        {7, 0, 100, 3, {5, 66, 105, 106}},      // left
        {7, 2, 100, 3, {116, 66, 216, 106}},    // right
        {7, 9, 100, 3, {60, 66, 160, 106}},     // any other value centres
        {7, 1, 210, 3, {5, 66, 215, 106}},      // a pixel narrower than the view
        {7, 0, 300, 3, {5, 66, 216, 106}},      // wider than the screen: cut to the view
        {7, 2, 300, 3, {5, 66, 216, 106}},
        {7, 1, 230, 3, {5, 66, 216, 106}},      // wider than the view, not the screen
        {7, 2, 211, 3, {5, 66, 216, 106}},      // as wide as the view
    };
    const TextLayout layout = PictureView();
    for (const Case& c : cases) {
        const ImageHandle image = MakeImage(c.imageWidth, 40, RowColour);
        ViewPictureRect rect{-1, -1, -1, -1};
        EXPECT_EQ(DrawViewPicture(p.dc, layout, image, c.line, 3, c.align, &rect), c.result)
            << c.line << " " << c.align << " " << c.imageWidth;
        if (c.result == 0) continue;
        EXPECT_EQ((gfx::Rect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}), c.rect)
            << c.line << " " << c.align << " " << c.imageWidth;
    }
    EXPECT_EQ(p.InkAll(), gfx::Rect{});  // with a rectangle nothing is drawn
}

TEST(DrawViewPicture, APictureBeginningAboveTheViewShowsItsLowerPartFromTheTop) {
    Painting p(ProfileId::QvgaPocketPc);
    const ImageHandle image = MakeImage(100, 40, RowColour);
    EXPECT_EQ(DrawViewPicture(p.dc, PictureView(), image, 3, 3, 1, nullptr), 1);
    EXPECT_EQ(p.InkAll(), (gfx::Rect{60, 30, 160, 42}));
    for (int y = 30; y < 42; ++y) EXPECT_EQ(p.At(100, y), RowColour(0, y - 30 + 28)) << y;
}

// A picture a whole number of lines high, in exactly its own lines: no pad,
// and nothing of it on the line after them, wherever the view cuts it.
TEST(DrawViewPicture, APictureOfWholeLinesFillsItsReservedLinesAndNoMore) {
    Painting p(ProfileId::QvgaPocketPc);
    const ImageHandle image = MakeImage(100, 48, RowColour);
    struct Case {
        int line;
        int reserved;
        int result;
        int top;
        int bottom;
        int sourceTop;  // the picture's row drawn at top
    };
    const Case cases[] = {
        {7, 3, 3, 62, 110, 0},   // lines 7 to 9, exactly
        {7, 4, 4, 70, 118, 0},   // a spare line: 8 pixels of pad either side
        {4, 3, 2, 30, 62, 16},   // begins a line above the view
        {4, 4, 3, 30, 70, 8},    // its pad and first 8 rows above the view
        {7, 2, 2, 62, 94, 0},    // fewer lines than it needs: cut at their end
        {14, 3, 3, 174, 192, 0}, // cut at the view's bottom
        {3, 2, 0, 0, 0, 0},      // its lines end above the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line << " reserved " << c.reserved);
        p.Clear();
        EXPECT_EQ(DrawViewPicture(p.dc, PictureView(), image, c.line, c.reserved, 1, nullptr), c.result);
        if (c.result == 0) {
            EXPECT_EQ(p.InkAll(), gfx::Rect{});
            continue;
        }
        EXPECT_EQ(p.InkAll(), (gfx::Rect{60, c.top, 160, c.bottom}));
        EXPECT_EQ(p.At(100, c.top), RowColour(0, c.sourceTop));
        EXPECT_EQ(p.At(100, c.bottom - 1), RowColour(0, c.sourceTop + c.bottom - 1 - c.top));
    }
}

TEST(DrawViewPicture, ALayoutWithoutLineHeightPlacesNothing) {
    Painting p(ProfileId::QvgaPocketPc);
    TextLayout layout = PictureView();
    layout.lineHeight = 0;
    const ImageHandle image = MakeImage(100, 40, RowColour);
    EXPECT_EQ(DrawViewPicture(p.dc, layout, image, 7, 3, 1, nullptr), 0);
    EXPECT_EQ(p.InkAll(), gfx::Rect{});
}

// A layout from x 10 to 310 with 20-pixel lines.
class MarkedWordTest : public ::testing::Test {
protected:
    MarkedWordTest() : p(ProfileId::Vga) {
        layout.left = 10;
        layout.width = 300;
        layout.lineHeight = 20;
        SelectFont(p.ctx, 0);
    }
    int WidthOf(std::u16string_view text) const {
        return p.ctx.normalFont.font->Extent(text).width;
    }

    Painting p;
    TextLayout layout;
};

TEST_F(MarkedWordTest, TheBoxGrowsByUpToTwoPixelsWithinTheLayout) {
    const std::u16string text = u"mum";
    const int w = WidthOf(text);
    struct Case {
        int x;
        int boxLeft;
        int width;
    };
    const Case cases[] = {
        {100, 99, w + 2},           // one pixel either side
        {10, 10, w + 2},            // at the left edge the box starts at the word
        {4, 4, w + 2},              // left of it too
        {310 - w, 309 - w, w + 1},  // ending at the right edge: no pixel past it
        {309 - w, 308 - w, w + 2},
    };
    for (const Case& c : cases) {
        p.Clear();
        p.ctx.markedWordTapWidth = 0;
        SelectedWord word{text, 0};
        EXPECT_EQ(DrawSelectedWord(p.ctx, layout, c.x, 50, word), c.width) << c.x;
        EXPECT_EQ(p.ctx.markedWordTapX, c.x);
        EXPECT_EQ(p.ctx.markedWordTapWidth, c.width);
        EXPECT_EQ(p.InkAll(), (gfx::Rect{c.boxLeft, 50, c.boxLeft + c.width, 70})) << c.x;
        EXPECT_EQ(p.At(c.boxLeft, 50), 0xFF0000u);  // blue
        EXPECT_EQ(p.ctx.textPainter.ops.textColour, 0xFFFFFFu);
    }
}

TEST_F(MarkedWordTest, AWordWiderThan255PixelsKeepsItsWidthForTheSecondTap) {
    layout.width = 460;
    const std::u16string text(24, u'm');
    ASSERT_GT(WidthOf(text), 300);
    ASSERT_LT(WidthOf(text) + 2, layout.width);
    SelectedWord word{text, 0};
    const int width = DrawSelectedWord(p.ctx, layout, 20, 50, word);
    EXPECT_EQ(width, WidthOf(text) + 2);
    EXPECT_EQ(p.ctx.markedWordTapWidth, width);
}

TEST_F(MarkedWordTest, TheHighlightMarksTheSelectedWordOfTheLine) {
    const std::u16string line = u"hello world";
    LinePosition position;
    position.text = line.data();
    position.count = static_cast<std::uint8_t>(line.size());
    WordSpans spans;
    spans.wordCount = 2;
    spans.selected = 1;
    spans.words[0] = {0, 5};
    spans.words[1] = {6, 5};
    DrawWordHighlight(p.ctx, layout, position, spans, 20, 50);
    EXPECT_EQ(p.ctx.markedWordTapX, 20 + WidthOf(u"hello "));
    EXPECT_EQ(p.ctx.markedWordTapWidth, WidthOf(u"world") + 2);

    // A selection past the words marks nothing.
    p.Clear();
    p.ctx.markedWordTapWidth = 0;
    spans.selected = 2;
    spans.words[2] = {0, 5};
    DrawWordHighlight(p.ctx, layout, position, spans, 20, 50);
    EXPECT_EQ(p.ctx.markedWordTapWidth, 0);
    EXPECT_EQ(p.InkAll(), gfx::Rect{});
}

TEST(DrawScrollMarks, ShowsWhereMoreLinesLieAndTurnsWithTheDisplay) {
    constexpr gfx::Colour kMark[] = {0x0000AA, 0x00AA00, 0xAA0000, 0xAAAA00};
    constexpr int kNone = -1;
    struct Case {
        std::uint16_t first;
        std::uint8_t shown;
        std::uint16_t perPage;
        std::uint16_t count;
        std::uint8_t flags;
        std::uint8_t transformMode;
        int up;    // mark index at the top, or kNone
        int down;  // mark index at the bottom, or kNone
    };
    const Case cases[] = {
        {0, 5, 5, 9, 0, 0, kNone, 1},      // a full page
        {0, 3, 5, 3, 0, 0, kNone, kNone},  // all of a short text
        {4, 5, 5, 9, 0, 0, 0, 1},
        {4, 3, 5, 7, 0, 0, 0, kNone},
        {0, 5, 5, 5, 0x20, 0, kNone, kNone},  // with 0x20 only lines that follow count
        {0, 5, 5, 6, 0x20, 0, kNone, 1},
        {4, 5, 5, 9, 0, 1, 3, 2},
        {4, 5, 5, 9, 0, 2, 2, 3},
    };
    for (const Case& c : cases) {
        Painting p(ProfileId::QvgaPocketPc);
        p.ctx.sharedImageA = MakeImage(48, 12, [&](int x, int) { return kMark[x / 12]; });
        p.ctx.textPainter.transformMode = c.transformMode;
        TextLayout layout;
        layout.left = 10;
        layout.top = 20;
        layout.width = 200;
        layout.height = 100;
        layout.firstVisibleLine = c.first;
        layout.linesShown = c.shown;
        layout.linesPerPage = c.perPage;
        layout.lineCount = c.count;
        layout.flags = c.flags;
        DrawScrollMarks(p.ctx, layout);

        // The identity transform still moves a turned mark back by its size.
        const int dx = c.transformMode == 1 ? -12 : 0;
        const int dy = c.transformMode == 2 ? -12 : 0;
        int marks = 0;
        if (c.up != kNone) {
            EXPECT_EQ(p.At(210 + dx + 6, 20 + dy + 6), kMark[c.up]) << c.first;
            ++marks;
        }
        if (c.down != kNone) {
            EXPECT_EQ(p.At(210 + dx + 6, 108 + dy + 6), kMark[c.down]) << c.first;
            ++marks;
        }
        EXPECT_EQ(testing::FindInk(p.screen, gfx::PixelFromColour(kPaper)).count, marks * 144)
            << c.first << " " << int(c.flags) << " " << int(c.transformMode);
    }
}

// A wide layout over text, measured by a painter without fonts.
struct BuildingLayout {
    explicit BuildingLayout(std::u16string_view text) : device(ProfileId::QvgaPocketPc) {
        EXPECT_TRUE(CreateTextLayout(device.host, layout, 64));
        layout.width = 200;
        layout.cjkWidth = 12;
        layout.latinWidth = 8;
        SetLayoutText(layout, WhichText::kText1, text);
        Reset(layout, &device.ctx.textPainter);
    }
    int Length(int line) const { return layout.lines[line] & line_byte::kCount; }

    testing::TestDevice device;
    TextLayout layout;
};

TEST(ReservePictureLines, EndsTheOpenLineAndAddsThePicturesLines) {
    BuildingLayout b(u"words");
    b.layout.lineHeight = 16;
    Append(b.layout, 5, 4, false);
    const ImageHandle image = MakeImage(10, 40, RowColour);
    ReservePictureLines(b.layout, image);
    ASSERT_EQ(b.layout.lineCount, 4);  // the text line and 40 / 16 + 1 blank lines
    EXPECT_EQ(b.Length(0), 5);
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(b.Length(line), 0) << line;

    b.layout.lineHeight = 0;
    ReservePictureLines(b.layout, image);
    EXPECT_EQ(b.layout.lineCount, 4);
}

TEST(AppendTextLines, EndsALineAfterEveryLineFeed) {
    struct Case {
        std::u16string text;
        std::vector<std::uint16_t> lines;  // committed lengths, then the open line's
    };
    const Case cases[] = {
        {u"ab\ncd\n\nef", {3, 3, 1, 2}},
        {u"no line feed", {12}},
        {u"ends\n", {5, 0}},
    };
    for (const Case& c : cases) {
        for (bool lineFeed : {false, true}) {
            BuildingLayout b(c.text);
            b.device.ctx.textPainter.lineFeed = lineFeed;
            AppendTextLines(b.device.ctx, b.layout, c.text, 3);
            EXPECT_EQ(b.device.ctx.textPainter.lineFeed, lineFeed);
            ASSERT_EQ(b.layout.lineCount + 1u, c.lines.size());
            for (std::size_t i = 0; i < c.lines.size(); ++i)
                EXPECT_EQ(b.Length(static_cast<int>(i)), c.lines[i]) << i;
        }
    }
}

// A text view from (10, 40), 200 wide, six 16-pixel lines with 2 pixels of
// spacing, laid out in the normal font of the QVGA profile (drawn crisp).
class DrawTextLayoutTest : public ::testing::Test {
protected:
    static constexpr gfx::Colour kForeign = 0x0000AA;
    static constexpr gfx::Colour kChinese = 0x00AA00;
    static constexpr gfx::Colour kRule = 0x123456;
    static constexpr std::array<gfx::Colour, 2> kColours = {kForeign, kChinese};

    DrawTextLayoutTest() : p(ProfileId::QvgaPocketPc) {
        SelectFont(p.ctx, 0);
        p.dc.penColour = kRule;
        EXPECT_TRUE(CreateTextLayout(p.device.host, layout, 64));
        layout.left = 10;
        layout.top = 40;
        layout.width = 200;
        layout.height = 100;
        layout.lineHeight = 16;
        layout.lineSpacing = 2;
        layout.linesPerPage = 6;
        layout.cjkWidth = p.ctx.fontMetrics[0].cjkWidth;
        layout.latinWidth = p.ctx.fontMetrics[0].latinWidth;
    }

    // "Good morning" / "早上好" / "Hello" / "你好", interleaved.
    void LayOutInterleaved(std::uint8_t flags) {
        layout.flags = layout_flags::kInterleaved | flags;
        SetLayoutText(layout, WhichText::kText1, kForeignText);
        SetLayoutText(layout, WhichText::kText2, kChineseText);
        Reset(layout, &p.ctx.textPainter);
        Append(layout, 12, append_mode::kWordWrap, false);
        Append(layout, 3, append_mode::kCharWrap, false);
        Append(layout, 5, append_mode::kWordWrap, false);
        Append(layout, 2, append_mode::kCharWrap, false);
        Finish(layout);
        ASSERT_EQ(layout.lineCount, 4u);
    }

    // Pixels of that colour, or of it blended with the white paper (an
    // anti-aliased edge), in the row band of a line.
    static bool Tinted(gfx::Colour pixel, gfx::Colour colour) {
        if (pixel == 0xFFFFFF) return false;
        for (int a = 0; a < 24; a += 8) {
            for (int b = 0; b < 24; b += 8) {
                const int pa = 255 - static_cast<int>((pixel >> a) & 0xFF);
                const int pb = 255 - static_cast<int>((pixel >> b) & 0xFF);
                const int ca = 255 - static_cast<int>((colour >> a) & 0xFF);
                const int cb = 255 - static_cast<int>((colour >> b) & 0xFF);
                if (std::abs(pa * cb - pb * ca) > 2 * 255) return false;
            }
        }
        return true;
    }
    int InkOf(gfx::Colour colour, int row) const {
        int count = 0;
        for (int y = 40 + 16 * row; y < 56 + 16 * row; ++y)
            for (int x = 0; x < 240; ++x) count += Tinted(p.At(x, y), colour);
        return count;
    }

    static constexpr std::u16string_view kForeignText = u"Good morningHello";
    static constexpr std::u16string_view kChineseText = u"早上好你好";
    Painting p;
    TextLayout layout;
};

TEST_F(DrawTextLayoutTest, DrawsEachShownLineInItsTextsColourWithTheReadingLine) {
    LayOutInterleaved(layout_flags::kLineCursor);
    layout.cursorRow = 1;
    DrawTextLayout(p.ctx, layout, nullptr, kColours, gfx::text_format::kNoClip);
    for (int row = 0; row < 4; ++row) {
        const bool chinese = row % 2 == 1;
        EXPECT_GT(InkOf(chinese ? kChinese : kForeign, row), 0) << row;
        EXPECT_EQ(InkOf(chinese ? kForeign : kChinese, row), 0) << row;
    }
    EXPECT_EQ(p.InkIn({0, 40, 240, 104}).left, 10);
    // The reading line under the cursor row: 2 x 16 - 2 / 2 + 40.
    const gfx::Rect rule = p.InkIn({0, 71, 240, 72});
    EXPECT_EQ(rule.left, 10);
    EXPECT_GE(rule.right, 210);
    EXPECT_EQ(p.At(100, 71), kRule);
    EXPECT_EQ(p.InkIn({0, 104, 240, 268}), gfx::Rect{});  // nothing below the lines
}

// The reading line lies in the spacing below its row's glyphs (on the row's
// last pixel row without spacing), never on the next row's first, where
// that row's glyphs begin.
TEST_F(DrawTextLayoutTest, TheReadingLineStaysInItsOwnRowAtEverySpacing) {
    for (int spacing = 0; spacing <= 5; ++spacing) {
        SCOPED_TRACE(spacing);
        const int cell = p.ctx.fontMetrics[0].cjkLineHeight;
        layout.lineSpacing = static_cast<std::uint8_t>(spacing);
        layout.lineHeight = static_cast<std::uint8_t>(cell + spacing);
        layout.cursorRow = 1;
        const int nextRowTop = 40 + 2 * layout.lineHeight;
        const int y = ReadingLineY(layout);
        EXPECT_LT(y, nextRowTop);
        EXPECT_GE(y, nextRowTop - std::max(spacing, 1));
        if (spacing > 0) {
            EXPECT_GE(y, 40 + layout.lineHeight + cell);  // below the cursor row's glyphs
        }
        gfx::FillRect(p.dc, {0, 0, 240, 268}, 0xFFFFFF);
        LayOutInterleaved(layout_flags::kLineCursor);
        layout.cursorRow = 1;
        DrawTextLayout(p.ctx, layout, nullptr, kColours, gfx::text_format::kNoClip);
        EXPECT_EQ(p.At(100, y), kRule);
        for (int row = nextRowTop; row < nextRowTop + layout.lineHeight; ++row)
            EXPECT_NE(p.At(100, row), kRule) << row;
    }
}

TEST_F(DrawTextLayoutTest, MarksTheSelectedWordOnlyWhenItsLineIsShown) {
    LayOutInterleaved(0);
    WordSpans spans;
    spans.lineIndex = 2;  // "Hello"
    spans.wordCount = 1;
    spans.words[0] = {0, 5};
    DrawTextLayout(p.ctx, layout, &spans, kColours, gfx::text_format::kNoClip);
    EXPECT_EQ(p.ctx.markedWordTapX, 10);
    EXPECT_GT(p.ctx.markedWordTapWidth, 0);
    EXPECT_EQ(p.At(10 + p.ctx.markedWordTapWidth - 1, 72), 0xFF0000u);  // the blue box
    EXPECT_EQ(InkOf(kForeign, 2), 0);
    EXPECT_GT(InkOf(kChinese, 3), 0);  // the colour set again after the mark

    p.Clear();
    p.ctx.markedWordTapWidth = 0;
    ASSERT_TRUE(ScrollTo(layout, 3, 3));
    DrawTextLayout(p.ctx, layout, &spans, kColours, gfx::text_format::kNoClip);
    EXPECT_EQ(p.ctx.markedWordTapWidth, 0);
    EXPECT_GT(InkOf(kChinese, 0), 0);  // line 3 now in the first row
}

TEST_F(DrawTextLayoutTest, IndentsAParagraphsFirstLine) {
    SetLayoutText(layout, WhichText::kText1, u"Good morning");
    Reset(layout, &p.ctx.textPainter);
    Append(layout, 12, append_mode::kWordWrap, true);
    Finish(layout);
    DrawTextLayout(p.ctx, layout, nullptr, kColours, gfx::text_format::kNoClip);
    const int ink = p.InkIn({0, 40, 240, 56}).left;
    EXPECT_GE(ink, 10 + 2 * layout.cjkWidth);
    EXPECT_LT(ink, 10 + 2 * layout.cjkWidth + 4);
}

TEST_F(DrawTextLayoutTest, UpdatesTheScrollBarWhereOneIsWanted) {
    LayOutInterleaved(0);
    layout.linesPerPage = 2;
    ASSERT_TRUE(ScrollTo(layout, 2, 2));
    p.ctx.scrollBarWanted = 1;
    p.ctx.shell.scrollBar = true;
    DrawTextLayout(p.ctx, layout, nullptr, kColours, gfx::text_format::kNoClip);
    EXPECT_EQ(p.device.host.scrollBar.state.position, 2);
}

TEST_F(DrawTextLayoutTest, DrawsNothingForALayoutWithoutLines) {
    layout.flags = layout_flags::kLineCursor;
    Reset(layout, &p.ctx.textPainter);
    Finish(layout);
    DrawTextLayout(p.ctx, layout, nullptr, kColours, gfx::text_format::kNoClip);
    EXPECT_EQ(p.InkAll(), gfx::Rect{});
}

}  // namespace
}  // namespace vane
