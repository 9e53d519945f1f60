/*
 * Tests drawing helpers on the Painting fixture: clock text, section lookup, tiling, button
 * pictures, the scoped font guards, font selection, and the title bar with its marquee. Pictures
 * come from MakeImage colour rules, so the colour expected at each drawn pixel can be worked out
 * from its source position. InkIn and InkAll find what was painted by comparing against the paper
 * colour.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/ui/draw_fixtures.h"
#include "ui/marquee.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::kPaper;
using testing::MakeImage;
using testing::Painting;

TEST(ClockText, ShowsHoursOnlyWhenThereAreAndNeverOverflows) {
    struct Case {
        std::uint32_t seconds;
        std::u16string text;
    };
    // Below 3600 the text is mm:ss; from 3600 up hours are added and may take any number of
    // digits. The maximum, 4294967295, is 1193046 * 3600 + 28 * 60 + 15.
    const Case cases[] = {
        {0, u"00:00"},
        {59, u"00:59"},
        {3599, u"59:59"},
        {3600, u"01:00:00"},
        {100 * 3600, u"100:00:00"},
        {std::numeric_limits<std::uint32_t>::max(), u"1193046:28:15"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

TEST(DrawClockText, PaintsRedTextInsideAWhiteBox) {
    Painting p(ProfileId::QvgaPocketPc);
    const gfx::Rect box{20, 40, 80, 62};
    // 3725 seconds is one hour, 2 minutes and 5 seconds. The box is filled white and the text
    // drawn inside it, so the ink exactly matches the box.
    DrawClockText(p.ctx, box.left, box.top, box.Width(), box.Height(), 3725);
    EXPECT_EQ(p.InkAll(), box);
    int red = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // Red, or red blended with the white box at an anti-aliased edge.
            const gfx::Colour c = p.At(x, y);
            // Low byte full, the other two channels equal and below 0xC0, which excludes the white
            // background. textColour 0x0000FF is the same red.
            red += (c & 0xFF) == 0xFF && ((c >> 8) & 0xFF) == (c >> 16) && (c >> 16) < 0xC0;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(p.ctx.fontIndex, 0);
    EXPECT_EQ(p.ctx.textPainter.ops.textColour, 0x0000FFu);
}

TEST(FindSectionIndex, FindsTheLastSectionReachedAndNeedsTwoEntries) {
    // A count below 2 returns 0 without reading. Otherwise the result is the last index whose
    // entry is not above the value: 19 gives 1, 25 gives 2.
    const std::uint32_t table[] = {0, 10, 20, 0x80000000u};
    struct Case {
        std::size_t count;
        std::uint32_t value;
        int index;
    };
    const Case cases[] = {
        {0, 99, 0},           {1, 99, 0},  // too short: nothing is read
        {4, 5, 0},            {4, 10, 1}, {4, 19, 1}, {4, 25, 2},
        {4, 0x90000000u, 3},  // compared unsigned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSectionIndex(std::span(table).first(c.count), c.value), c.index)
            << c.count << " " << c.value;
    }
}

TEST(TileImage, RepeatsTheTileAndCutsTheLast) {
    Painting p(ProfileId::QvgaPocketPc);
    // Column x of the picture has colour 0x10 * (x + 1).
    const ImageHandle image = MakeImage(8, 4, [](int x, int) { return 0x000010u * (x + 1); });
    // The tile is 6 columns wide starting at source column 1 and is repeated over 20 pixels. That
    // is three whole tiles plus 2 columns of a fourth: x=3 shows source column 1 (0x20), x=9 shows
    // it again.
    TileImage(p.dc, image, 3, 2, 20, 1, 0, 6, 4);
    EXPECT_EQ(p.InkAll(), (gfx::Rect{3, 2, 23, 6}));
    for (int x = 3; x < 23; ++x) EXPECT_EQ(p.At(x, 3), 0x000010u * ((x - 3) % 6 + 2)) << x;

    p.Clear();
    // A tile width of 0 draws nothing.
    TileImage(p.dc, image, 3, 2, 20, 1, 0, 0, 4);  // an empty tile ends at once
    EXPECT_EQ(p.InkAll(), gfx::Rect{});
}

TEST(DrawButtonImage, APressedButtonIsDrawnOnePixelInWhereThereIsAStylus) {
    struct Case {
        ProfileId profile;
        std::uint8_t button;
        gfx::Rect drawn;
    };
    const Case cases[] = {
        {ProfileId::QvgaPocketPc, 2, {10, 10, 18, 18}},
        {ProfileId::QvgaPocketPc, 3, {11, 11, 18, 18}},
        {ProfileId::Small, 3, {10, 10, 18, 18}},  // no stylus: never looks pressed
    };
    for (const Case& c : cases) {
        Painting p(c.profile);
        p.ctx.screenImage = MakeImage(20, 20, [](int x, int y) { return 0x010100u * x + y; });
        p.ctx.pressedButton = 3;
        DrawButtonImage(p.ctx, 10, 10, 8, 8, 4, 5, c.button);
        EXPECT_EQ(p.InkAll(), c.drawn);
        EXPECT_EQ(p.At(c.drawn.left, c.drawn.top), 0x010100u * 4 + 5);  // the same source point
    }
}

TEST(TextMeasure, SelectsTheFontForItsLifeAndRefusesToNest) {
    Painting p(ProfileId::QvgaPocketPc);
    AppContext& ctx = p.ctx;
    gfx::SystemFont* normal = ctx.normalFont.font.get();
    gfx::SystemFont* large = ctx.largeFont.font.get();
    ctx.textPainter.measureFont = normal;
    {
        // Selects large for measuring while outer lives. A second begin while one is open is
        // refused and leaves measureFont alone.
        TextMeasure outer = BeginTextMeasure(ctx, large);
        ASSERT_TRUE(outer);
        EXPECT_EQ(ctx.textPainter.measureFont, large);
        {
            TextMeasure inner = BeginTextMeasure(ctx, nullptr);
            EXPECT_FALSE(inner);
            EXPECT_EQ(ctx.textPainter.measureFont, large);
        }
        EXPECT_EQ(ctx.textPainter.measureFont, large);  // the refused one put nothing back
        // Moving hands the restore duty over: outer becomes empty, and only moved puts normal back
        // when the scope closes.
        TextMeasure moved = std::move(outer);
        EXPECT_FALSE(outer);
        EXPECT_TRUE(moved);
    }
    EXPECT_EQ(ctx.textPainter.measureFont, normal);
    TextMeasure again = BeginTextMeasure(ctx, large);
    EXPECT_TRUE(again);
    // EndTextMeasure restores early, before the guard goes out of scope.
    EndTextMeasure(again);
    EXPECT_EQ(ctx.textPainter.measureFont, normal);
}

TEST(TextDrawing, MeasuresWithTheSizeAndClearsThePainterModes) {
    Painting p(ProfileId::QvgaPocketPc);
    AppContext& ctx = p.ctx;
    TextPainter& painter = ctx.textPainter;
    painter.measureFont = nullptr;
    painter.lineFeed = true;
    painter.fontMode = kSystemFontOnly;
    {
        // Font 1 is the large font at 16 pixels. Beginning also clears lineFeed and fontMode, and
        // nesting is refused as with TextMeasure.
        TextDrawing drawing = BeginTextDrawing(ctx, 1);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(painter.measureFont, ctx.largeFont.font.get());
        EXPECT_EQ(ctx.fontIndex, 1);
        EXPECT_EQ(painter.pixelSize, 16);
        EXPECT_FALSE(painter.lineFeed);
        EXPECT_EQ(painter.fontMode, 0);
        EXPECT_FALSE(BeginTextDrawing(ctx, 0));  // no nesting
        EXPECT_EQ(painter.measureFont, ctx.largeFont.font.get());
        painter.lineFeed = true;
    }
    // Ending restores the measuring font that was set before (null here) and clears lineFeed
    // again, even though it was set inside.
    EXPECT_EQ(painter.measureFont, nullptr);
    EXPECT_FALSE(painter.lineFeed);
}

TEST(SelectFont, DrawsAndMeasuresWithTheChosenFont) {
    Painting p(ProfileId::Vga);
    // Unlike the guards, SelectFont sets both the drawing and the measuring font, and nothing
    // restores them.
    SelectFont(p.ctx, 1);
    EXPECT_EQ(p.ctx.textPainter.drawFont, p.ctx.largeFont.font.get());
    EXPECT_EQ(p.ctx.textPainter.measureFont, p.ctx.largeFont.font.get());
    EXPECT_EQ(p.ctx.fontIndex, 1);
    EXPECT_EQ(p.ctx.textPainter.pixelSize, 16);
    SelectFont(p.ctx, 0);
    EXPECT_EQ(p.ctx.textPainter.measureFont, p.ctx.normalFont.font.get());
    EXPECT_EQ(p.ctx.textPainter.pixelSize, 12);
}

// The title bar of the QVGA profile: a strip whose columns each have their
// own colour, and a left piece taken from column 10 of a sheet.
class TitleBarTest : public ::testing::Test {
protected:
    static constexpr int kHeight = 30;
    static constexpr gfx::Colour kTitleInk = 0x00FFFF;

    // sharedImageB is the 50-column strip tiled across the bar. The sheet's column x is 0x00A000 +
    // x, so the left piece's source column can be read from any pixel.
    TitleBarTest() : p(ProfileId::QvgaPocketPc) {
        p.ctx.sharedImageB = MakeImage(50, kHeight, [](int x, int) { return StripColour(x); });
        sheet = MakeImage(120, 40, [](int x, int) { return 0x00A000u + x; });
        p.ctx.skinColours[0] = kTitleInk;
        p.ctx.repaintFlags = repaint::kAll;
    }

    static gfx::Colour StripColour(int column) { return 0x300000u + column; }
    int Width() const { return p.ctx.profile->screenWidth; }
    int TextWidthOf(std::u16string_view text) const {
        return p.ctx.normalFont.font->Extent(text).width;
    }
    // The columns of the bar where something other than the strip was drawn.
    gfx::Rect TitleInk(int leftWidth) const {
        // Starts inverted so the first non-strip pixel sets every edge. An unchanged value means
        // no title was drawn.
        gfx::Rect ink{Width(), kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = leftWidth + 5; x < Width(); ++x) {
                // The strip is tiled again from leftWidth + 5, so the expected colour restarts at
                // column 0 there.
                if (p.At(x, y) == StripColour((x - leftWidth - 5) % 50)) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
        return ink;
    }

    Painting p;
    ImageHandle sheet;
};

TEST_F(TitleBarTest, DrawsStripLeftPieceTileAndStaticTitle) {
    const int leftWidth = 60;
    DrawTitleBar(p.ctx, sheet, leftWidth, kHeight, 10, u"Reading");
    // Order across the bar: 5 strip columns, then leftWidth columns of the sheet from column 10
    // (x=5 shows 0x00A00A), then the strip tiled to the right edge.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(p.At(x, 3), StripColour(x)) << x;
    for (int x = 5; x < 5 + leftWidth; ++x) EXPECT_EQ(p.At(x, 3), 0x00A000u + 10 + x - 5) << x;
    EXPECT_EQ(p.At(Width() - 1, 0), StripColour((Width() - 1 - leftWidth - 5) % 50));
    EXPECT_EQ(p.InkAll(), (gfx::Rect{0, 0, Width(), kHeight}));
    const gfx::Rect ink = TitleInk(leftWidth);
    // The title starts about two pixels after the strip restarts and fits within its text width.
    // It fits, so no marquee starts.
    EXPECT_GE(ink.left, leftWidth + 7);
    EXPECT_LE(ink.right, leftWidth + 7 + TextWidthOf(u"Reading"));
    EXPECT_EQ(p.ctx.marquee.state, 0);
}

TEST_F(TitleBarTest, ATitleOnePixelWiderThanItsBoxStartsTheMarquee) {
    const std::u16string title = u"Travel English, lesson 12";
    const int w = TextWidthOf(title);
    // The box is W - 6 - (leftWidth + 5) wide.
    struct Case {
        int leftWidth;
        std::uint16_t state;
    };
    // The box is Width - 11 - leftWidth wide. The first leftWidth gives a box exactly w wide, so
    // the title fits. The second gives w - 1, which starts the marquee with state 0x2003.
    for (const Case& c : {Case{Width() - 11 - w, 0}, Case{Width() - 10 - w, 0x2003}}) {
        p.device.host.timerPeriods.clear();
        // Preset so that state 0 in the fitting case shows DrawTitleBar reset it.
        p.ctx.marquee.state = 0x8000;
        DrawTitleBar(p.ctx, sheet, c.leftWidth, kHeight, 0, title);
        const MarqueeState& m = p.ctx.marquee;
        EXPECT_EQ(m.state, c.state) << c.leftWidth;
        EXPECT_EQ(m.textWidth, w);
        const gfx::Rect ink = TitleInk(c.leftWidth);
        if (c.state == 0) {
            EXPECT_FALSE(p.device.host.timerPeriods.contains(kMarqueeTimerId));
            EXPECT_GE(ink.left, c.leftWidth + 6);  // an anti-aliased edge a pixel before the pen
            continue;
        }
        // The marquee timer ticks once a second, and its box starts where the strip restarts.
        EXPECT_EQ(p.device.host.timerPeriods.at(kMarqueeTimerId), 1000u);
        EXPECT_EQ(m.boxWidth, w - 1);
        EXPECT_EQ(m.leftEdge, c.leftWidth + 5);
        EXPECT_EQ(m.x, m.leftEdge);
        EXPECT_EQ(m.boxHeight, 14);  // normal line height + 2
        EXPECT_EQ(m.y, (kHeight - 14) / 2);
        EXPECT_EQ(m.Text(), title);
        // Only the box shows the text.
        EXPECT_GE(ink.left, m.leftEdge);
        EXPECT_LE(ink.right, m.leftEdge + m.boxWidth);
        EXPECT_GE(ink.top, m.y);
        EXPECT_LE(ink.bottom, m.y + m.boxHeight);
    }
}

TEST_F(TitleBarTest, TheMarqueeDrawsItsOwnCopyOfTheTitle) {
    const int leftWidth = 100;
    {
        // A local string that is changed and destroyed after the call, to show that the marquee
        // keeps its own copy.
        std::u16string title(40, u'M');
        p.ctx.marquee.state = 0x8000;
        DrawTitleBar(p.ctx, sheet, leftWidth, kHeight, 0, title);
        ASSERT_EQ(p.ctx.marquee.state, 0x2003);
        title.assign(40, u'i');  // the source changes and goes away
    }
    const gfx::Surface before = p.screen;
    // A title-only repaint while the marquee runs changes no pixel and keeps the old text,
    // ignoring "other".
    p.ctx.repaintFlags = repaint::kTitleOnly;
    DrawTitleBar(p.ctx, sheet, leftWidth, kHeight, 0, u"other");
    EXPECT_EQ(p.screen.pixels, before.pixels);
    EXPECT_EQ(p.ctx.marquee.Text(), std::u16string(40, u'M'));
}

TEST_F(TitleBarTest, ATitleOnlyRepaintLeavesTheLeftPieceAndTheBodyAlone) {
    const int leftWidth = 60;
    p.ctx.repaintFlags = repaint::kTitleOnly;
    DrawTitleBar(p.ctx, sheet, leftWidth, kHeight, 10, u"Reading");
    // A title-only repaint draws only from leftWidth + 5 onward within the bar's height. The left
    // piece area and everything below the bar stay paper.
    EXPECT_EQ(p.InkIn({0, 0, leftWidth + 5, kHeight}), gfx::Rect{});
    EXPECT_EQ(p.InkIn({0, kHeight, Width(), p.screen.height}), gfx::Rect{});
    for (int x = leftWidth + 5; x < Width(); ++x)
        EXPECT_EQ(p.At(x, 0), StripColour((x - leftWidth - 5) % 50)) << x;
    EXPECT_NE(TitleInk(leftWidth), (gfx::Rect{Width(), kHeight, 0, 0}));  // the title is there
}

}  // namespace
}  // namespace vane
