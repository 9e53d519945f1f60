// The line table of one or two texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vane {

struct AppContext;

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
};

// A place in the text: the first visible line and the cursor's line.
struct LinePosition {
    std::uint16_t firstVisibleLine = 0;
    std::uint16_t cursorLine = 0;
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

}  // namespace vane
