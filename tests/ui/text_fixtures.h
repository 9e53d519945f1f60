// Font tables made in a few lines from their documented layout, and ways to
// look at what was drawn on a surface or asked of the text output.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"
#include "ui/font_table.h"
#include "ui/text_painter.h"

namespace vane::testing {

constexpr gfx::Pixel kWhite = 0xFFFFFF;

struct TableFont {
    std::uint8_t id = 0;
    std::uint8_t widthByte = 0;
    std::uint8_t pixelSize = 0;
    std::uint8_t flags = 0;
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    std::vector<std::uint8_t> block;  // placed one after another
};

inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::vector<std::uint8_t> MakeFontTable(const std::vector<TableFont>& fonts) {
    const std::size_t n = fonts.size();
    std::vector<std::uint8_t> table(4 + 12 * n, 0);
    table[0] = static_cast<std::uint8_t>(n);
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TableFont& f = fonts[i];
        table[4 + 4 * i] = f.id;
        table[5 + 4 * i] = f.widthByte;
        table[6 + 4 * i] = f.pixelSize;
        table[7 + 4 * i] = f.flags;
        Put16(table, 4 + 4 * n + 4 * i, f.first);
        Put16(table, 6 + 4 * n + 4 * i, f.end);
        Put32(table, 4 + 8 * n + 4 * i, offset);
        offset += static_cast<std::uint32_t>(f.block.size());
    }
    for (const TableFont& f : fonts) table.insert(table.end(), f.block.begin(), f.block.end());
    return table;
}

// A proportional glyph; width 0 is a code without glyph.
struct PropGlyph {
    int width = 0;
    int rowOffset = 0;
    int rows = 16;
    std::vector<std::uint8_t> bits;  // ceil(width x rows / 8) bytes
};

inline std::vector<std::uint8_t> MakeProportionalBlock(const std::vector<PropGlyph>& glyphs) {
    std::vector<std::uint8_t> entries;
    std::vector<std::uint8_t> bits;
    for (const PropGlyph& g : glyphs) {
        const std::size_t at = bits.size();
        entries.push_back(static_cast<std::uint8_t>(g.width << 4 | g.rowOffset));
        entries.push_back(static_cast<std::uint8_t>((at >> 8) << 4 | (g.rows & 0x0F)));
        entries.push_back(static_cast<std::uint8_t>(at & 0xFF));
        bits.insert(bits.end(), g.bits.begin(), g.bits.end());
    }
    entries.insert(entries.end(), bits.begin(), bits.end());
    return entries;
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Bits of a glyph of columns x rows with only column 0 set: a bar that
// marks where the glyph was drawn.
inline std::vector<std::uint8_t> BarGlyph(int columns, int rows) {
    std::vector<std::uint8_t> bits((static_cast<std::size_t>(columns) * rows + 7) / 8, 0);
    for (int r = 0; r < rows; ++r) {
        const std::size_t bit = static_cast<std::size_t>(r) * columns;
        bits[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    return bits;
}

// Every pixel of the surface that differs from background.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    int count = 0;
};

inline Ink FindInk(const gfx::Surface& surface, gfx::Pixel background) {
    Ink ink{surface.width, surface.height, 0, 0, 0};
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (surface.At(x, y) == background) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

// What the text output routine was asked to draw.
struct TextCall {
    std::u16string text;
    int x = 0;
    int y = 0;
    unsigned format = 0;
};

inline std::vector<TextCall>& Calls() {
    static std::vector<TextCall> calls;
    return calls;
}

// A text output for a painter that records each call in Calls() and draws nothing.
inline void RecordText(gfx::DeviceContext&, std::u16string_view text, int x, int y, int, int, unsigned format,
                       const TextPainter&) {
    Calls().push_back({std::u16string(text), x, y, format});
}

}  // namespace vane::testing
