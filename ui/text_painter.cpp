/*
 * Measures and draws text that mixes a bitmap glyph font with a system font. SplitRuns cuts a text
 * into runs of characters inside and outside the glyph font and stores them in the painter;
 * RunsWidth and DrawTextRuns read those runs, so they follow the split of the same text. Font
 * selection picks a record by face id and pixel size and sets the glyph font that the split uses.
 * Phonetic bytes use a proportional font loaded on first use, and they break into lines that keep
 * stress and length marks with their symbols. All drawing goes through the painter's ops, which
 * SelectDisplayTransform sets.
 */
#include "ui/text_painter.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/app_context.h"
#include "ui/display_transform.h"
#include "ui/phonetic_map.h"

namespace vane {
namespace {

namespace fmt = gfx::text_format;

std::u16string_view Clamp(std::u16string_view text) { return text.substr(0, kMaxPainterText); }

std::span<const std::uint8_t> Clamp(std::span<const std::uint8_t> bytes) {
    return bytes.first(std::min(bytes.size(), kMaxPainterText));
}

using PainterText = std::array<char16_t, kMaxPainterText>;

// The text as it is measured and drawn: when it holds widened spaces, a
// copy in which they are ideographic spaces. text is already clamped.
std::u16string_view WidenSpaces(const TextPainter& painter, std::u16string_view text,
                                PainterText& copy) {
    // lower_bound needs widenedSpaces sorted by address, and std::less orders even pointers into
    // different buffers. Only entries inside [text.data(), end) that still point at a plain space
    // are changed. The returned view points into copy, so the caller keeps copy alive while it
    // uses the text.
    const std::vector<const char16_t*>& spaces = painter.widenedSpaces;
    if (spaces.empty() || text.empty()) return text;
    const std::less<const char16_t*> before;
    const char16_t* const end = text.data() + text.size();
    auto space = std::lower_bound(spaces.begin(), spaces.end(), text.data(), before);
    if (space == spaces.end() || !before(*space, end)) return text;
    std::copy(text.begin(), text.end(), copy.begin());
    for (; space != spaces.end() && before(*space, end); ++space) {
        const std::size_t at = static_cast<std::size_t>(*space - text.data());
        if (copy[at] == u' ') copy[at] = kWidenedSpace;
    }
    return {copy.data(), text.size()};
}

// With the line-feed flag a text's last character below U+0020 is left out.
std::u16string_view DropLineEnd(const TextPainter& painter, std::u16string_view text) {
    if (painter.lineFeed && !text.empty() && text.back() < u' ') text.remove_suffix(1);
    return text;
}

// Sets the glyph's set bits in colour at (x + column, y + row), each point
// mapped by transform when one is given.
void PlotGlyph(gfx::DeviceContext& dc, gfx::Colour colour, std::span<const std::uint8_t> bits,
               int columns, int rows, int x, int y, const TextPainter* transform) {
    // A row count of 0 stands for 16. Bits run row by row, so bit r * columns + c is column c of
    // row r.
    if (rows == 0) rows = 16;
    std::size_t bit = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c, ++bit) {
            if (!GlyphBit(bits, bit)) continue;
            int px = x + c;
            int py = y + r;
            if (transform) transform->ops.outputPixel(*transform, px, py);
            gfx::SetPixel(dc, px, py, colour);
        }
    }
}

std::span<const std::uint8_t> From(std::span<const std::uint8_t> bits, std::size_t offset) {
    return offset < bits.size() ? bits.subspan(offset) : std::span<const std::uint8_t>{};
}

// Draws a proportional glyph in colour into dc (transform as in PlotGlyph);
// returns its advance.
int PlotProportional(gfx::DeviceContext& dc, gfx::Colour colour, const BitmapFont& font, int x,
                     int y, char32_t code, const TextPainter* transform) {
    const ProportionalGlyph g = ProportionalEntry(font, code);
    // Width 0 means the code has no glyph: nothing is drawn and no room is taken. The advance is
    // the width plus a one-pixel gap, as in ProportionalAdvance, so measuring and drawing agree.
    if (g.width == 0) return 0;
    PlotGlyph(dc, colour, From(font.glyphs, g.offset), g.width, g.rows, x, y + g.rowOffset,
              transform);
    return g.width + 1;
}

