/*
 * Shared drawing pieces for the skin: the colours kept exact when a palette is reduced, toolbar
 * keys in three looks, glyphs and labels centred in a sprite, and the title bar. DrawKeyText and
 * DrawTitlePiece both size their text with FitWidth and place it with DrawTextCentred from the
 * text module. DrawTitlePiece first paints the bar with PaintTitleBar and then draws on top of it.
 */
#include "tools/skin/style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vane::skin {

std::span<const Rgb> KeyColours() {
    // The fills the program paints beside the pictures are kept too, so that
    // a sprite standing on them shows no seam.
    static constexpr std::array kKeep = {
        colour::kWhite,          colour::kTitleTop,       colour::kTitleBottom,
        colour::kSteel,          colour::kDrillFill,      colour::kDictionaryFill,
        colour::kDictionaryPen,  colour::kHome,           colour::kKeyFace,
        colour::kOffFace};
    // The array is static, so the returned span stays valid for the whole program.
    return kKeep;
}

Rgb KeyIconColour(KeyLook look) {
    switch (look) {
    case KeyLook::Normal: return colour::kDeepBlue;
    case KeyLook::Lit: return colour::kWhite;
    case KeyLook::Off: return colour::kOffIcon;
    }
    // Reached only when look holds a value outside the three enumerators.
    return colour::kDeepBlue;
}

void DrawKey(Canvas& canvas, const Sprite& s, KeyLook look) {
    canvas.FillRect(s.x, s.y, s.w, s.h, colour::kWhite);
    // The corner radius is a sixth of the shorter side, clamped to [2, 7]. An 18-high key gets 3;
    // a 60×60 key would get 10, which is clamped to 7.
    const double r = std::clamp(std::min(s.w, s.h) / 6.0, 2.0, 7.0);
    const double x = s.x + 1;
    const double y = s.y + 1;
    const double w = s.w - 2;
    const double h = s.h - 2;
    switch (look) {
    case KeyLook::Normal:
        canvas.Fill(RoundRect(x, y, w, h, r), colour::kKeyBorder);
        // The face is inset 1 px with a radius 1 px smaller, which leaves a 1-px border ring.
        canvas.Fill(RoundRect(x + 1, y + 1, w - 2, h - 2, r - 1), colour::kKeyFace);
        break;
    case KeyLook::Lit: canvas.Fill(RoundRect(x, y, w, h, r), colour::kAccent); break;
    case KeyLook::Off:
        canvas.Fill(RoundRect(x, y, w, h, r), colour::kOffBorder);
        canvas.Fill(RoundRect(x + 1, y + 1, w - 2, h - 2, r - 1), colour::kOffFace);
        break;
    }
}

void DrawKeyGlyph(Canvas& canvas, const Sprite& s, Glyph glyph, double fraction, Rgb colour) {
    // The size is rounded to whole pixels and then centred. A 30×20 sprite with fraction 0.6 gets
    // size 12 at offset (9, 4).
    const double size = std::round(std::min(s.w, s.h) * fraction);
    DrawGlyph(canvas, glyph, s.x + (s.w - size) / 2, s.y + (s.h - size) / 2, size, colour);
}

void DrawKeyText(Canvas& canvas, Fonts& fonts, const Sprite& s, std::u32string_view text,
                 TextStyle style, Rgb colour) {
    style = FitWidth(fonts, text, style, s.w - 4);
    DrawTextCentred(canvas, fonts, text, style, s.x + s.w / 2.0, s.y + s.h / 2.0, colour);
}

void PaintTitleBar(Canvas& canvas, int x, int y, int w, int h) {
    // The last row becomes a steel edge and the rows above it form the gradient. With h = 5, body
    // is 4 and t is 0, 1/3, 2/3 and 1, then the steel row. With h = 1 there is one top-colour row
    // and no edge.
    const int body = std::max(1, h - 1);
    for (int row = 0; row < body; ++row) {
        const double t = body > 1 ? row / (body - 1.0) : 0;
        canvas.FillRect(x, y + row, w, 1, Mix(colour::kTitleTop, colour::kTitleBottom, t));
    }
    if (h > 1) canvas.FillRect(x, y + h - 1, w, 1, colour::kSteel);
}

void DrawTitlePiece(Canvas& canvas, Fonts& fonts, const Sprite& s, Glyph glyph, Rgb glyphColour,
                    std::u32string_view name) {
    // A piece of zero width draws nothing.
    if (s.w == 0) return;
    PaintTitleBar(canvas, s.x, s.y, s.w, s.h);
    // A thin divider where the title text begins.
    canvas.FillRect(s.x + s.w - 1, s.y + s.h / 4, 1, s.h / 2, colour::kSteel);
    const TextStyle wanted{static_cast<int>(s.h * 0.42), true};
    constexpr int kSmallest = 9;  // below this the name alone takes the piece
    const double icon = std::round(s.h * 0.55);
    const double iconX = s.x + std::round(s.h * 0.1);
    // With s.h = 30: the wanted size is 12 px, the icon is 17 px, iconX is s.x + 3, and the text
    // starts at s.x + 25.
    const double textLeft = iconX + icon + std::round(s.h * 0.15);
    const int room = static_cast<int>(s.x + s.w - textLeft) - 3;
    const TextStyle beside = FitWidth(fonts, name, wanted, room);
    // If the name still fits at 9 px or more beside the glyph, both are drawn side by side.
    // Otherwise the glyph is dropped and the name is refitted to the whole piece less 6 px.
    if (beside.px >= kSmallest) {
        DrawGlyph(canvas, glyph, iconX, s.y + (s.h - icon) / 2, icon, glyphColour);
        const int ink = InkWidth(fonts, name, beside);
        // Centring at textLeft plus half the ink width puts the ink's left edge at textLeft.
        DrawTextCentred(canvas, fonts, name, beside, textLeft + ink / 2.0, s.y + s.h / 2.0,
                        colour::kTitleText);
        return;
    }
    const TextStyle alone = FitWidth(fonts, name, wanted, s.w - 6);
    // Centring on (s.w − 1) / 2 leaves out the divider column.
    DrawTextCentred(canvas, fonts, name, alone, s.x + (s.w - 1) / 2.0, s.y + s.h / 2.0,
                    colour::kTitleText);
}

}  // namespace vane::skin
