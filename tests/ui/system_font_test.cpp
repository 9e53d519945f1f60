#include "platform/gfx/system_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "profiles/screen_profile.h"
#include "tests/core/test_device.h"
#include "tests/ui/text_fixtures.h"
#include "ui/fonts.h"

namespace vane {
namespace {

using gfx::TextRotation;
using testing::FindInk;
using testing::Ink;
using testing::kWhite;
namespace fmt = gfx::text_format;

constexpr int kSizes[] = {12, 16, 18, 24};

class SystemFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine_ = gfx::FontEngine::Create(); }
    static void TearDownTestSuite() { engine_.reset(); }
    void SetUp() override { ASSERT_TRUE(engine_); }

    static std::unique_ptr<gfx::SystemFont> Open(int size, TextRotation turn = TextRotation::None) {
        auto font = engine_->OpenFont(u"宋体", size, turn);
        EXPECT_TRUE(font);
        return font;
    }

    static gfx::Surface Blank(int w, int h) {
        gfx::Surface surface(w, h);
        gfx::FillRect(surface, surface.Bounds(), 0xFFFFFF);
        return surface;
    }

    static inline std::unique_ptr<gfx::FontEngine> engine_;
};

// Exact values belong to the installed face; the relations do not.
TEST_F(SystemFontTest, LatinAndCjkMetricsAreSaneAndStableAtEachSize) {
    for (int size : kSizes) {
        auto font = Open(size);
        const gfx::TextExtent w = font->Extent(u"W");
        const gfx::TextExtent cjk = font->Extent(u"唐");
        EXPECT_EQ(w.height, size);
        EXPECT_EQ(cjk.height, size);
        EXPECT_GT(w.width, 0) << size;
        EXPECT_GT(cjk.width, w.width) << size;
        EXPECT_GE(cjk.width * 4, size * 3) << size;  // a CJK face: ideographs are full-width
        EXPECT_LE(cjk.width, 2 * size) << size;
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(font->Extent(u"W").width, w.width);
            EXPECT_EQ(Open(size)->Extent(u"唐").width, cjk.width);
        }
    }
}

// The pixels a text leaves on white, at the cell's top-left corner.
std::vector<gfx::Pixel> Drawn(gfx::SystemFont& font, std::u16string_view text, int width, int height) {
    gfx::Surface surface(width, height);
    gfx::FillRect(surface, surface.Bounds(), kWhite);
    gfx::DeviceContext dc(&surface);
    font.DrawAt(dc, text, 0, 0, surface.Bounds());
    return surface.pixels;
}

// A learner must tell "small" from "sma11" and "Colours" from "C0l0urs".
TEST_F(SystemFontTest, LettersThatLookAlikeInTheMingFaceDifferAtEachSize) {
    const std::u16string_view pairs[][2] = {{u"l", u"1"}, {u"O", u"0"}, {u"I", u"l"}};
    for (int size : kSizes) {
        auto font = Open(size);
        for (const auto& pair : pairs) {
            EXPECT_NE(Drawn(*font, pair[0], size, size), Drawn(*font, pair[1], size, size))
                << size << " " << static_cast<char>(pair[0][0]) << static_cast<char>(pair[1][0]);
        }
    }
}

// Latin, Greek and Cyrillic come from a sans face sized so that its ascender
// and descender fill the cell: accents and descenders stay within a row or
// two of it (size / 12), as the Ming face's own ideographs do.
TEST_F(SystemFontTest, EveryScriptInksInsideTheCell) {
    const std::u16string_view texts[] = {u"ÀÉÎÕÜgjpqy", u"ΩΣάβγ", u"ДЖЩЙщу", u"唐国"};
    for (int size : kSizes) {
        auto font = Open(size);
        for (std::u16string_view text : texts) {
            gfx::Surface surface = Blank(font->Extent(text).width + 2 * size, 3 * size);
            gfx::DeviceContext dc(&surface);
            font->DrawAt(dc, text, size, size, surface.Bounds());
            const Ink ink = FindInk(surface, kWhite);
            EXPECT_GT(ink.count, 0) << size;
            const int slack = size / 12;
            EXPECT_GE(ink.top, size - slack) << size << " " << static_cast<int>(text[0]);
            EXPECT_LE(ink.bottom, 2 * size + slack) << size << " " << static_cast<int>(text[0]);
        }
    }
}

