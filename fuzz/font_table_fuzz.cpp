// The bitmap font table of a skin pack: parse it, then read every glyph bit
// and proportional entry that the parsed records address.
#include <cstdint>
#include <span>

#include "ui/font_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vane::FontRecords fonts{};
    std::uint8_t count = 0;
    if (!vane::ParseFontTable(std::span(data, size), fonts, count)) return 0;
    unsigned sum = 0;
    for (std::uint8_t i = 0; i < count; ++i) {
        const auto& font = fonts[i];
        for (std::size_t bit = 0; bit < font.glyphs.size() * 8 && bit < 4096; ++bit) {
            sum += vane::GlyphBit(font.glyphs, bit);
        }
        if (font.IsProportional()) {
            for (char32_t c = font.first; c < font.end; ++c) {
                const auto glyph = vane::ProportionalEntry(font, c);
                sum += glyph.width;
                if (glyph.rows > 0) sum += vane::GlyphBit(font.glyphs, glyph.offset * 8);
            }
        }
    }
    return sum == 0xFFFFFFFFu;
}
