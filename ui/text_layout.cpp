#include "ui/text_layout.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/app_context.h"

namespace vane {

bool CreateTextLayout(AppContext& ctx, TextLayout& layout, std::uint16_t capacity) {
    FreeTextLayout(layout);
    static_assert(std::is_trivially_destructible_v<LayoutLine>);
    auto block = ctx.host->AllocateBlock(sizeof(LayoutLine) * capacity);
    if (!block) return false;
    layout.lines = std::uninitialized_value_construct_n(
                       reinterpret_cast<LayoutLine*>(block.get()), capacity) - capacity;
    layout.storage = std::move(block);
    layout.capacity = capacity;
    return true;
}

void FreeTextLayout(TextLayout& layout) { layout = TextLayout{}; }

// Line positions arrive with the layout engine; until then no text is laid
// out and there is no position to give.
bool PositionOfLine(const TextLayout&, int, LinePosition&) { return false; }

void ApplyPosition(TextLayout& layout, const LinePosition& position) {
    layout.firstVisibleLine = position.firstVisibleLine;
}

int Navigate(AppContext&, TextLayout&, int) { return 0; }

namespace {
constexpr std::uint32_t kMaxLineLength = 63;

// The open line, or null when the table has no room for one.
LayoutLine* OpenLine(TextLayout& layout) {
    return layout.lineCount < layout.capacity ? &layout.lines[layout.lineCount] : nullptr;
}

// Commits the open line and opens an empty one when the table has room.
void NewLine(TextLayout& layout) {
    if (layout.lineCount + 1 >= layout.capacity) return;
    ++layout.lineCount;
    layout.lines[layout.lineCount] = LayoutLine{};
}
}  // namespace

void Break(TextLayout& layout, bool blankLine) {
    const LayoutLine* open = OpenLine(layout);
    if (!open) return;
    if (open->length != 0) NewLine(layout);
    if (blankLine) NewLine(layout);
}

int Append(TextLayout& layout, std::uint32_t count, int, bool) {
    LayoutLine* open = OpenLine(layout);
    if (!open) return 0;
    const std::uint32_t room = kMaxLineLength - open->length;
    open->length = static_cast<std::uint16_t>(open->length + std::min(count, room));
    return 0;
}

void DrawTextLayout(AppContext&, TextLayout&, const WordSpans*, std::span<const gfx::Colour, 2>,
                    unsigned) {}

}  // namespace vane
