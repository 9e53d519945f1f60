// Phonetic transcriptions on a painted frame, read back from their ink. A
// transcription is read as the sequence of its inked columns, each given by
// the number of its inked pixels: read line after line, a transcription
// broken into lines gives the sequence of the same transcription drawn in
// one line exactly when every symbol is drawn once, whole, in order, with
// the opening delimiter first and the closing one last.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/surface.h"
#include "ui/phonetic_map.h"
#include "ui/text_painter.h"

namespace vane::testing {

// Fifty symbols, wider together than a line of any view, whose glyphs all
// lie between the rows of the delimiters, so that lines of 14 pixels or
// more keep each line's ink in its own row.
inline std::vector<std::uint8_t> FiftyPhoneticSymbols() {
    constexpr std::string_view kSymbols = "JmwKBUVW^hkunvxyzpqgNZFbdeo";
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; bytes.size() < 50; ++i) bytes.push_back(static_cast<std::uint8_t>(kSymbols[i % kSymbols.size()]));
    return bytes;
}

// Per inked column of box, left to right, its pixels of that colour.
inline std::vector<int> InkedColumns(const gfx::Surface& surface, const gfx::Rect& box, gfx::Pixel ink) {
    std::vector<int> columns;
    for (int x = box.left; x < box.right; ++x) {
        int inked = 0;
        for (int y = box.top; y < box.bottom; ++y) inked += surface.At(x, y) == ink ? 1 : 0;
        if (inked > 0) columns.push_back(inked);
    }
    return columns;
}

// The inked columns of the transcription drawn in one line.
inline std::vector<int> OneLineColumns(TextPainter& painter, std::span<const std::uint8_t> bytes) {
    constexpr gfx::Colour kInk = 0x0000FF;
    gfx::Surface line(PhoneticTextWidth(painter, bytes) + 16, 16);
    gfx::FillRect(line, line.Bounds(), 0xFFFFFF);
    gfx::DeviceContext dc(&line);
    DrawPhonetic(painter, dc, kInk, 0, 0, line.width, 16, 16, 0x100, bytes);
    return InkedColumns(line, line.Bounds(), gfx::PixelFromColour(kInk));
}

// The part of the frame inside box, for a golden picture.
inline gfx::Surface Cut(const gfx::Surface& frame, const gfx::Rect& box) {
    gfx::Surface part(box.Width(), box.Height());
    gfx::CopyRect(part, 0, 0, frame, box);
    return part;
}

}  // namespace vane::testing