// A character that no installed face has: a noncharacter of the last plane.
constexpr char16_t kNoFaceHasIt[] = u"\U0010FFFE";

// Whether fontconfig knows an installed face with the character.
bool SomeFaceHas(char32_t code) {
    char command[64];
    std::snprintf(command, sizeof command, "fc-list ':charset=%x' file 2>/dev/null", static_cast<unsigned>(code));
    FILE* list = popen(command, "r");
    if (!list) return false;
    char line[512];
    const bool found = std::fgets(line, sizeof line, list) != nullptr;
    pclose(list);
    return found;
}

// Hangul, Thai, Devanagari, Ethiopic and Tibetan: neither the Ming face nor
// its fallback has them; where another installed face has one, that face
// draws it.
TEST_F(SystemFontTest, ACharacterTheFontsOwnFacesLackComesFromAFaceThatHasIt) {
    int tried = 0;
    for (const char16_t code : {u'\uD55C', u'\u0E01', u'\u0915', u'\u1200', u'\u0F40'}) {
        if (!SomeFaceHas(code)) continue;
        ++tried;
        for (int size : kSizes) {
            auto font = Open(size);
            const std::u16string text(1, code);
            EXPECT_NE(Drawn(*font, text, 2 * size, 2 * size), Drawn(*font, kNoFaceHasIt, 2 * size, 2 * size))
                << std::hex << static_cast<int>(code) << std::dec << " at " << size;
            EXPECT_GT(font->Extent(text).width, 0);
        }
    }
    if (tried == 0) GTEST_SKIP() << "no installed face has any of the characters";
}

TEST_F(SystemFontTest, ControlCharactersHaveNoWidthAndASurrogatePairIsOneCharacter) {
    auto font = Open(12);
    EXPECT_EQ(font->Extent(u"\t\n\r\x01\x1f\x7f\u0085").width, 0);
    EXPECT_EQ(font->Extent(u"a\tb\n").width, font->Extent(u"ab").width);
    EXPECT_EQ(font->Extent(u"\U0001D11E").width, font->CharWidth(0x1D11E));
    EXPECT_EQ(font->Extent(u"\xD834").width, font->CharWidth(0xD834));  // a lone surrogate
    EXPECT_EQ(font->Extent(u"").height, 12);
}

TEST_F(SystemFontTest, MeasuredWidthIsWhereDrawingGoesOn) {
    const std::u16string first = u"Hello 你好, ";
    const std::u16string second = u"世界 Wqj!";
    for (int size : kSizes) {
        auto font = Open(size);
        gfx::Surface whole = Blank(400, 40);
        gfx::Surface parts = Blank(400, 40);
        gfx::DeviceContext wholeDc(&whole);
        gfx::DeviceContext partsDc(&parts);
        font->DrawAt(wholeDc, first + second, 3, 2, whole.Bounds());
        font->DrawAt(partsDc, first, 3, 2, parts.Bounds());
        font->DrawAt(partsDc, second, 3 + font->Extent(first).width, 2, parts.Bounds());
        EXPECT_GT(FindInk(whole, kWhite).count, 0);
        EXPECT_EQ(whole.pixels, parts.pixels) << size;
        EXPECT_EQ(font->Extent(first + second).width,
                  font->Extent(first).width + font->Extent(second).width);
    }
}

