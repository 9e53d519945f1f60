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
// The colours of item 0: the six the program reads and the five it carries.
constexpr Rgb kTitleText = Hex(0x000000);        // on the title strip
constexpr Rgb kDrillHeaderText = Hex(0x808080);  // list label and counts
constexpr Rgb kDrillFill = Hex(0xB0E3F9);        // the drill's header box
constexpr Rgb kDictionaryFill = Hex(0xB6DBFC);   // the dictionary's header band
constexpr Rgb kDictionaryPen = Hex(0xADE2F7);    // the line under a section label
constexpr Rgb kLabelText = Hex(0x000000);        // section labels
constexpr Rgb kSteel = Hex(0x6D9BBF);            // strip edge and dividers
constexpr Rgb kDeepBlue = Hex(0x2B638F);         // icons on light faces
constexpr Rgb kBlack = Hex(0x000000);
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kSilver = Hex(0xC0C0C0);

// The skin's own.
constexpr Rgb kTitleTop = Hex(0xF5FBFF);     // title strip, top to bottom
constexpr Rgb kTitleBottom = Hex(0xCDEBFA);
constexpr Rgb kAccent = Hex(0x2F86D1);       // lit keys, marks
constexpr Rgb kKeyBorder = Hex(0xA9C8DF);
constexpr Rgb kKeyFace = Hex(0xF5FAFE);
constexpr Rgb kOffFace = Hex(0xF6F7F9);
constexpr Rgb kOffBorder = Hex(0xDFE4EA);
constexpr Rgb kOffIcon = Hex(0xB7C0CB);
constexpr Rgb kRecord = Hex(0xE5484D);
constexpr Rgb kHome = Hex(0xF1F5FA);      // home background
constexpr Rgb kHomeEdge = Hex(0xC3CFDD);  // the rim of its disc
constexpr Rgb kInk = Hex(0x22313F);       // captions and labels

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

// The title strip's rows over a rectangle: light, so that the title text
// (black) reads on it; the same in every column, so that it tiles.
void PaintTitleBar(Canvas& canvas, int x, int y, int w, int h);
// A title bar's left piece: the mode's glyph in its colour and its name in
// the title text's colour.
void DrawTitlePiece(Canvas& canvas, Fonts& fonts, const Sprite& s, Glyph glyph, Rgb glyphColour,
                    std::u32string_view name);

}  // namespace vane::skin