int ProportionalAdvance(const BitmapFont& font, char32_t code) {
    const int width = ProportionalEntry(font, code).width;
    return width == 0 ? 0 : width + 1;
}

// Width of characters that all lie inside font.
int BitmapRunWidth(const BitmapFont& font, std::u16string_view text) {
    if (!font.IsProportional()) return font.pixelSize * static_cast<int>(text.size());
    int width = 0;
    for (char16_t c : text) width += ProportionalAdvance(font, c);
    return width;
}

// Width of the runs of the last split of text.
int RunsWidth(TextPainter& painter, std::u16string_view text) {
    // Reads painter.runs as the last SplitRuns left them, so text must be the text that was split.
    const BitmapFont* font = GlyphFont(painter);
    int width = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < painter.runCount; ++i) {
        const std::u16string_view run = text.substr(at, painter.runs[i].length);
        width += painter.runs[i].inFont ? BitmapRunWidth(*font, run)
                                        : SystemTextWidth(run, painter.measureFont);
        at += run.size();
    }
    return width;
}

void DrawComposedSyllable(const TextPainter& painter, const BitmapFont& font,
                          const ComposedLayout& layout, int x, int y, char16_t code) {
    // Each upper part has kFinalsPerUpper entries, and the first of them means no final. Example:
    // code = first + 2 * kFinalsPerUpper + 3 gives upper 2 and final 3, drawn as upper entry 2
    // above final-table entry 2. Without a final, the full s by s glyph of upper 2 is drawn.
    const int k = code - font.first;
    const int upper = k / kFinalsPerUpper;
    const int finalIndex = k % kFinalsPerUpper;
    const int s = font.pixelSize;
    if (finalIndex == 0) {
        DrawGlyphBits(From(font.glyphs, std::size_t(upper) * layout.fullBytes), s, s, x, y,
                      painter);
        return;
    }
    DrawGlyphBits(From(font.glyphs, layout.UpperTable() + std::size_t(upper) * layout.upperBytes),
                  s, layout.upperRows, x, y, painter);
    DrawGlyphBits(
        From(font.glyphs, layout.FinalTable() + std::size_t(finalIndex - 1) * layout.finalBytes), s,
        layout.finalRows, x, y + layout.upperRows, painter);
}

bool EnsurePhonetic(TextPainter& painter) {
    // Pixel size 0 marks the phonetic font as not loaded; the table's first record is taken on
    // first use. On false the callers measure 0 and draw nothing.
    if (painter.phonetic.pixelSize != 0) return true;
    FontRecords fonts{};
    std::uint8_t count = 0;
    if (!ParseFontTable(PhoneticFontTable(), fonts, count) || count == 0) return false;
    painter.phonetic = fonts[0];
    return true;
}

bool Opens(const PhoneticLine& line) { return line.begin == 0; }
bool Closes(const PhoneticLine& line, std::span<const std::uint8_t> bytes) { return line.end >= bytes.size(); }
std::span<const std::uint8_t> LineBytes(std::span<const std::uint8_t> bytes, const PhoneticLine& line) {
    const std::size_t end = std::min(line.end, bytes.size());
    const std::size_t begin = std::min(line.begin, end);
    return bytes.subspan(begin, end - begin);
}

// Moves x for centred or right-aligned text of width total in w, only ever
// to the right.
int AlignX(int x, int w, int total, unsigned format) {
    // Example: x 10, w 100, total 40 gives 40 centred and 70 right-aligned. A total of 140 would
    // start left of x, so 10 is kept.
    int aligned = x;
    if (format & fmt::kCenter)
        aligned = x + (w - total) / 2;
    else if (format & fmt::kRight)
        aligned = x + w - total;
    return std::max(x, aligned);
}

}  // namespace