TEST_F(SystemFontTest, TextIsDrawnInTheTextColourAndClipped) {
    for (int size : {12, 18}) {
        auto font = Open(size);
        gfx::Surface surface = Blank(200, 40);
        gfx::DeviceContext dc(&surface);
        dc.textColour = 0x0000FF;  // red
        const gfx::Rect box{10, 5, 30, 5 + size};
        font->DrawInRect(dc, u"唐W唐W唐W", box, 0);
        const Ink ink = FindInk(surface, kWhite);
        EXPECT_GT(ink.count, 0);
        EXPECT_GE(ink.left, box.left);
        EXPECT_LE(ink.right, box.right);
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.bottom);
        for (gfx::Pixel p : surface.pixels) {
            if (p == kWhite) continue;
            // Red over white: full red, green and blue fading alike.
            EXPECT_EQ(p >> 16, 0xFFu);
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
        }
        // At 12 pixels the Ming face's own bitmaps are crisp: pure red.
        if (size == 12) {
            gfx::Surface cjk = Blank(200, 40);
            gfx::DeviceContext cjkDc(&cjk);
            cjkDc.textColour = 0x0000FF;
            font->DrawInRect(cjkDc, u"唐唐", box, 0);
            for (gfx::Pixel p : cjk.pixels) {
                if (p != kWhite) {
                    EXPECT_EQ(p, 0xFF0000u);
                }
            }
        }
        gfx::Surface unclipped = Blank(200, 40);
        gfx::DeviceContext unclippedDc(&unclipped);
        font->DrawInRect(unclippedDc, u"唐W唐W唐W", box, fmt::kNoClip);
        EXPECT_GT(FindInk(unclipped, kWhite).right, box.right);
    }
}

TEST_F(SystemFontTest, FormatFlagsPlaceTheLineInItsRectangle) {
    auto font = Open(12);
    const std::u16string text = u"W唐";
    const int width = font->Extent(text).width;
    const gfx::Rect box{10, 5, 110, 45};
    auto inkOf = [&](unsigned format) {
        gfx::Surface surface = Blank(200, 60);
        gfx::DeviceContext dc(&surface);
        font->DrawInRect(dc, text, box, format);
        return FindInk(surface, kWhite);
    };
    const Ink plain = inkOf(0);
    struct Case {
        unsigned format;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {fmt::kCenter, (100 - width) / 2, 0},
        {fmt::kRight, 100 - width, 0},
        {fmt::kSingleLine | fmt::kVCenter, 0, (40 - 12) / 2},
        {fmt::kVCenter, 0, 0},  // vertical centring is for single lines only
        {fmt::kCenter | fmt::kSingleLine | fmt::kVCenter | fmt::kNoClip, (100 - width) / 2,
         (40 - 12) / 2},
    };
    for (const Case& c : cases) {
        const Ink ink = inkOf(c.format);
        EXPECT_EQ(ink.left, plain.left + c.dx) << c.format;
        EXPECT_EQ(ink.top, plain.top + c.dy) << c.format;
        EXPECT_EQ(ink.count, plain.count) << c.format;
    }
}

TEST_F(SystemFontTest, QuarterTurnsDrawTheSamePixelsTurned) {
    const std::u16string text = u"唐W";
    auto upright = Open(12);
    gfx::Surface plain = Blank(40, 40);
    gfx::DeviceContext plainDc(&plain);
    upright->DrawAt(plainDc, text, 0, 0, plain.Bounds());
    ASSERT_GT(FindInk(plain, kWhite).count, 0);

    struct Case {
        TextRotation turn;
        int x, y;
    };
    for (const Case& c :
         {Case{TextRotation::Clockwise, 30, 2}, Case{TextRotation::Anticlockwise, 2, 38}}) {
        auto font = Open(12, c.turn);
        EXPECT_EQ(font->Extent(text).width, upright->Extent(text).width);
        gfx::Surface turned = Blank(40, 40);
        gfx::DeviceContext dc(&turned);
        font->DrawAt(dc, text, c.x, c.y, turned.Bounds());
        int matched = 0;
        for (int ty = 0; ty < 16; ++ty) {
            for (int tx = 0; tx < 30; ++tx) {
                const bool clockwise = c.turn == TextRotation::Clockwise;
                const int sx = clockwise ? c.x - ty - 1 : c.x + ty;
                const int sy = clockwise ? c.y + tx : c.y - tx - 1;
                EXPECT_EQ(turned.At(sx, sy), plain.At(tx, ty)) << tx << "," << ty;
                matched += plain.At(tx, ty) != kWhite;
            }
        }
        EXPECT_EQ(FindInk(turned, kWhite).count, matched);
    }
}

