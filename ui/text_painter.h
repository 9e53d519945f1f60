// The text painter: measures and draws a line of text with the characters
// inside the selected bitmap font's range drawn from that font and all
// others with the system font, in one colour. It also carries the display
// transform through which stylus points, glyph pixels and text output pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/system_font.h"
#include "ui/font_table.h"

namespace vane {

struct AppContext;
struct TextPainter;

// Texts given to the painter hold at most this many characters; longer ones
// are cut to it.
constexpr std::size_t kMaxPainterText = 255;
// What a widened space is measured and drawn as: an ideographic space.
constexpr char16_t kWidenedSpace = u'\u3000';
// Font mode of the system font alone (no bitmap font selected).
constexpr std::uint8_t kSystemFontOnly = 12;
constexpr std::uint8_t kNoFontRecord = 255;

// Maps a point in place.
using PointTransform = void (*)(const TextPainter& painter, int& x, int& y);
// Draws system-font text into the rectangle (x, y, w, h) with text_format
// flags, in the font the painter has selected for drawing.
using TextOutput = void (*)(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w,
                            int h, unsigned format, const TextPainter& painter);

void KeepPoint(const TextPainter& painter, int& x, int& y);
// The plain text output: the text drawn into the rectangle with the format.
void PlainTextOut(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                  unsigned format, const TextPainter& painter);

struct DisplayTransformOps {
    gfx::Colour textColour = 0;  // bitmap glyphs; kept in step with the DC's by the drawing code
    PointTransform inputPoint = KeepPoint;   // stylus point to layout point
    PointTransform outputPoint = KeepPoint;  // layout point to screen point (text, rectangles)
    PointTransform outputPixel = KeepPoint;  // layout pixel to screen pixel (glyphs, lines)
    TextOutput textOut = PlainTextOut;
};

// One run of a split text: all characters inside or all outside the font.
struct PainterRun {
    bool inFont = false;
    std::uint8_t length = 0;
};

struct TextPainter {
    int screenWidth = 0;
    int screenHeight = 0;
    gfx::DeviceContext* drawDc = nullptr;     // set while a paint runs
    gfx::SystemFont* drawFont = nullptr;      // system font selected for drawing
    gfx::DeviceContext* measureDc = nullptr;  // set while text is measured
    gfx::SystemFont* measureFont = nullptr;   // system font selected for measuring
    DisplayTransformOps ops;
    bool rotates = false;            // the profile has the turned display sets
    std::uint8_t transformSet = 0;   // the set in force: 0 identity, 1 or 2 a turn
    std::uint8_t transformMode = 0;  // 0 identity, 1 or 2 the rotation the screens recorded
    bool lineFeed = false;        // measuring and drawing leave out a last character below U+0020
    std::uint8_t fontMode = 0;    // kSystemFontOnly or 0
    std::uint8_t pixelSize = 12;  // wanted size of bitmap fonts, 12 or 16

    // The loaded font table: its own buffer when read from the pack, else
    // the built-in bytes. Empty until a bitmap font is first selected.
    std::vector<std::uint8_t> fontTableBuffer;
    std::span<const std::uint8_t> fontTable;
    FontRecords fonts{};
    std::uint8_t fontCount = 0;
    std::uint8_t currentFont = kNoFontRecord;  // index into fonts
    std::uint8_t glyphFont = kNoFontRecord;    // the current font when it has glyph bitmaps

    BitmapFont phonetic;  // parsed on first use

    // Spaces measured and drawn as kWidenedSpace, found by where they lie
    // (sorted): the texts keep ordinary spaces, which word rules treat as
    // separators. Only compared, never read through: the screen that sets
    // them clears them before its texts go.
    std::vector<const char16_t*> widenedSpaces;

    // Result of the last split: 255 characters make at most 255 runs.
    std::array<PainterRun, kMaxPainterText + 1> runs{};
    std::uint8_t runCount = 0;

