// The scrolling title line.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

constexpr std::uint32_t kMarqueeTimerId = 213;

struct MarqueeState {
    std::uint16_t state = 0;  // 0 idle; 0x8000 measure again at the next paint
};

// Stops the marquee timer, frees its clip regions and sets its state word.
void StopMarquee(AppContext& ctx, std::uint16_t newState);
// One step of the marquee timer; a HandlerResult.
int MarqueeTimer(AppContext& ctx);

}  // namespace vane
