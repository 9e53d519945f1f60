#include "ui/text_layout.h"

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

}  // namespace vane