void KeepPoint(const TextPainter&, int&, int&) {}

void PlainTextOut(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                  unsigned format, const TextPainter& painter) {
    if (!painter.drawFont) return;
    painter.drawFont->DrawInRect(dc, text, {x, y, x + w, y + h}, format);
}

void SelectFontFace(AppContext& ctx, std::uint8_t fontId) {
    TextPainter& painter = ctx.textPainter;
    // Face 0, or a font table that is not loaded and cannot be loaded, means system font only.
    if (fontId == 0 || (painter.fontTable.empty() && !LoadFontTable(ctx))) {
        painter.fontMode = kSystemFontOnly;
        painter.currentFont = kNoFontRecord;
        painter.glyphFont = kNoFontRecord;
        return;
    }
    painter.fontMode = 0;
    const BitmapFont* current = CurrentFont(painter);
    // The search runs only when the face changes and takes the first record with that id; an
    // unknown face sets currentFont to kNoFontRecord. The size pass below may then move to the
    // record of the stored size, and it sets the glyph font.
    if (!current || current->id != fontId) {
        painter.currentFont = kNoFontRecord;
        for (std::uint8_t i = 0; i < painter.fontCount; ++i) {
            if (painter.fonts[i].id == fontId) {
                painter.currentFont = i;
                break;
            }
        }
    }
    SetFontPixelSize(painter, painter.pixelSize);
}

void SelectSystemFont(AppContext& ctx) { SelectFontFace(ctx, 0); }

void SetFontPixelSize(TextPainter& painter, std::uint8_t size) {
    painter.pixelSize = size;
    const BitmapFont* current = CurrentFont(painter);
    // The 12-pixel record of a face is looked for just before the 16-pixel one: size 12 looks one
    // back, 16 looks one ahead, and other sizes stay. Example: with records [A 12, A 16] and index
    // 0 current, size 16 moves to index 1, but only when that record is face A at 16.
    if (current && current->pixelSize != size) {
        const int i = painter.currentFont;
        const int neighbour = size == 12 ? i - 1 : size == 16 ? i + 1 : i;
        if (neighbour != i && neighbour >= 0 && neighbour < painter.fontCount &&
            painter.fonts[neighbour].id == current->id &&
            painter.fonts[neighbour].pixelSize == size)
            painter.currentFont = static_cast<std::uint8_t>(neighbour);
    }
    current = CurrentFont(painter);
    painter.glyphFont = current && current->HasGlyphs() ? painter.currentFont : kNoFontRecord;
}

const BitmapFont* CurrentFont(const TextPainter& painter) {
    return painter.currentFont < painter.fontCount ? &painter.fonts[painter.currentFont] : nullptr;
}

const BitmapFont* GlyphFont(const TextPainter& painter) {
    return painter.glyphFont < painter.fontCount ? &painter.fonts[painter.glyphFont] : nullptr;
}

int SystemTextWidth(std::u16string_view text, gfx::SystemFont* font) {
    return font ? font->Extent(text).width : 0;
}

std::uint8_t SplitRuns(TextPainter& painter, std::u16string_view text) {
    text = Clamp(text);
    painter.runCount = 0;
    const BitmapFont* font = GlyphFont(painter);
    if (!font || text.empty()) return 0;
    bool anyInside = false;
    std::size_t count = 0;
    for (char16_t c : text) {
        const bool inside = font->Contains(c);
        anyInside = anyInside || inside;
        // Neighbouring characters on the same side of the font join one run. Example: with x
        // outside and Y inside, u"xxYYx" gives {out 2}, {in 2}, {out 1}. When nothing lies inside
        // the font no runs are reported, so callers use the system font.
        if (count > 0 && painter.runs[count - 1].inFont == inside)
            ++painter.runs[count - 1].length;
        else
            painter.runs[count++] = {inside, 1};
    }
    painter.runCount = anyInside ? static_cast<std::uint8_t>(count) : 0;
    return painter.runCount;
}

