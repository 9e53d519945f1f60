// System fonts: installed outline faces found through fontconfig and drawn
// with FreeType into the shared raster. A font is a face at a pixel height,
// optionally turned a quarter turn for the rotated display modes. Characters
// the face lacks come from a fallback face (DejaVu Sans), and those that
// face lacks too from any installed face that has them. Every character is
// measured from the face that draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/device_context.h"

namespace vane::gfx {

// Format flags of text drawn into a rectangle, as the program passes them.
namespace text_format {
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;  // with kSingleLine only
constexpr unsigned kSingleLine = 0x20;
constexpr unsigned kNoClip = 0x100;  // not clipped to the rectangle
}  // namespace text_format

// Direction of the text: a quarter turn clockwise runs the text downwards
// with the glyph tops to the right; anticlockwise runs it upwards.
enum class TextRotation : std::uint8_t { None, Clockwise, Anticlockwise };

struct TextExtent {
    int width = 0;
    int height = 0;  // the font's cell height, whatever the characters
};

// Rows a font's faces may ink outside its cell: above the cell top and
// below its bottom, each face's ascender and descender on its own baseline.
struct CellOverhang {
    int above = 0;
    int below = 0;
};

struct FontLibrary;
struct LoadedFace;

class SystemFont {
public:
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // Height of a text line: the pixel height the font was made with.
    int CellHeight() const { return pixelHeight_; }
    // How far the tallest of the font's faces reaches outside the cell.
    CellOverhang Overhang() const;
    // Whether any face was found for the font. The faces are looked up and
    // opened when the font first measures or draws (or is asked this); a
    // font without faces measures nothing and draws nothing.
    bool HasFace() const;

    // Advance of one character; 0 for control characters.
    int CharWidth(char32_t code);
    // Sum of the characters' advances (no kerning) and the cell height.
    TextExtent Extent(std::u16string_view text);

    // Draws text in the DC's text colour with the top-left corner of its
    // cell (in the text's own direction) at x, y; clipped to clip and to the
    // DC's limits.
    void DrawAt(DeviceContext& dc, std::u16string_view text, int x, int y, const Rect& clip);
    // Draws one line of text into rect with the text_format flags; clipped
    // to rect unless kNoClip. Placement is worked out in the text's own
    // direction, so it suits unrotated fonts.
    void DrawInRect(DeviceContext& dc, std::u16string_view text, const Rect& rect, unsigned format);
    // The top-left corner of the text's cell that DrawInRect gives, in the
    // text's own direction: turned text is placed in an upright rectangle
    // and then turned with it.
    void PlaceInRect(std::u16string_view text, const Rect& rect, unsigned format, int& x, int& y);

private:
    friend class FontEngine;
    struct Glyphs;
    SystemFont(std::unique_ptr<Glyphs> glyphs, int pixelHeight, TextRotation rotation);

    std::unique_ptr<Glyphs> glyphs_;
    int pixelHeight_ = 0;
    TextRotation rotation_ = TextRotation::None;
};

// FreeType and fontconfig, owned by whoever holds the engine (the shell).
// Faces opened once are shared by every font made from them.
class FontEngine {
public:
    // Null when FreeType or fontconfig cannot be started.
    static std::unique_ptr<FontEngine> Create();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The face of that name at pixelHeight (1 to 255). "宋体" is the
    // installed Song/Ming face (AR PL UMing) for CJK, with Latin, Greek and
    // Cyrillic from a clear sans face (Noto Sans, else DejaVu Sans) sized to
    // the same cell; other names go to fontconfig as they are. Null for a
    // height out of range or a name that is not valid text; the faces
    // themselves are found on the font's first use (see HasFace).
    std::unique_ptr<SystemFont> OpenFont(std::u16string_view faceName, int pixelHeight,
                                         TextRotation rotation = TextRotation::None);

    // The face files open now, shared by every font that uses them.
    std::size_t OpenFaceCount() const;

private:
    explicit FontEngine(std::shared_ptr<FontLibrary> library);
    std::shared_ptr<FontLibrary> library_;
};

}  // namespace vane::gfx
