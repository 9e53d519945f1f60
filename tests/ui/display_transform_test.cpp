// The turned display sets of the 176x220 profile: where points, glyph
// pixels, rectangles and text land, and that a painter which cannot turn
// stays upright.
#include "ui/display_transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/gfx/device_context.h"
#include "platform/gfx/system_font.h"
#include "ui/font_table.h"

namespace vane {
namespace {

namespace fmt = gfx::text_format;

// The screen size of the profile; turned sets lay out on a kH x kW page.
constexpr int kW = 176;
constexpr int kH = 220;
constexpr gfx::Pixel kWhitePixel = 0xFFFFFF;

// rotates must be true, or SelectDisplayTransform falls back to set 0 (see
// APainterThatCannotTurnStaysUpright). The chosen set also fills transformSet and ops.
TextPainter TurningPainter(int set) {
    TextPainter painter;
    painter.screenWidth = kW;
    painter.screenHeight = kH;
    painter.rotates = true;
    painter.transformMode = static_cast<std::uint8_t>(SelectDisplayTransform(painter, set));
    return painter;
}

// The layout a set shows: turned sets exchange width and height.
std::pair<int, int> LayoutSize(int set) { return set == 0 ? std::pair{kW, kH} : std::pair{kH, kW}; }

// A point lies on the edges between pixels, while a pixel is the square below and right of its
// point. Clockwise, layout (10,20) is screen point (176-20, 10) = (156,10). The pixel there is
// (155,10), because the square's right edge is what lands on column 156.
struct PointCase {
    const char* name;
    int set;
    int x, y;      // layout point
    int sx, sy;    // its screen point
    int px, py;    // the screen pixel of the layout pixel at (x, y)
};

class TransformSetTest : public ::testing::TestWithParam<PointCase> {};

// Output followed by input must give the point back. x and y are reset before outputPixel because
// both calls changed them in place.
TEST_P(TransformSetTest, MapsSamplePointsAndPixels) {
    const PointCase& c = GetParam();
    const TextPainter painter = TurningPainter(c.set);
    EXPECT_EQ(painter.transformSet, c.set);
    int x = c.x;
    int y = c.y;
    painter.ops.outputPoint(painter, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.sx, c.sy));
    painter.ops.inputPoint(painter, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y));
    x = c.x;
    y = c.y;
    painter.ops.outputPixel(painter, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.px, c.py));
}

// Clockwise maps (x,y) to point (kW-y, x) and pixel (kW-1-y, x). Anticlockwise maps it to point
// (y, kH-x) and pixel (y, kH-1-x). Far corner (219,175) clockwise: point (1,219), pixel (0,219).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformSetTest,
    ::testing::Values(PointCase{"identity_origin", 0, 0, 0, 0, 0, 0, 0},
                      PointCase{"identity_inside", 0, 10, 20, 10, 20, 10, 20},
                      // Clockwise: the layout's origin is the screen's top right.
                      PointCase{"clockwise_origin", 1, 0, 0, kW, 0, kW - 1, 0},
                      PointCase{"clockwise_inside", 1, 10, 20, kW - 20, 10, kW - 21, 10},
                      PointCase{"clockwise_far_corner", 1, kH - 1, kW - 1, 1, kH - 1, 0, kH - 1},
                      // Anticlockwise: the layout's origin is the screen's bottom left.
                      PointCase{"anticlockwise_origin", 2, 0, 0, 0, kH, 0, kH - 1},
                      PointCase{"anticlockwise_inside", 2, 10, 20, 20, kH - 10, 20, kH - 11},
                      PointCase{"anticlockwise_far_corner", 2, kH - 1, kW - 1, kW - 1, 1, kW - 1,
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every pixel of the turned layout lands on its own pixel of the screen,
// the same one a 1 x 1 rectangle there is turned to; input after output
// gives every point back.
TEST(DisplayTransform, EveryLayoutPixelHasItsOwnScreenPixel) {
    // Set 0 is upright, so its layout is kW x kH; the turned sets swap the two.
    for (int set = 0; set < kTransformSetCount; ++set) {
        TextPainter painter = TurningPainter(set);
        const auto [width, height] = LayoutSize(set);
        std::set<std::pair<int, int>> seen;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int px = x;
                int py = y;
                painter.ops.outputPixel(painter, px, py);
                // Fatal on the first pixel that leaves the screen, since later checks would only
                // repeat it.
                ASSERT_TRUE(px >= 0 && px < kW && py >= 0 && py < kH)
                    << set << ": " << x << "," << y << " -> " << px << "," << py;
                seen.insert({px, py});
                int rx = x;
                int ry = y;
                int rw = 1;
                int rh = 1;
                // A 1 x 1 rectangle at the layout pixel must turn to the same top-left as
                // outputPixel gives, tying rectangle fills to single-pixel output.
                TransformRect(painter, rx, ry, rw, rh);
                ASSERT_EQ(std::pair(rx, ry), std::pair(px, py)) << set << ": " << x << "," << y;
                int ix = x;
                int iy = y;
                painter.ops.outputPoint(painter, ix, iy);
                painter.ops.inputPoint(painter, ix, iy);
                ASSERT_EQ(std::pair(ix, iy), std::pair(x, y)) << set;
            }
        }
        // kW*kH distinct results from kW*kH layout pixels, all in range, means no two layout
        // pixels share a screen pixel.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kW * kH)) << set;
    }
}

