/*
 * Steps and draws text that scrolls through a box, driven by a timer that calls StepMarquee once
 * per tick. The state word holds the phase, and its low 12 bits hold a pause count in ticks. The
 * title marquee, ctx.marquee, runs on the marquee timer and any other marquee on the screen timer.
 */
#include "ui/marquee.h"

#include "core/app_context.h"
#include "core/main_window.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

constexpr int kStep = 5;
constexpr std::uint16_t kPauseTicks = 0x0FFF;
// Where a text that has left the box comes back in: just inside its right edge.
constexpr int kReentryInset = 3;

// Restarts the marquee's timer at periodMs.
void SwitchTimer(AppContext& ctx, const MarqueeState& marquee, std::uint32_t periodMs) {
    // The title marquee is recognised by its address.
    if (&marquee == &ctx.marquee) {
        SetMarqueeTimer(ctx, 0);
        SetMarqueeTimer(ctx, periodMs);
    } else {
        StopScreenTimer(ctx);
        StartScreenTimer(ctx, periodMs);
    }
}

}  // namespace

void StopMarquee(AppContext& ctx, std::uint16_t newState) {
    SetMarqueeTimer(ctx, 0);
    SetUpMarqueeClip(ctx.marquee, false);
    ctx.marquee.state = newState;
}

int StepMarquee(AppContext& ctx, MarqueeState& marquee, std::int32_t repaintFlag) {
    if (marquee.state & kMarqueeMeasureAgain) return 0;
    // Pausing ticks count down without moving the text: from kMarqueeFirstPause (0x2003) the third
    // tick reaches 0x2000 and switches to the 140 ms step period.
    if (marquee.state & kPauseTicks) {
        --marquee.state;
        if (marquee.state & kPauseTicks) return 0;
        SwitchTimer(ctx, marquee, kMarqueeStepMs);
        return 0;
    }
    marquee.x -= kStep;
    ctx.repaintFlags |= repaintFlag;
    // While the text starts right of the box edge, the tick just asks for a repaint.
    if (marquee.x >= marquee.leftEdge) return kRepaint;
    const std::int32_t passed = marquee.leftEdge - marquee.x;
    // Text coming back from the right that passes the edge by no more than one step snaps to it:
    // leftEdge 10 with x 12 steps to 7, passed is 3, and x becomes 10 with fifteen paused ticks at
    // 1000 ms.
    if (marquee.state == kMarqueeReturning && passed <= kStep) {
        marquee.x = marquee.leftEdge;
        marquee.state = kMarqueeEdgePause;
        SwitchTimer(ctx, marquee, kMarqueePauseMs);
    } else if (passed > marquee.textWidth) {
        marquee.state = kMarqueeReturning;
        marquee.x = marquee.leftEdge + marquee.boxWidth - kReentryInset;
    }
    return kRepaint;
}

int MarqueeTimer(AppContext& ctx) {
    // Any non-zero state is stepped; an idle marquee stops the timer and drops its clip.
    if (ctx.marquee.state != 0) return StepMarquee(ctx, ctx.marquee, repaint::kTitleOnly);
    SetMarqueeTimer(ctx, 0);
    SetUpMarqueeClip(ctx.marquee, false);
    return kNotHandled;
}

void SetUpMarqueeClip(MarqueeState& marquee, bool create) {
    // Left, top, right and bottom of the box.
    marquee.clip = create ? gfx::Rect{marquee.leftEdge, marquee.y,
                                      marquee.leftEdge + marquee.boxWidth,
                                      marquee.y + marquee.boxHeight}
                          : gfx::Rect{};
}

void DrawMarqueeText(AppContext& ctx, gfx::DeviceContext& dc, const MarqueeState& marquee) {
    // Nothing is drawn while the clip is not set up.
    if (marquee.clip.Empty()) return;
    // The painter is told not to clip, so the text is cut only by this clip to the box, even while
    // it is partly outside.
    const gfx::ClipScope clip(dc, marquee.clip);
    PlainTextOut(dc, marquee.Text(), marquee.x, marquee.y, marquee.boxWidth, marquee.boxHeight,
                 gfx::text_format::kNoClip, ctx.textPainter);
}

}  // namespace vane
