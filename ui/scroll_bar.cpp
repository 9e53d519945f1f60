#include "ui/scroll_bar.h"

#include "core/app_context.h"

namespace vane {

int TranslateScrollCode(std::uint32_t code, std::int64_t position) {
    switch (code) {
    case scroll_code::kLineUp: return -2;
    case scroll_code::kLineDown: return -3;
    case scroll_code::kPageUp: return -4;
    case scroll_code::kPageDown: return -5;
    case scroll_code::kThumbPosition: return position < 0 ? 0 : static_cast<int>(position & 0xFFFF);
    case scroll_code::kTop: return 0;
    case scroll_code::kBottom: return -1;
    default: return -6;
    }
}

void SetScrollBarPosition(AppContext& ctx, int firstVisibleLine) {
    if (ctx.shell.scrollBar) ctx.host->SetScrollBarPosition(firstVisibleLine);
}

void UpdateScrollBar(AppContext& ctx, int, int position) { SetScrollBarPosition(ctx, position); }

}  // namespace vane
