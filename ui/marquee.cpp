#include "ui/marquee.h"

#include "core/app_context.h"

namespace vane {

void StopMarquee(AppContext& ctx, std::uint16_t newState) {
    ctx.host->StopTimer(kMarqueeTimerId);
    ctx.marquee.state = newState;
}

// The title marquee arrives with the screens' title bars; nothing scrolls yet.
int MarqueeTimer(AppContext&) { return 1; }

}  // namespace vane
