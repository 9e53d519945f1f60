/*
 * Finds fonts through fontconfig, loads them with FreeType and rasterises text into coverage
 * masks. Fonts::Open starts FreeType and fontconfig, then loads three faces in a fixed order; any
 * failure returns null with a message. Render sends each character through Impl::Load, which picks
 * the CJK face for Chinese code points, and sets the glyphs on one line with a 1-px margin. InkOf,
 * DrawTextCentred, InkWidth and FitWidth all work on Render's masks. Impl's destructor releases
 * the faces, then the library, then fontconfig.
 */
#include "tools/skin/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace vane::skin {
namespace {

struct Glyph {
    std::vector<std::uint8_t> alpha;
    int width = 0;
    int rows = 0;
    int left = 0;  // bitmap left relative to the pen
    int top = 0;   // bitmap top above the baseline
    int advance = 0;
};

// Code points in these ranges are drawn with the CJK face instead of DejaVu.
bool IsChinese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Finds the file of a family and style; refuses a substitute family so that
// the pictures never depend on whatever fontconfig falls back to.
bool FindFace(const char* family, const char* style, std::string& file, int& index,
              std::string& error) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    // The config and default substitutions fill in the pattern before matching, as fontconfig's
    // matching expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool ok = false;
    if (match != nullptr) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        int faceIndex = 0;
        bool familyFound = false;
        // A match may carry several family names; any one equal to the requested family is
        // accepted.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch;
             ++i) {
            if (std::string_view(reinterpret_cast<const char*>(matchedFamily)) == family) {
                familyFound = true;
            }
        }
        // Both the file and the face index are needed, because a collection file holds several
        // faces and the index picks one.
        if (familyFound && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
            ok = true;
        }
        FcPatternDestroy(match);
    }
    if (!ok) error = std::string("font not installed: ") + family + " " + style;
    return ok;
}

}  // namespace

struct Fonts::Impl {
    FT_Library library = nullptr;
    FT_Face sans = nullptr;
    FT_Face sansBold = nullptr;
    FT_Face cjk = nullptr;
    bool fontconfigStarted = false;

    // Faces are released before the library that owns them. FcFini runs only if FcInit succeeded.
    ~Impl() {
        for (FT_Face f : {sans, sansBold, cjk}) {
            if (f != nullptr) FT_Done_Face(f);
        }
        if (library != nullptr) FT_Done_FreeType(library);
        if (fontconfigStarted) FcFini();
    }

    bool Load(const char* family, const char* style, FT_Face& face, std::string& error) {
        std::string file;
        int index = 0;
        if (!FindFace(family, style, file, index, error)) return false;
        if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
            error = "cannot open font " + file;
            return false;
        }
        return true;
    }

    // Chinese characters use the CJK face whatever the bold flag says; other characters use the
    // bold or book face. If loading or rendering fails, the glyph comes back empty with zero
    // advance, so the character takes no room.
    Glyph Load(char32_t c, const TextStyle& style) {
        const bool chinese = IsChinese(c);
        FT_Face face = chinese ? cjk : (style.bold ? sansBold : sans);
        Glyph g;
        // The size is set on every call because one face serves every size.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.px));
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        if (chinese && style.bold && style.px >= 13) {
            // The Ming face is light; labels want a firmer stroke. Small
            // sizes stay as drawn, where emboldening fills the strokes in.
            const FT_Pos strength = std::max<FT_Pos>(64, style.px * 64 / 12);
            if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                FT_Outline_Embolden(&slot->outline, strength);
                slot->advance.x += strength;
            } else {
                FT_GlyphSlot_Embolden(slot);
            }
        }
        // Glyphs that are already bitmaps skip rendering.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            return g;
        }
        const FT_Bitmap& bm = slot->bitmap;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // Rounds the 26.6 advance to the nearest pixel by adding 32 (half a pixel) before
        // shifting.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.alpha.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
        for (int y = 0; y < g.rows; ++y) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                std::uint8_t a = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // Mono bitmaps hold one bit per pixel, most significant bit first; a set bit
                    // gives full coverage.
                    a = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
                } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    // Gray levels are scaled to 0–255 using num_grays. Any other pixel mode leaves
                    // the coverage at 0.
                    a = static_cast<std::uint8_t>(row[x] * 255 / std::max(1, bm.num_grays - 1));
                }
                g.alpha[static_cast<std::size_t>(y) * g.width + x] = a;
            }
        }
        return g;
    }
};

