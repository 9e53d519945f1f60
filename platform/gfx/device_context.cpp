/*
 * Implements the drawing operations on a DeviceContext, each limited to Limits(), the clip
 * narrowed to the surface. SetPixel checks the point itself. FillRect and both CopyRect overloads
 * pass an already clipped rectangle on to the surface-level routines of the same names. DrawRect
 * and DrawLine are built only from FillRect and SetPixel, so they clip through them.
 */
#include "platform/gfx/device_context.h"

#include <algorithm>
#include <cstdlib>

namespace vane::gfx {

void SetPixel(DeviceContext& dc, int x, int y, Colour colour) {
    const Rect limits = dc.Limits();
    if (x < limits.left || x >= limits.right || y < limits.top || y >= limits.bottom) return;
    dc.surface->pixels[static_cast<std::size_t>(y) * dc.surface->width + x] = PixelFromColour(colour);
}

void FillRect(DeviceContext& dc, const Rect& rect, Colour colour) {
    if (!dc.surface) return;
    FillRect(*dc.surface, Intersect(rect, dc.Limits()), colour);
}

// Four one-pixel strips: rect {0,0,10,5} gives rows y=0 and y=4 and columns x=0 and x=9. Corners
// are painted twice.
void DrawRect(DeviceContext& dc, const Rect& rect, Colour colour) {
    if (rect.Empty()) return;
    FillRect(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

// Bresenham stepping with dy kept negative, so one error term decides both axes. Tracing (0,0) to
// (3,1): dx=3, dy=-1, error=2, and it plots (0,0), (1,0) and (2,1).
void DrawLine(DeviceContext& dc, int x0, int y0, int x1, int y1, Colour colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    // The test comes before plotting, so the end point is never drawn, and a line whose ends
    // coincide draws nothing.
    while (x != x1 || y != y1) {
        SetPixel(dc, x, y, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

namespace {

template <typename Picture>
void CopyPictureRect(DeviceContext& dc, int x, int y, const Picture& from, const Rect& source) {
    if (!dc.surface) return;
    const Rect limits = dc.Limits();
    // Clip the destination to the limits by trimming the source alike.
    Rect src = source;
    int dx = x;
    int dy = y;
    // Moving the destination onto the limits moves the source start by the same amount. With
    // limits.left=0, x=-3 and source.left=5, drawing starts at dx=0 from source column 8.
    if (dx < limits.left) { src.left += limits.left - dx; dx = limits.left; }
    if (dy < limits.top) { src.top += limits.top - dy; dy = limits.top; }
    // Right and bottom are capped to the room left between dx and the limits, so the copy never
    // writes past the clip.
    src.right = std::min(src.right, src.left + (limits.right - dx));
    src.bottom = std::min(src.bottom, src.top + (limits.bottom - dy));
    if (src.Empty()) return;
    CopyRect(*dc.surface, dx, dy, from, src);
}

}  // namespace

void CopyRect(DeviceContext& dc, int x, int y, const Surface& from, const Rect& source) {
    CopyPictureRect(dc, x, y, from, source);
}

void CopyRect(DeviceContext& dc, int x, int y, const IndexedSurface& from, const Rect& source) {
    CopyPictureRect(dc, x, y, from, source);
}

}  // namespace vane::gfx