int MeasureText(TextPainter& painter, std::u16string_view text) {
    text = DropLineEnd(painter, Clamp(text));
    if (text.empty()) return 0;
    if (SplitRuns(painter, text) == 0) return SystemTextWidth(text, painter.measureFont);
    return RunsWidth(painter, text);
}

int TextWidth(std::u16string_view text, TextPainter& painter, std::uint8_t* runHint) {
    PainterText widened;
    text = WidenSpaces(painter, Clamp(text), widened);
    // runHint is read and written. No hint, or a value other than 0 and 2, measures with the
    // system font alone; 0 or 2 measures by runs, and 0 becomes 2 once runs are found.
    // System-font-only mode writes 0 to it.
    if (painter.fontMode == kSystemFontOnly) {
        if (runHint) *runHint = 0;
        return SystemTextWidth(text, painter.measureFont);
    }
    if (!runHint || (*runHint != 0 && *runHint != 2))
        return SystemTextWidth(text, painter.measureFont);
    const int width = MeasureText(painter, text);
    // 2, not the run count: a hint of 1 would later mean "system font only".
    if (*runHint == 0 && painter.runCount != 0) *runHint = 2;
    return width;
}

int PhoneticTextWidth(TextPainter& painter, std::span<const std::uint8_t> bytes) {
    bytes = Clamp(bytes);
    return PhoneticTextWidth(painter, bytes, {0, bytes.size()});
}

int PhoneticTextWidth(TextPainter& painter, std::span<const std::uint8_t> bytes, const PhoneticLine& line) {
    if (!EnsurePhonetic(painter)) return 0;
    bytes = Clamp(bytes);
    const BitmapFont& font = painter.phonetic;
    int width = 0;
    if (Opens(line)) width += ProportionalAdvance(font, kPhoneticOpen);
    if (Closes(line, bytes)) width += ProportionalAdvance(font, kPhoneticClose);
    for (std::uint8_t b : LineBytes(bytes, line)) width += ProportionalAdvance(font, b);
    return width;
}

namespace {

// Whether a line of a transcription may end before bytes[i]: not behind a
// stress mark, which marks the syllable after it, nor before a length mark,
// which lengthens the vowel before it.
bool MayBreakPhoneticAt(std::span<const std::uint8_t> bytes, std::size_t i) {
    const std::uint8_t before = bytes[i - 1];
    return before != kPhoneticPrimaryStress && before != kPhoneticSecondaryStress &&
           bytes[i] != kPhoneticLengthMark;
}

// Where a line that begins at begin and has no room for bytes[i] ends: at
// the last break the marks allow, else at i, so that every line holds a
// symbol.
std::size_t PhoneticCut(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t i) {
    // Example: bytes a, primary stress, b with begin 0 and i 2. Cut 2 follows the stress and is
    // refused, while cut 1 is allowed, so the stress goes down with b. With no allowed cut, i is
    // returned.
    for (std::size_t cut = i; cut > begin; --cut) {
        if (MayBreakPhoneticAt(bytes, cut)) return cut;
    }
    return i;
}

}  // namespace

std::vector<PhoneticLine> BreakPhonetic(TextPainter& painter, std::span<const std::uint8_t> bytes, int width) {
    bytes = Clamp(bytes);
    std::vector<PhoneticLine> lines;
    PhoneticLine line;
    if (EnsurePhonetic(painter)) {
        const BitmapFont& font = painter.phonetic;
        // The first line carries the opening mark, so its width starts there; the closing mark is
        // counted with the last byte.
        int used = ProportionalAdvance(font, kPhoneticOpen);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const int advance = ProportionalAdvance(font, bytes[i]);
            const int closing = i + 1 == bytes.size() ? ProportionalAdvance(font, kPhoneticClose) : 0;
            // The bytes between the cut and i go down, and their width starts the new line; the
            // loop repeats while they still do not fit. Each cut lies past begin, so the loop
            // ends, and i > line.begin lets a byte wider than the line stand alone. Example: width
            // 20, opening mark 4, bytes of 6: 10 and 16 fit, the third byte makes 22, and an
            // allowed cut at 2 gives the first line bytes 0 to 2.
            while (used + advance + closing > width && i > line.begin) {
                line.end = PhoneticCut(bytes, line.begin, i);
                lines.push_back(line);
                line.begin = line.end;
                used = 0;
                for (std::size_t j = line.begin; j < i; ++j) used += ProportionalAdvance(font, bytes[j]);
            }
            used += advance;
        }
    }
    line.end = bytes.size();
    lines.push_back(line);
    return lines;
}

