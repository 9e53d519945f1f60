// The turned display of the keypad edition's 176x220 profile: the point
// transforms and text outputs that show a text view a quarter turn
// clockwise or anticlockwise, and the three transform sets the text
// painter's SelectDisplayTransform installs.
#pragma once

#include <string_view>

#include "ui/text_painter.h"

namespace vane {

// Reference points, with W and H the painter's screen width and height.
// The output transforms take a layout point to the screen point from which
// a turned cell extends (to the left and down clockwise, upwards
// anticlockwise); each input transform is the inverse of its set's output.
void RotateQuarterTurnA(const TextPainter& painter, int& x, int& y);  // (x, y) -> (y, W - x)
void RotateQuarterTurnB(const TextPainter& painter, int& x, int& y);  // (x, y) -> (W - y, x)
void RotateQuarterTurnC(const TextPainter& painter, int& x, int& y);  // (x, y) -> (H - y, x)
void RotateQuarterTurnD(const TextPainter& painter, int& x, int& y);  // (x, y) -> (y, H - x)

// Single pixels: the layout pixel (x, y) is the cell right of and below its
// point, so it lands one pixel short of the reference mapping; layout row 0
// stays on the screen.
void TurnPixelClockwise(const TextPainter& painter, int& x, int& y);      // (W - 1 - y, x)
void TurnPixelAnticlockwise(const TextPainter& painter, int& x, int& y);  // (y, H - 1 - x)

// Text in the painter's drawing font (the turned font), placed in the
// layout rectangle (x, y, w, h) with the format as upright text would be
// and turned with it; clipped to the turned rectangle unless the format
// says not to clip. A clockwise set 1 and an anticlockwise set 2.
void RotatedTextOutA(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                     unsigned format, const TextPainter& painter);
void RotatedTextOutB(gfx::DeviceContext& dc, std::u16string_view text, int x, int y, int w, int h,
                     unsigned format, const TextPainter& painter);

// The routines of one transform set.
struct DisplayTransformSet {
    PointTransform inputPoint;
    PointTransform outputPoint;
    PointTransform outputPixel;
    TextOutput textOut;
};

// Set 0 is the identity (also for any set out of range), 1 the clockwise
// turn, 2 the anticlockwise turn.
constexpr int kTransformSetCount = 3;
const DisplayTransformSet& TransformSetRoutines(int set);

}  // namespace vane
