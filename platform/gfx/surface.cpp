#include "platform/gfx/surface.h"

#include <algorithm>

namespace vane::gfx {

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.Empty()) return {};
    return r;
}

Surface::Surface(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, 0) {}

void FillRect(Surface& surface, const Rect& rect, Colour colour) {
    const Rect r = Intersect(rect, surface.Bounds());
    if (r.Empty()) return;
    const Pixel p = PixelFromColour(colour);
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
        std::fill(row + r.left, row + r.right, p);
    }
}

void CopyRect(Surface& to, int x, int y, const Surface& from, const Rect& source) {
    const Rect src = Intersect(source, from.Bounds());
    if (src.Empty()) return;
    // Place the clipped source, then clip again by the destination.
    const int dx = x + (src.left - source.left);
    const int dy = y + (src.top - source.top);
    const Rect dst = Intersect({dx, dy, dx + src.Width(), dy + src.Height()}, to.Bounds());
    if (dst.Empty()) return;
    const int sx = src.left + (dst.left - dx);
    const int sy = src.top + (dst.top - dy);
    for (int row = 0; row < dst.Height(); ++row) {
        const Pixel* in = from.pixels.data() + static_cast<std::size_t>(sy + row) * from.width + sx;
        Pixel* out = to.pixels.data() + static_cast<std::size_t>(dst.top + row) * to.width + dst.left;
        std::copy(in, in + dst.Width(), out);
    }
}

}  // namespace vane::gfx