TEST(DisplayTransform, APainterThatCannotTurnStaysUpright) {
    for (const bool rotates : {false, true}) {
        for (const int set : {-1, 1, 2, 3}) {
            TextPainter painter;
            painter.screenWidth = kW;
            painter.screenHeight = kH;
            painter.rotates = rotates;
            // Only a rotating painter asked for set 1 or 2 keeps it. -1, 3 or any request to a
            // non-rotating painter gives 0, and the routines installed must be those of the set
            // returned.
            const int expected = rotates && (set == 1 || set == 2) ? set : 0;
            EXPECT_EQ(SelectDisplayTransform(painter, set), expected) << rotates << set;
            EXPECT_EQ(painter.transformSet, expected);
            EXPECT_EQ(painter.ops.textOut, TransformSetRoutines(expected).textOut);
            EXPECT_EQ(painter.ops.outputPixel, TransformSetRoutines(expected).outputPixel);
        }
    }
}

// A glyph at the layout's origin keeps its top row on the screen.
TEST(DisplayTransform, AGlyphAtTheLayoutsOriginIsDrawnWhole) {
    struct Case {
        int set;
        gfx::Rect ink;
    };
    // Clockwise, the layout origin is the screen's top-right corner, so the glyph fills columns
    // kW-16..kW, rows 0..16. Anticlockwise, it fills the bottom-left 16 x 16.
    for (const Case& c : {Case{1, {kW - 16, 0, kW, 16}}, Case{2, {0, kH - 16, 16, kH}}}) {
        TextPainter painter = TurningPainter(c.set);
        gfx::Surface surface(kW, kH);
        gfx::FillRect(surface, surface.Bounds(), kWhitePixel);
        gfx::DeviceContext dc(&surface);
        painter.drawDc = &dc;
        // 32 bytes of 0xFF is one bit per pixel for a solid 16 x 16 glyph, 256 pixels.
        const std::vector<std::uint8_t> solid(32, 0xFF);
        DrawGlyphBits(solid, 16, 16, 0, 0, painter);
        int inked = 0;
        // Starts inverted (left kW, right 0) so that the first inked pixel sets every edge.
        gfx::Rect box{kW, kH, 0, 0};
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (surface.At(x, y) == kWhitePixel) continue;
                ++inked;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        // Exactly 256 inked pixels means no glyph row or column was cut off or drawn twice.
        EXPECT_EQ(inked, 16 * 16) << c.set;
        EXPECT_EQ(box, c.ink) << c.set;
    }
}

