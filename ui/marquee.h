// A line of text that scrolls through a box too narrow for it: the title
// line, and the download centre's status line. It waits, moves left until
// it has left its box, comes back in from the right, stops at the left edge,
// waits again, and so on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;

constexpr std::uint32_t kMarqueeTimerId = 213;

// Marquee state words.
constexpr std::uint16_t kMarqueeMeasureAgain = 0x8000;  // measure the title at the next paint
constexpr std::uint16_t kMarqueeScrolling = 0x2000;     // a pause count in the low 12 bits
constexpr std::uint16_t kMarqueeReturning = 0x1000;     // scrolling, back in from the right
constexpr std::uint16_t kMarqueeFirstPause = 0x2003;    // three ticks before the first step
constexpr std::uint16_t kMarqueeEdgePause = 0x200F;     // fifteen ticks at the left edge

// Timer periods.
constexpr std::uint32_t kMarqueePauseMs = 1000;
constexpr std::uint32_t kMarqueeStepMs = 140;

struct MarqueeState {
    std::uint16_t state = 0;  // 0 idle, kMarqueeMeasureAgain, or the running state
    std::uint16_t boxWidth = 0;
    std::int16_t leftEdge = 0;  // x of the box
    std::uint16_t textWidth = 0;
    std::int32_t x = 0;  // where the text starts now
    std::uint8_t boxHeight = 0;
    std::uint8_t textLength = 0;
    std::int16_t y = 0;  // top of the box
    // The box the text is drawn in; empty while the clip is not set up.
    gfx::Rect clip;
    // A copy of the text: the title it came from may be moved or freed while
    // the marquee runs.
    std::array<char16_t, 255> text{};

    std::u16string_view Text() const { return {text.data(), textLength}; }
};

// Stops the marquee timer, drops the clip and sets the state word.
void StopMarquee(AppContext& ctx, std::uint16_t newState);
// One timer tick of a marquee: pauses count down, then the text moves 5
// pixels to the left (repaintFlag is then ORed into the repaint flags).
// The title marquee switches the marquee timer between its two periods,
// any other marquee the screen timer. Returns 2 when the text moved.
int StepMarquee(AppContext& ctx, MarqueeState& marquee, std::int32_t repaintFlag);
// The marquee timer: steps the title marquee; when it is idle, stops the
// timer and drops the clip. A HandlerResult.
int MarqueeTimer(AppContext& ctx);
// With create, sets the clip to the marquee's box; without, drops it.
void SetUpMarqueeClip(MarqueeState& marquee, bool create);
// Draws the text at its present x, visible only inside the clip.
void DrawMarqueeText(AppContext& ctx, gfx::DeviceContext& dc, const MarqueeState& marquee);

}  // namespace vane