void DrawTextRuns(TextPainter& painter, int x, int y, int w, int h, std::u16string_view text,
                  unsigned format, bool split) {
    PainterText widened;
    text = WidenSpaces(painter, Clamp(text), widened);
    if (text.empty() || !painter.drawDc) return;
    text = DropLineEnd(painter, text);
    // Unsplit text, or text with nothing in the glyph font, goes whole to textOut with the
    // caller's format.
    if (!split || SplitRuns(painter, text) == 0) {
        painter.ops.textOut(*painter.drawDc, text, x, y, w, h, format, painter);
        return;
    }
    const BitmapFont& font = *GlyphFont(painter);
    // Alignment is done here from the width of all runs, because each run is drawn at its own x
    // and system runs go out with kNoClip. Vertical centring uses the glyph font's size for every
    // run.
    if (format & (fmt::kCenter | fmt::kRight)) x = AlignX(x, w, RunsWidth(painter, text), format);
    if (format & fmt::kVCenter) y += (h - font.pixelSize) / 2;
    std::size_t at = 0;
    for (std::size_t i = 0; i < painter.runCount; ++i) {
        const std::u16string_view run = text.substr(at, painter.runs[i].length);
        at += run.size();
        int advance = 0;
        if (painter.runs[i].inFont) {
            advance = DrawBitmapRun(painter, font, x, y, run);
        } else {
            advance = SystemTextWidth(run, painter.measureFont);
            painter.ops.textOut(*painter.drawDc, run, x, y, w, h, fmt::kNoClip, painter);
        }
        x += advance;
        // w shrinks with each advance, so a later system run gets only the room that is left.
        w -= advance;
    }
}

int DrawBitmapRun(const TextPainter& painter, const BitmapFont& font, int x, int y,
                  std::u16string_view text) {
    const int start = x;
    if (font.IsProportional()) {
        for (char16_t c : text) x += DrawProportionalGlyph(painter, font, x, y, c);
        return x - start;
    }
    const int s = font.pixelSize;
    // Syllables are built from parts only for the composed Korean face at a size that
    // ComposedLayoutFor knows; otherwise each glyph is a plain s by s bitmap.
    const std::optional<ComposedLayout> layout =
        font.id == kComposedKoreanId ? ComposedLayoutFor(s) : std::nullopt;
    for (char16_t c : text) {
        if (layout) {
            DrawComposedSyllable(painter, font, *layout, x, y, c);
        } else {
            // A plain glyph takes s * s bits: 32 bytes at 16 pixels and 18 at 12, so first + 2
            // starts at byte 64 of a 16-pixel table.
            const std::size_t offset = std::size_t(c - font.first) * s * s / 8;
            DrawGlyphBits(From(font.glyphs, offset), s, s, x, y, painter);
        }
        x += s;
    }
    return x - start;
}

int DrawProportionalGlyph(const TextPainter& painter, const BitmapFont& font, int x, int y,
                          char32_t code) {
    // Without a device context this only measures, returning the advance that drawing would take.
    if (!painter.drawDc) return ProportionalAdvance(font, code);
    return PlotProportional(*painter.drawDc, painter.ops.textColour, font, x, y, code, &painter);
}