// Every layout pixel, turned by the painter's set, lands on the screen with
// the same colour; the layout holds real text.
void ExpectTurnedCopy(const TextPainter& painter, const gfx::Surface& layout, const gfx::Surface& screen) {
    int inked = 0;
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            int px = x;
            int py = y;
            painter.ops.outputPixel(painter, px, py);
            ASSERT_TRUE(px >= 0 && px < kW && py >= 0 && py < kH) << x << "," << y;
            // Every layout pixel, blank or inked, is compared, so the turned drawing may neither
            // lose ink nor add any outside the mapped places.
            ASSERT_EQ(screen.At(px, py), layout.At(x, y)) << x << "," << y;
            inked += layout.At(x, y) != kWhitePixel ? 1 : 0;
        }
    }
    // More than 50 inked pixels keeps two blank surfaces from passing as a match.
    EXPECT_GT(inked, 50);
}

// Turned text is the upright text of the same call, turned pixel by pixel:
// placement by the format and clipping happen in the layout's direction.
struct TextCase {
    const char* name;
    int set;
    unsigned format;
    gfx::Rect rect;  // in the layout
};

class RotatedTextOutTest : public ::testing::TestWithParam<TextCase> {
protected:
    // One font engine serves the whole suite; each test opens its own fonts from it.
    static void SetUpTestSuite() { engine_ = gfx::FontEngine::Create(); }
    static void TearDownTestSuite() { engine_.reset(); }
    static inline std::unique_ptr<gfx::FontEngine> engine_;
};

TEST_P(RotatedTextOutTest, DrawsTheUprightTextTurned) {
    const TextCase& c = GetParam();
    ASSERT_TRUE(engine_);
    // The turned font is opened with the same direction as the set, so its glyphs already come out
    // turned. The painter only has to place them.
    const auto turn = c.set == 1 ? gfx::TextRotation::Clockwise : gfx::TextRotation::Anticlockwise;
    std::unique_ptr<gfx::SystemFont> upright = engine_->OpenFont(u"宋体", 16);
    std::unique_ptr<gfx::SystemFont> turned = engine_->OpenFont(u"宋体", 16, turn);
    ASSERT_TRUE(upright && turned);
    const std::u16string_view text = u"Turn 转动 the page";

    const auto [width, height] = LayoutSize(c.set);
    gfx::Surface layout(width, height);
    gfx::FillRect(layout, layout.Bounds(), kWhitePixel);
    gfx::DeviceContext layoutDc(&layout);
    // The reference is drawn upright, with no turning set, on a surface of the layout's size.
    TextPainter plain;
    plain.drawFont = upright.get();
    PlainTextOut(layoutDc, text, c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height(), c.format,
                 plain);

    gfx::Surface screen(kW, kH);
    gfx::FillRect(screen, screen.Bounds(), kWhitePixel);
    gfx::DeviceContext screenDc(&screen);
    TextPainter painter = TurningPainter(c.set);
    painter.drawFont = turned.get();
    // The same rectangle and format, given in layout coordinates; the painter's routines turn the
    // result onto the screen.
    painter.ops.textOut(screenDc, text, c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height(),
                        c.format, painter);

    ExpectTurnedCopy(painter, layout, screen);
}