TEST_F(SystemFontTest, HeightsOutsideOneTo255MakeNoFont) {
    EXPECT_FALSE(engine_->OpenFont(u"宋体", 0));
    EXPECT_FALSE(engine_->OpenFont(u"宋体", 256));
    EXPECT_TRUE(engine_->OpenFont(u"DejaVu Sans", 12));
}

TEST(AppFonts, AreMadePerProfileAndMeasured) {
    struct Case {
        ProfileId profile;
        int normal;
        int large;
    };
    for (const Case& c : {Case{ProfileId::Vga, 18, 24}, Case{ProfileId::QvgaPocketPc, 12, 16},
                          Case{ProfileId::Small, 12, 16}}) {
        testing::TestDevice device(c.profile);
        AppContext& ctx = device.ctx;
        ASSERT_TRUE(CreateAppFonts(ctx));
        EXPECT_EQ(ctx.normalFont.pixelHeight, c.normal);
        EXPECT_EQ(ctx.largeFont.pixelHeight, c.large);
        // The faces are opened by the first measure, not before.
        EXPECT_EQ(ctx.shell.fontEngine->OpenFaceCount(), 0u);
        const FontMetrics& normal = ctx.fontMetrics[0];
        const FontMetrics& large = ctx.fontMetrics[1];
        EXPECT_EQ(normal.cjkLineHeight, c.normal);
        EXPECT_EQ(large.cjkLineHeight, c.large);
        EXPECT_EQ(normal.latinHeight, c.normal);
        EXPECT_GT(normal.latinWidth, 0);
        EXPECT_GT(normal.cjkWidth, normal.latinWidth);
        EXPECT_GT(large.cjkWidth, normal.cjkWidth);
        EXPECT_GT(ctx.shell.fontEngine->OpenFaceCount(), 0u);

        // Deleting the fonts lets the painter go of them; the engine stays.
        ctx.textPainter.drawFont = ctx.normalFont.font.get();
        ctx.textPainter.measureFont = ctx.largeFont.font.get();
        const gfx::FontEngine* engine = ctx.shell.fontEngine.get();
        DeleteAppFonts(ctx);
        EXPECT_EQ(ctx.textPainter.drawFont, nullptr);
        EXPECT_EQ(ctx.textPainter.measureFont, nullptr);
        EXPECT_FALSE(ctx.normalFont.IsCreated());
        ASSERT_TRUE(CreateAppFonts(ctx));
        EXPECT_EQ(ctx.shell.fontEngine.get(), engine);
    }
}

// Printable ASCII and the Chinese punctuation of the demo courses, with
// accented letters that reach above a line. (A ring or tilde over a
// capital may reach a pixel beyond the face's ascender.)
std::u16string LineTestText() {
    std::u16string text;
    for (char16_t c = u'!'; c < 0x7F; ++c) text += c;
    return text + u"\u2014\u2026\u3001\u3002\uFF01\uFF08\uFF09\uFF0C\uFF1A\uFF1B\uFF1F" + u"ÀÉÎÜàéîõüå唐国";
}

// The program's fonts in a profile: normal and large, and the turned ones
// where the profile turns text.
std::vector<std::unique_ptr<gfx::SystemFont>> ProfileFonts(AppContext& ctx) {
    std::vector<std::unique_ptr<gfx::SystemFont>> fonts;
    fonts.push_back(std::move(ctx.normalFont.font));
    fonts.push_back(std::move(ctx.largeFont.font));
    if (ctx.profile->hasRotation) {
        for (std::size_t which : {0, 1})
            for (bool clockwise : {true, false})
                fonts.push_back(CreateRotatedFont(ctx, ctx.fontMetrics[which].cjkLineHeight, clockwise));
    }
    return fonts;
}