    TextPainter() = default;
    TextPainter(TextPainter&&) = default;
    TextPainter& operator=(TextPainter&&) = default;
    // The font records point into the table buffer: no copies.
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
};

// Fonts.
// 0: the system font only. Otherwise loads the font table when none is
// loaded and makes the first record with that id the current font at the
// painter's pixel size; an id the table lacks leaves no current font.
void SelectFontFace(AppContext& ctx, std::uint8_t fontId);
void SelectSystemFont(AppContext& ctx);
// Stores the wanted size and moves the current font to its neighbour record
// of the same id with that size, when there is one.
void SetFontPixelSize(TextPainter& painter, std::uint8_t size);
const BitmapFont* CurrentFont(const TextPainter& painter);
const BitmapFont* GlyphFont(const TextPainter& painter);

// Measuring.
// Width of the text in a system font; 0 without a font.
int SystemTextWidth(std::u16string_view text, gfx::SystemFont* font);
// Splits the text into runs inside and outside the glyph font's range;
// returns the run count, 0 when no run is inside the font.
std::uint8_t SplitRuns(TextPainter& painter, std::u16string_view text);
int MeasureText(TextPainter& painter, std::u16string_view text);
// Width of the text. runHint: null or 1 for the system font alone; 0 to find
// out, and then set to 2 when the text has bitmap-font runs, else left 0; 2
// for a text known to have such runs.
int TextWidth(std::u16string_view text, TextPainter& painter, std::uint8_t* runHint);
// A line of a phonetic transcription broken to a width: the bytes from
// begin to end. The line that begins the transcription carries the opening
// delimiter, the one that ends it the closing delimiter.
struct PhoneticLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const PhoneticLine&) const = default;
};

// Width DrawPhonetic gives the bytes, delimiters included.
int PhoneticTextWidth(TextPainter& painter, std::span<const std::uint8_t> bytes);
// Width of one line of the transcription, with the delimiters it carries.
int PhoneticTextWidth(TextPainter& painter, std::span<const std::uint8_t> bytes, const PhoneticLine& line);
// Breaks a transcription between symbols into lines no wider than width,
// delimiters included; one that fits stays one line. No line ends with a
// stress mark or starts with a length mark while a break elsewhere on it can
// keep them with their symbols. The last symbol goes down with the closing
// delimiter when that does not fit behind it, and a symbol wider than the
// line takes a line of its own.
std::vector<PhoneticLine> BreakPhonetic(TextPainter& painter, std::span<const std::uint8_t> bytes, int width);

// Drawing (into the painter's drawing DC, through the display transform).
void DrawTextRuns(TextPainter& painter, int x, int y, int w, int h, std::u16string_view text,
                  unsigned format, bool split);
// Draws characters that all lie inside font; returns their advance.
int DrawBitmapRun(const TextPainter& painter, const BitmapFont& font, int x, int y,
                  std::u16string_view text);
int DrawProportionalGlyph(const TextPainter& painter, const BitmapFont& font, int x, int y,
                          char32_t code);
// Sets the glyph's set bits in the text colour; rows 0 means 16.
void DrawGlyphBits(std::span<const std::uint8_t> bits, int columns, int rows, int x, int y,
                   const TextPainter& painter);
void DrawHorizontalLine(const TextPainter& painter, int y, int x1, int x2);
// A phonetic transcription between its two delimiters, in colour into dc,
// without the display transform. Bytes outside the font's range are skipped.
void DrawPhonetic(TextPainter& painter, gfx::DeviceContext& dc, gfx::Colour colour, int x, int y,
                  int w, int h, int cellHeight, unsigned format,
                  std::span<const std::uint8_t> bytes);
// One line of the transcription, drawn as the whole one is.
void DrawPhonetic(TextPainter& painter, gfx::DeviceContext& dc, gfx::Colour colour, int x, int y,
                  int w, int h, int cellHeight, unsigned format,
                  std::span<const std::uint8_t> bytes, const PhoneticLine& line);

// Display transform.
// Installs the operations of a set (0 identity, 1 a quarter turn clockwise,
// 2 anticlockwise) and returns the set in force, which the screens record
// as the transform mode. A painter whose profile does not turn, or a set out
// of range, gets the identity and 0: a turned transform mode would move
// rectangles drawn upright.
int SelectDisplayTransform(TextPainter& painter, int set);
// Maps a rectangle under the transform mode to the screen: the point
// through the output transform, width and height exchanged, and the
// result's top-left corner.
void TransformRect(const TextPainter& painter, int& x, int& y, int& w, int& h);
// Maps a stylus point through the selected display transform.
void TransformInputPoint(AppContext& ctx, int& x, int& y);

}  // namespace vane
