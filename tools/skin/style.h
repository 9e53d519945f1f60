// The skin's look: its colours and the pieces every sheet shares (title bar,
// toolbar keys).
#pragma once

#include <span>
#include <string_view>

#include "tools/skin/canvas.h"
#include "tools/skin/glyphs.h"
#include "tools/skin/layouts.h"
#include "tools/skin/text.h"

namespace vane::skin {

namespace colour {
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kInk = Hex(0x22313F);
constexpr Rgb kTitle = Hex(0x24548C);      // title bar
constexpr Rgb kTitleHigh = Hex(0x3868A3);  // its top line
constexpr Rgb kTitleLow = Hex(0x1A416F);   // its bottom line
constexpr Rgb kAccent = Hex(0x2F7FE0);
constexpr Rgb kBand = Hex(0xE3EDF9);  // drill header and dictionary band fills
constexpr Rgb kBandText = Hex(0x2B5688);
constexpr Rgb kHome = Hex(0xF1F5FA);  // home background
constexpr Rgb kDisc = Hex(0xFFFFFF);
constexpr Rgb kKeyBorder = Hex(0xC3CFDD);
constexpr Rgb kKeyIcon = Hex(0x24548C);
constexpr Rgb kKeyFace = Hex(0xF6F9FC);
constexpr Rgb kOffFace = Hex(0xF6F7F9);
constexpr Rgb kOffBorder = Hex(0xDFE4EA);
constexpr Rgb kOffIcon = Hex(0xB7C0CB);
constexpr Rgb kRecord = Hex(0xE5484D);
constexpr Rgb kPopupTitle = Hex(0xDCE7F4);
constexpr Rgb kPopupTitleHigh = Hex(0xEEF4FB);

// The modes' own colours.
constexpr Rgb kAudilo = Hex(0xF08A24);
constexpr Rgb kLegibo = Hex(0x2EA866);
constexpr Rgb kLexivo = Hex(0xE0A800);
constexpr Rgb kVocabo = Hex(0x8E5BE0);
constexpr Rgb kFrasio = Hex(0x2C9BD6);
constexpr Rgb kProbato = Hex(0xE5484D);
constexpr Rgb kDownload = Hex(0x12A39A);
}  // namespace colour

// Colours that every picture keeps exactly when its palette is reduced.
std::span<const Rgb> KeyColours();

enum class KeyLook {
    Normal,  // available
    Lit,     // switched on
    Off,     // not available
};

Rgb KeyIconColour(KeyLook look);
// A toolbar key filling the sprite, with a 1-pixel margin on white.
void DrawKey(Canvas& canvas, const Sprite& s, KeyLook look);
// A glyph centred in the sprite, size a fraction of the smaller side.
void DrawKeyGlyph(Canvas& canvas, const Sprite& s, Glyph glyph, double fraction, Rgb colour);
void DrawKeyText(Canvas& canvas, Fonts& fonts, const Sprite& s, std::u32string_view text,
                 TextStyle style, Rgb colour);

// The title bar's rows, as in the title strip, over a rectangle.
void PaintTitleBar(Canvas& canvas, int x, int y, int w, int h);
// A title bar's left piece: the mode's glyph and name in white.
void DrawTitlePiece(Canvas& canvas, Fonts& fonts, const Sprite& s, Glyph glyph,
                    std::u32string_view name);

}  // namespace vane::skin
