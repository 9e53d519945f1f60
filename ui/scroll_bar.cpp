/*
 * Maps host scroll-bar actions to line targets or step codes, and passes position and range
 * changes on to the host, doing nothing when the shell has no scroll bar.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "core/app_context.h"

namespace vane {

int TranslateScrollCode(std::uint32_t code, std::int64_t position) {
    switch (code) {
    case scroll_code::kLineUp: return -2;
    case scroll_code::kLineDown: return -3;
    case scroll_code::kPageUp: return -4;
    case scroll_code::kPageDown: return -5;
    // Only the low 16 bits of the thumb position are used, so 70000 gives 4464; a negative
    // position gives 0. kThumbTrack falls to the default and gives -6.
    case scroll_code::kThumbPosition: return position < 0 ? 0 : static_cast<int>(position & 0xFFFF);
    case scroll_code::kTop: return 0;
    case scroll_code::kBottom: return -1;
    default: return -6;
    }
}

void SetScrollBarPosition(AppContext& ctx, int firstVisibleLine) {
    if (ctx.shell.scrollBar) ctx.host->SetScrollBarPosition(firstVisibleLine);
}

void PlaceScrollBar(AppContext& ctx, int y, int height) {
    if (ctx.shell.scrollBar) ctx.host->PlaceScrollBar(y, height);
}

void UpdateScrollBar(AppContext& ctx, int maximum, int position) {
    if (!ctx.shell.scrollBar) return;
    // A text of a page or less has nothing to scroll: its range ends at 0.
    maximum = std::max(0, maximum);
    const ScrollBarState now = ctx.host->ScrollBar();
    if (maximum != now.maximum) ctx.host->SetScrollBarRange(now.minimum, maximum);
    if (position != now.position) ctx.host->SetScrollBarPosition(position);
}

}  // namespace vane
