/*
 * Fills and copies rectangles of 32-bit pixels, clipping every rectangle by intersection so that
 * no write or read leaves a surface. A single clipping and placement routine serves both plain
 * surfaces and palette surfaces, which differ only in how a row is read out. Palette rows are
 * turned into pixels through the palette as they are copied.
 */
#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>

namespace vane::gfx {

// An empty overlap becomes the all-zero rectangle. For example, {0,0,10,10} and {5,5,20,20} give
// {5,5,10,10}, while {0,0,4,4} and {6,6,9,9} give {}.
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.Empty()) return {};
    return r;
}

// A negative size is clamped to 0 before the pixels are allocated, and every pixel starts at 0.
Surface::Surface(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, 0) {}

void FillRect(Surface& surface, const Rect& rect, Colour colour) {
    const Rect r = Intersect(rect, surface.Bounds());
    if (r.Empty()) return;
    const auto count = static_cast<std::size_t>(r.Width());
    Pixel* first = surface.pixels.data() + static_cast<std::size_t>(r.top) * surface.width + r.left;
    std::fill_n(first, count, PixelFromColour(colour));
    // The other rows copy the first: memcpy stores wider words than a pixel
    // fill loop, which keeps a full-screen fill near memset speed.
    for (int y = 1; y < r.Height(); ++y) {
        std::memcpy(first + static_cast<std::size_t>(y) * surface.width, first,
                    count * sizeof(Pixel));
    }
}

namespace {

void CopyRow(const Surface& from, std::size_t at, int count, Pixel* out) {
    std::copy_n(from.pixels.data() + at, count, out);
}

void CopyRow(const IndexedSurface& from, std::size_t at, int count, Pixel* out) {
    const std::uint8_t* in = from.indices.data() + at;
    // A palette holds 256 entries, so every 8-bit index has a colour.
    for (int i = 0; i < count; ++i) out[i] = from.palette[in[i]];
}

template <typename Picture>
void CopyPictureRect(Surface& to, int x, int y, const Picture& from, const Rect& source) {
    const Rect src = Intersect(source, from.Bounds());
    if (src.Empty()) return;
    // Place the clipped source, then clip again by the destination.
    const int dx = x + (src.left - source.left);
    const int dy = y + (src.top - source.top);
    const Rect dst = Intersect({dx, dy, dx + src.Width(), dy + src.Height()}, to.Bounds());
    if (dst.Empty()) return;
    // The source start moves by whatever the destination clipping cut off, so both rectangles stay
    // the same size.
    const int sx = src.left + (dst.left - dx);
    const int sy = src.top + (dst.top - dy);
    for (int row = 0; row < dst.Height(); ++row) {
        Pixel* out = to.pixels.data() + static_cast<std::size_t>(dst.top + row) * to.width + dst.left;
        CopyRow(from, static_cast<std::size_t>(sy + row) * from.width + sx, dst.Width(), out);
    }
}

}  // namespace

void CopyRect(Surface& to, int x, int y, const Surface& from, const Rect& source) {
    CopyPictureRect(to, x, y, from, source);
}

void CopyRect(Surface& to, int x, int y, const IndexedSurface& from, const Rect& source) {
    CopyPictureRect(to, x, y, from, source);
}

}  // namespace vane::gfx
