// The bitmap blocks of the font tables: composed Korean syllables and
// proportional fonts, in the layouts ui/font_table.h describes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/fonttable/font_source.h"

namespace vane::fonttable {

// Glyph bits packed most significant bit first, row after row.
class BitWriter {
public:
    void Append(const MonoImage& image);
    // Pads the last byte so that the next glyph starts on a byte.
    void EndGlyph();
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int used_ = 8;  // bits used of the last byte
};

// The composed-Korean block at 12 or 16 pixels (full, upper and final
// glyph tables); nullopt with a reason when the font cannot make it.
std::optional<std::vector<std::uint8_t>> ComposedKoreanBlock(const FontLibrary& library,
                                                             const FontSource& font, int pixelSize,
                                                             std::string& error);

// A glyph of a proportional font: its ink, rowOffset rows below the cell top.
struct CellGlyph {
    MonoImage ink;
    int rowOffset = 0;
};

// Renders the characters (0: no glyph) at ppem on one baseline, cut to
// their ink; nullopt when they do not fit a cell of cellRows rows or the
// entry fields (width up to 15, offset to the top up to 15).
std::optional<std::vector<std::optional<CellGlyph>>> RenderCells(const FontSource& font,
                                                                 const std::vector<char32_t>& chars,
                                                                 int ppem, int cellRows);

// Entries and glyph bits of a proportional font, one glyph per code of the
// range in order; nullopt when an offset outgrows its 12 bits.
std::optional<std::vector<std::uint8_t>> ProportionalBlock(
    const std::vector<std::optional<CellGlyph>>& glyphs);

// The largest rendering of the characters, from ppem cellRows down, whose
// proportional block fits cellRows rows and maxBytes. Glyphs given in
// presets (by index) are used as they are.
std::optional<std::vector<std::uint8_t>> FittedProportionalBlock(
    const FontSource& font, const std::vector<char32_t>& chars,
    const std::vector<std::optional<CellGlyph>>& presets, int cellRows, std::size_t maxBytes,
    int& ppem);

}  // namespace vane::fonttable
