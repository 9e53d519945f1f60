// The scrolling title line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vane {

struct AppContext;

constexpr std::uint32_t kMarqueeTimerId = 213;

// Marquee state words.
constexpr std::uint16_t kMarqueeMeasureAgain = 0x8000;  // measure the title at the next paint
constexpr std::uint16_t kMarqueeFirstPause = 0x2003;    // three ticks before the first step

struct MarqueeState {
    std::uint16_t state = 0;  // 0 idle, kMarqueeMeasureAgain, or the running state
    std::uint16_t boxWidth = 0;
    std::int16_t leftEdge = 0;  // x of the box
    std::uint16_t textWidth = 0;
    std::int32_t x = 0;  // where the text starts now
    std::uint8_t boxHeight = 0;
    std::uint8_t textLength = 0;
    std::int16_t y = 0;  // top of the box
    // A copy of the text: the title it came from may be moved or freed while
    // the marquee runs.
    std::array<char16_t, 255> text{};

    std::u16string_view Text() const { return {text.data(), textLength}; }
};

// Stops the marquee timer and sets its state word.
void StopMarquee(AppContext& ctx, std::uint16_t newState);
// One step of the marquee timer; a HandlerResult.
int MarqueeTimer(AppContext& ctx);

}  // namespace vane