Fonts::Fonts(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Fonts::~Fonts() = default;

std::unique_ptr<Fonts> Fonts::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        error = "FreeType does not start";
        return nullptr;
    }
    if (!FcInit()) {
        error = "fontconfig does not start";
        return nullptr;
    }
    impl->fontconfigStarted = true;
    // The && chain stops at the first face that fails and keeps its message in error. Dropping
    // impl then releases whatever was already loaded.
    const bool ok = impl->Load("DejaVu Sans", "Book", impl->sans, error) &&
                    impl->Load("DejaVu Sans", "Bold", impl->sansBold, error) &&
                    impl->Load("AR PL UMing CN", "Light", impl->cjk, error);
    if (!ok) return nullptr;
    return std::unique_ptr<Fonts>(new Fonts(std::move(impl)));
}

Mask Fonts::Render(std::u32string_view text, const TextStyle& style, int& baseline) {
    std::vector<Glyph> glyphs;
    int ascent = 0;
    int descent = 0;
    int width = 0;
    int pen = 0;
    // The first pass only measures: ascent is the highest glyph top, descent the deepest drop
    // below the baseline, and width the furthest of the ink and the pen.
    for (char32_t c : text) {
        glyphs.push_back(impl_->Load(c, style));
        const Glyph& g = glyphs.back();
        ascent = std::max(ascent, g.top);
        descent = std::max(descent, g.rows - g.top);
        width = std::max(width, pen + g.left + g.width);
        pen += g.advance;
    }
    width = std::max(width, pen);
    // A 1-px margin on every side puts the baseline at row ascent + 1 and the pen at column 1.
    Mask mask(width + 2, ascent + descent + 2);
    baseline = ascent + 1;
    pen = 1;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int mx = pen + g.left + x;
                const int my = baseline - g.top + y;
                if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
                std::uint8_t& a = mask.alpha[static_cast<std::size_t>(my) * mask.width + mx];
                // Taking the maximum keeps overlapping glyphs from adding their coverage together.
                a = std::max(a, g.alpha[static_cast<std::size_t>(y) * g.width + x]);
            }
        }
        pen += g.advance;
    }
    return mask;
}

int Fonts::CapHeight(const TextStyle& style) {
    // The top of the rendered 'H' serves as the cap height; it is 0 if 'H' fails to load.
    return impl_->Load(U'H', style).top;
}

Ink InkOf(const Mask& mask) {
    // left and top start at the far edges and right and bottom at 0, so the first inked pixel sets
    // all four.
    Ink ink{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.At(x, y) == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    // If right is still 0, no pixel was inked and the result is all zeros.
    if (ink.right == 0) return {};
    return ink;
}

bool HasChinese(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), IsChinese);
}

void DrawTextCentred(Canvas& canvas, Fonts& fonts, std::u32string_view text, const TextStyle& style,
                     double cx, double cy, Rgb colour) {
    int baseline = 0;
    const Mask mask = fonts.Render(text, style, baseline);
    const Ink ink = InkOf(mask);
    double top = 0;
    double height = 0;
    // Chinese text is centred on its own ink, Latin text on the cap height, so Latin labels sit at
    // the same height whether or not they have descenders. With baseline 12 and cap height 9, top
    // is 3 and y is round(cy − 7.5).
    if (HasChinese(text)) {
        top = ink.top;
        height = ink.bottom - ink.top;
    } else {
        const int cap = fonts.CapHeight(style);
        top = baseline - cap;
        height = cap;
    }
    const int x = static_cast<int>(std::lround(cx - (ink.left + ink.right) / 2.0));
    const int y = static_cast<int>(std::lround(cy - top - height / 2.0));
    Composite(canvas, mask, x, y, colour);
}

int InkWidth(Fonts& fonts, std::u32string_view text, const TextStyle& style) {
    int baseline = 0;
    const Ink ink = InkOf(fonts.Render(text, style, baseline));
    return ink.right - ink.left;
}

TextStyle FitWidth(Fonts& fonts, std::u32string_view text, TextStyle style, int maxWidth) {
    while (style.px > 6 && InkWidth(fonts, text, style) > maxWidth) --style.px;
    return style;
}

}  // namespace vane::skin