// The unclipped cases put text on the layout origin, the corner that moves furthest. The last
// case's bottom, 176, is the full height of a turned layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotatedTextOutTest,
    ::testing::Values(
        TextCase{"clockwise_unclipped_at_origin", 1, fmt::kNoClip, {0, 0, 80, 16}},
        TextCase{"clockwise_clipped", 1, 0, {5, 30, 65, 46}},
        TextCase{"clockwise_centred", 1, fmt::kCenter | fmt::kSingleLine | fmt::kVCenter,
                 {0, 40, 220, 80}},
        TextCase{"clockwise_right", 1, fmt::kRight, {0, 100, 210, 116}},
        TextCase{"anticlockwise_unclipped_at_origin", 2, fmt::kNoClip, {0, 0, 80, 16}},
        TextCase{"anticlockwise_clipped", 2, 0, {5, 30, 65, 46}},
        TextCase{"anticlockwise_centred", 2, fmt::kCenter | fmt::kSingleLine | fmt::kVCenter,
                 {0, 40, 220, 80}},
        TextCase{"anticlockwise_right_at_far_edge", 2, fmt::kRight, {0, 160, 220, 176}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of bitmap-font and system-font runs, drawn by the painter with a
// turned set, is the same line drawn upright and turned: the bitmap glyphs
// sit exactly beside the turned font's text.
struct RunsCase {
    const char* name;
    int set;
    std::uint8_t record;  // of the built-in font table
    std::u16string_view text;
    unsigned format;
};

class TurnedRunsTest : public ::testing::TestWithParam<RunsCase> {
protected:
    static void SetUpTestSuite() { engine_ = gfx::FontEngine::Create(); }
    static void TearDownTestSuite() { engine_.reset(); }
    static inline std::unique_ptr<gfx::FontEngine> engine_;
};

// Loads the built-in table into the painter and makes record the current font at its own pixel
// size. Both painters of a test must use the same record so their runs match.
void UseBuiltInFont(TextPainter& painter, std::uint8_t record) {
    ASSERT_TRUE(ParseFontTable(BuiltInFontTable(), painter.fonts, painter.fontCount));
    painter.currentFont = record;
    SetFontPixelSize(painter, painter.fonts[record].pixelSize);
}

TEST_P(TurnedRunsTest, BitmapAndSystemRunsTurnAsOneLine) {
    const RunsCase& c = GetParam();
    ASSERT_TRUE(engine_);
    const auto turn = c.set == 1 ? gfx::TextRotation::Clockwise : gfx::TextRotation::Anticlockwise;
    std::unique_ptr<gfx::SystemFont> upright = engine_->OpenFont(u"宋体", 12);
    std::unique_ptr<gfx::SystemFont> turned = engine_->OpenFont(u"宋体", 12, turn);
    ASSERT_TRUE(upright && turned);
    // A 200 x 14 line starting at (3,20) in the layout.
    const gfx::Rect line{3, 20, 203, 34};

    const auto [width, height] = LayoutSize(c.set);
    gfx::Surface layout(width, height);
    gfx::FillRect(layout, layout.Bounds(), kWhitePixel);
    gfx::DeviceContext layoutDc(&layout);
    TextPainter plain;
    UseBuiltInFont(plain, c.record);
    plain.drawDc = &layoutDc;
    plain.drawFont = upright.get();
    // Both painters measure with the upright font, so runs break and are placed at the same
    // widths. Only the drawing font differs between the two passes.
    plain.measureFont = upright.get();
    DrawTextRuns(plain, line.left, line.top, line.Width(), line.Height(), c.text, c.format, true);
    // More than one run proves the text really mixed bitmap-font runs with system-font ones.
    ASSERT_GT(plain.runCount, 1) << "the line holds bitmap-font runs";

    gfx::Surface screen(kW, kH);
    gfx::FillRect(screen, screen.Bounds(), kWhitePixel);
    gfx::DeviceContext screenDc(&screen);
    TextPainter painter = TurningPainter(c.set);
    UseBuiltInFont(painter, c.record);
    painter.drawDc = &screenDc;
    painter.drawFont = turned.get();
    painter.measureFont = upright.get();
    DrawTextRuns(painter, line.left, line.top, line.Width(), line.Height(), c.text, c.format, true);

    ExpectTurnedCopy(painter, layout, screen);
}

// Record 0 is used with Korean text and record 4 with Cyrillic text, each in both directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedRunsTest,
    ::testing::Values(
        RunsCase{"clockwise_korean", 1, 0, u"Say 안녕하세요 twice", fmt::kNoClip},
        RunsCase{"clockwise_cyrillic_centred", 1, 4, u"Word Привет here", fmt::kCenter},
        RunsCase{"anticlockwise_korean", 2, 0, u"Say 안녕하세요 twice", fmt::kNoClip},
        RunsCase{"anticlockwise_cyrillic_right", 2, 4, u"Word Привет here", fmt::kRight}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