void DrawGlyphBits(std::span<const std::uint8_t> bits, int columns, int rows, int x, int y,
                   const TextPainter& painter) {
    if (!painter.drawDc) return;
    PlotGlyph(*painter.drawDc, painter.ops.textColour, bits, columns, rows, x, y, &painter);
}

void DrawHorizontalLine(const TextPainter& painter, int y, int x1, int x2) {
    if (!painter.drawDc) return;
    int ax = x1;
    int ay = y;
    int bx = x2;
    int by = y;
    // Only the two ends are mapped, and the line between them is drawn in the pen colour, not the
    // text colour.
    painter.ops.outputPixel(painter, ax, ay);
    painter.ops.outputPixel(painter, bx, by);
    gfx::DrawLine(*painter.drawDc, ax, ay, bx, by, painter.drawDc->penColour);
}

void DrawPhonetic(TextPainter& painter, gfx::DeviceContext& dc, gfx::Colour colour, int x, int y,
                  int w, int h, int cellHeight, unsigned format,
                  std::span<const std::uint8_t> bytes) {
    bytes = Clamp(bytes);
    DrawPhonetic(painter, dc, colour, x, y, w, h, cellHeight, format, bytes, {0, bytes.size()});
}

void DrawPhonetic(TextPainter& painter, gfx::DeviceContext& dc, gfx::Colour colour, int x, int y,
                  int w, int h, int cellHeight, unsigned format,
                  std::span<const std::uint8_t> bytes, const PhoneticLine& line) {
    if (!EnsurePhonetic(painter)) return;
    bytes = Clamp(bytes);
    const BitmapFont& font = painter.phonetic;
    if (format & (fmt::kCenter | fmt::kRight))
        x = AlignX(x, w, PhoneticTextWidth(painter, bytes, line), format);
    if (format & fmt::kVCenter) y += (h - font.pixelSize) / 2;
    // Example: h 30 and pixel size 12 with kVCenter move y down 9; a cellHeight of 16 then puts
    // the glyphs 2 lower still.
    const int top = y + (cellHeight - font.pixelSize) / 2;
    // Phonetic glyphs go straight into dc in the given colour, without the painter's transform.
    if (Opens(line)) x += PlotProportional(dc, colour, font, x, top, kPhoneticOpen, nullptr);
    // Bytes outside the font's range have no glyph and are skipped.
    for (std::uint8_t b : LineBytes(bytes, line)) x += PlotProportional(dc, colour, font, x, top, b, nullptr);
    if (Closes(line, bytes)) PlotProportional(dc, colour, font, x, top, kPhoneticClose, nullptr);
}

int SelectDisplayTransform(TextPainter& painter, int set) {
    // A painter that does not rotate, or a set out of range, gets set 0; the installed set is
    // stored and returned.
    if (!painter.rotates || set < 0 || set >= kTransformSetCount) set = 0;
    const DisplayTransformSet& routines = TransformSetRoutines(set);
    painter.ops.inputPoint = routines.inputPoint;
    painter.ops.outputPoint = routines.outputPoint;
    painter.ops.outputPixel = routines.outputPixel;
    painter.ops.textOut = routines.textOut;
    painter.transformSet = static_cast<std::uint8_t>(set);
    return set;
}

void TransformRect(const TextPainter& painter, int& x, int& y, int& w, int& h) {
    // Mode 0 leaves the rectangle as it is. Otherwise x, y is mapped by outputPoint and width and
    // height trade places; mode 1 then moves x back by the new width, and mode 2 moves y back by
    // the new height. Example: mode 1 with w 100 and h 20 ends with w 20, h 100 and x 20 left of
    // the mapped point.
    if (painter.transformMode == 0) return;
    painter.ops.outputPoint(painter, x, y);
    std::swap(w, h);
    if (painter.transformMode == 1)
        x -= w;
    else if (painter.transformMode == 2)
        y -= h;
}

void TransformInputPoint(AppContext& ctx, int& x, int& y) {
    ctx.textPainter.ops.inputPoint(ctx.textPainter, x, y);
}

}  // namespace vane
