// 32-bit drawing surfaces: the back buffer and decoded pictures share this
// raster so that the pixels are the same on screen and in tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vane::gfx {

// A colour as the program stores it: 0x00BBGGRR.
using Colour = std::uint32_t;

// A surface pixel: 0x00RRGGBB, the layout the desktop toolkit shows directly.
using Pixel = std::uint32_t;

constexpr Pixel PixelFromColour(Colour c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Half-open rectangle: left <= x < right, top <= y < bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

Rect Intersect(const Rect& a, const Rect& b);

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width * height, row after row

    Surface() = default;
    Surface(int w, int h);

    Rect Bounds() const { return {0, 0, width, height}; }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A palette picture as it was decoded: one palette index per pixel and the
// palette's colours, a quarter of the memory of its pixels. It is drawn
// through the palette.
struct IndexedSurface {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;  // width * height, row after row
    std::array<Pixel, 256> palette{};

    Rect Bounds() const { return {0, 0, width, height}; }
    Pixel At(int x, int y) const { return palette[indices[static_cast<std::size_t>(y) * width + x]]; }
};

// Fills the part of rect that lies on the surface.
void FillRect(Surface& surface, const Rect& rect, Colour colour);

// Copies the source rectangle of from to x, y of to; whatever falls outside
// either surface is left out.
void CopyRect(Surface& to, int x, int y, const Surface& from, const Rect& source);
void CopyRect(Surface& to, int x, int y, const IndexedSurface& from, const Rect& source);

}  // namespace vane::gfx
