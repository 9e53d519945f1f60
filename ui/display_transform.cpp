/*
 * Implements the quarter-turn point mappings and turned text output for the 176x220 keypad
 * profile, and the table of three transform sets that TransformSetRoutines hands out. Each turned
 * set pairs an input transform with its inverse output: set 1 reads points with A and draws with
 * B, and set 2 reads with C and draws with D.
 */
#include "ui/display_transform.h"

#include <algorithm>
#include <array>

namespace vane {
namespace {

// The layout rectangle on the screen: both corners turned, then ordered.
gfx::Rect TurnedRect(const TextPainter& painter, const gfx::Rect& rect, PointTransform turn) {
    // Turning swaps the axes, so the corners are reordered afterwards. Example with B and W 176:
    // (10, 20, 50, 30) turns to (156, 10) and (146, 50), giving (146, 10, 156, 50).
    int ax = rect.left;
    int ay = rect.top;
    int bx = rect.right;
    int by = rect.bottom;
    turn(painter, ax, ay);
    turn(painter, bx, by);
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

void DrawTurnedText(gfx::DeviceContext& dc, std::u16string_view text, const gfx::Rect& rect,
                    unsigned format, const TextPainter& painter, PointTransform turn) {
    if (!painter.drawFont) return;
    int x = 0;
    int y = 0;
    // The position is worked out upright in layout space, and only that point is then turned; the
    // drawing font renders the glyphs sideways from it.
    painter.drawFont->PlaceInRect(text, rect, format, x, y);
    turn(painter, x, y);
    const gfx::Rect clip = (format & gfx::text_format::kNoClip) ? dc.Limits()
                                                                  : TurnedRect(painter, rect, turn);
    painter.drawFont->DrawAt(dc, text, x, y, clip);
}

constexpr std::array<DisplayTransformSet, kTransformSetCount> kSets = {{
    {KeepPoint, KeepPoint, KeepPoint, PlainTextOut},
    {RotateQuarterTurnA, RotateQuarterTurnB, TurnPixelClockwise, RotatedTextOutA},
    {RotateQuarterTurnC, RotateQuarterTurnD, TurnPixelAnticlockwise, RotatedTextOutB},
}};

}  // namespace

void RotateQuarterTurnA(const TextPainter& painter, int& x, int& y) {
    const int column = x;
    x = y;
    y = painter.screenWidth - column;
}

void RotateQuarterTurnB(const TextPainter& painter, int& x, int& y) {
    const int column = x;
    x = painter.screenWidth - y;
    y = column;
}

void RotateQuarterTurnC(const TextPainter& painter, int& x, int& y) {
    const int column = x;
    x = painter.screenHeight - y;
    y = column;
}

void RotateQuarterTurnD(const TextPainter& painter, int& x, int& y) {
    const int column = x;
    x = y;
    y = painter.screenHeight - column;
}

// Example with W 176: pixel (0, 0) maps through B to column 176, which is off the screen; the
// decrement puts it at 175.
void TurnPixelClockwise(const TextPainter& painter, int& x, int& y) {
    RotateQuarterTurnB(painter, x, y);
    --x;
}

// With H 220, pixel (0, 0) goes to (0, 220) through D and to (0, 219) after the decrement.
void TurnPixelAnticlockwise(const TextPainter& painter, int& x, int& y) {
    RotateQuarterTurnD(painter, x, y);
    --y;
}

void RotatedTextOutA(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                     unsigned format, const TextPainter& painter) {
    DrawTurnedText(dc, text, {x, y, x + w, y + h}, format, painter, RotateQuarterTurnB);
}

void RotatedTextOutB(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                     unsigned format, const TextPainter& painter) {
    DrawTurnedText(dc, text, {x, y, x + w, y + h}, format, painter, RotateQuarterTurnD);
}

const DisplayTransformSet& TransformSetRoutines(int set) {
    // A negative or too large set number falls back to set 0; for example, 5 gives the identity.
    return kSets[set > 0 && set < kTransformSetCount ? static_cast<std::size_t>(set) : 0];
}

}  // namespace vane