// The pixels of one character drawn from the middle of a square of three
// cells, which holds it in whichever direction the font runs.
std::vector<gfx::Pixel> DrawnInTheMiddle(gfx::SystemFont& font, std::u16string_view text) {
    const int size = font.CellHeight();
    gfx::Surface surface(3 * size, 3 * size);
    gfx::FillRect(surface, surface.Bounds(), kWhite);
    gfx::DeviceContext dc(&surface);
    font.DrawAt(dc, text, 3 * size / 2, 3 * size / 2, surface.Bounds());
    return surface.pixels;
}

// A demo course's sentence ends in "." or "。": none of its characters may
// show as the missing-glyph box in any font of any profile.
TEST(AppFonts, TheDemoCoursesCharactersNeverDrawTheMissingGlyph) {
    for (const ScreenProfile& profile : AllProfiles()) {
        testing::TestDevice device(profile.id);
        ASSERT_TRUE(CreateAppFonts(device.ctx));
        for (const auto& font : ProfileFonts(device.ctx)) {
            ASSERT_TRUE(font);
            const std::vector<gfx::Pixel> missing = DrawnInTheMiddle(*font, kNoFaceHasIt);
            const int size = font->CellHeight();
            for (const char16_t c : LineTestText()) {
                const std::vector<gfx::Pixel> drawn = DrawnInTheMiddle(*font, std::u16string(1, c));
                EXPECT_NE(drawn, missing) << profile.name << " " << size << ": U+" << std::hex
                                          << static_cast<int>(c);
                EXPECT_TRUE(std::ranges::any_of(drawn, [](gfx::Pixel p) { return p != kWhite; }))
                    << profile.name << " " << size << ": U+" << std::hex << static_cast<int>(c);
            }
        }
    }
}

// Text centred in a line of the measured line height never inks outside
// it, whichever face draws it: lines laid at that height never touch.
TEST(AppFonts, TextCentredInALineOfTheLineHeightStaysInIt) {
    const std::u16string text = LineTestText();
    for (const ProfileId id : {ProfileId::Vga, ProfileId::QvgaPocketPc}) {
        testing::TestDevice device(id);
        AppContext& ctx = device.ctx;
        ASSERT_TRUE(CreateAppFonts(ctx));
        for (const auto& [font, m] : {std::pair{ctx.normalFont.font.get(), ctx.fontMetrics[0]},
                                      std::pair{ctx.largeFont.font.get(), ctx.fontMetrics[1]}}) {
            const int line = m.lineHeight;
            EXPECT_GE(line, font->CellHeight());
            EXPECT_LE(line, font->CellHeight() * 3 / 2);
            gfx::Surface surface(font->Extent(text).width + 4, 3 * line);
            gfx::FillRect(surface, surface.Bounds(), kWhite);
            gfx::DeviceContext dc(&surface);
            font->DrawInRect(dc, text, {2, line, surface.width - 2, 2 * line},
                             fmt::kSingleLine | fmt::kVCenter | fmt::kNoClip);
            const Ink ink = FindInk(surface, kWhite);
            EXPECT_GE(ink.top, line) << font->CellHeight();
            EXPECT_LE(ink.bottom, 2 * line) << font->CellHeight();
        }
    }
}

TEST(AppFonts, AFontThatCannotBeMadeGetsNominalMetrics) {
    const FontMetrics m = MeasureFontMetrics(nullptr, 16);
    EXPECT_EQ(m.cjkLineHeight, 16);
    EXPECT_EQ(m.latinWidth, 8);
    EXPECT_EQ(m.cjkWidth, 16);
    EXPECT_EQ(m.latinHeight, 16);
    EXPECT_EQ(m.lineHeight, 16);
}

}  // namespace
}  // namespace vane
