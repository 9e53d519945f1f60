// The line table of one or two texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/surface.h"

namespace vane {

struct AppContext;

// TextLayoutFlags read by the drawing routines.
namespace layout_flags {
constexpr std::uint8_t kCursorOnLastRow = 0x20;  // the line cursor may stand on a page's last row
}  // namespace layout_flags

struct LayoutLine {
    std::uint32_t textOffset = 0;
    std::uint16_t length = 0;
};

struct TextLayout {
    std::unique_ptr<std::byte[]> storage;  // the line table's heap block
    LayoutLine* lines = nullptr;           // capacity entries inside storage
    std::uint16_t capacity = 0;
    std::uint16_t lineCount = 0;
    std::uint16_t linesPerPage = 0;
    std::uint16_t firstVisibleLine = 0;
    // The view rectangle, set by the caller before building.
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint8_t lineHeight = 0;  // pixels from one line to the next
    std::uint8_t linesShown = 0;  // lines of the current page
    std::uint8_t flags = 0;       // layout_flags
};

// A place in the text: the first visible line and the cursor's line, and
// the characters of the line it stands for.
struct LinePosition {
    std::uint16_t firstVisibleLine = 0;
    std::uint16_t cursorLine = 0;
    const char16_t* text = nullptr;  // the line's first character
    std::uint8_t count = 0;          // characters on the line
    std::uint8_t bitmapRuns = 0;     // the line has characters of the bitmap font
};

// The words of one line as (start, length) pairs counted from its start.
struct WordSpan {
    std::uint8_t start = 0;
    std::uint8_t length = 0;
};

struct WordSpans {
    static constexpr std::size_t kCapacity = 40;
    std::uint8_t wordCount = 0;
    std::uint8_t selected = 0;
    std::uint8_t lineLength = 0;
    std::int32_t lineIndex = -1;  // -1: no line
    std::array<WordSpan, kCapacity> words{};
};

// The position that shows line first, keeping the cursor's absolute line;
// false when the layout cannot give one.
bool PositionOfLine(const TextLayout& layout, int line, LinePosition& position);
void ApplyPosition(TextLayout& layout, const LinePosition& position);
// Moves through the layout by a screen key; a HandlerResult.
int Navigate(AppContext& ctx, TextLayout& layout, int screenKey);

// Allocates the line table; false when memory is short.
bool CreateTextLayout(AppContext& ctx, TextLayout& layout, std::uint16_t capacity);
void FreeTextLayout(TextLayout& layout);

// Stand-ins until the layout engine arrives: they keep the line table's
// shape but neither measure nor wrap.
// Closes the open line when it holds characters; with blankLine also adds
// one empty line. A full table keeps its count.
void Break(TextLayout& layout, bool blankLine);
// Puts the next count characters onto the open line, at most 63 to a line.
int Append(TextLayout& layout, std::uint32_t count, int mode, bool newParagraph);
// Draws nothing until the layout engine can walk its visible lines.
void DrawTextLayout(AppContext& ctx, TextLayout& layout, const WordSpans* spans,
                    std::span<const gfx::Colour, 2> lineColours, unsigned format);

}  // namespace vane
