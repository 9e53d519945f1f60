// A small anti-aliased raster for drawing the skin: shapes are inside tests
// on continuous pixel coordinates, sampled 5 x 5 per pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vane::skin {

// A colour with channels 0..255 (fractions kept until the picture is written).
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb Hex(std::uint32_t rrggbb) {
    return {static_cast<double>((rrggbb >> 16) & 0xFF), static_cast<double>((rrggbb >> 8) & 0xFF),
            static_cast<double>(rrggbb & 0xFF)};
}

// a at t = 0, b at t = 1.
Rgb Mix(Rgb a, Rgb b, double t);

struct Point {
    double x = 0;
    double y = 0;
};

// Axis-aligned bounds in pixel coordinates: x0 <= x < x1, y0 <= y < y1.
struct Bounds {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

struct Shape {
    std::function<bool(double, double)> inside;
    Bounds bounds;
};

Shape Rect(double x, double y, double w, double h);
Shape RoundRect(double x, double y, double w, double h, double radius);
Shape Circle(double cx, double cy, double r);
Shape Ring(double cx, double cy, double inner, double outer);
// The part of a ring between two angles (degrees, 0 = +x, clockwise on
// screen since y grows downwards), from a0 to a1 going clockwise.
Shape ArcBand(double cx, double cy, double inner, double outer, double a0, double a1);
// A thick segment with round ends.
Shape Capsule(Point a, Point b, double width);
// A thick polyline with round joints and ends.
Shape Polyline(const std::vector<Point>& points, double width);
Shape Polygon(std::vector<Point> points);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
// The shape turned by degrees (clockwise on screen) about a centre.
Shape Rotate(Shape s, Point centre, double degrees);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgb c) { pixels_[Index(x, y)] = c; }
    // Mixes c into the pixel with coverage a (0..1); outside pixels are left.
    void Blend(int x, int y, Rgb c, double a);

    void Fill(const Shape& shape, Rgb colour, double opacity = 1.0);
    // Fills with a colour that varies with the position.
    void Fill(const Shape& shape, const std::function<Rgb(double, double)>& paint);
    // Exact pixels, no anti-aliasing.
    void FillRect(int x, int y, int w, int h, Rgb colour);
    // Copies a rectangle of another canvas to x, y.
    void CopyFrom(const Canvas& from, int sx, int sy, int w, int h, int x, int y);

private:
    void FillWith(const Shape& shape, const std::function<Rgb(double, double)>& paint,
                  double opacity);
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// An 8-bit coverage map, used for text before it is coloured and placed.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), alpha(static_cast<std::size_t>(w) * h, 0) {}
    std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// Paints the mask in colour with its top-left corner at x, y; quarterTurns
// 1 turns it clockwise by 90 degrees first.
void Composite(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, int quarterTurns = 0);

}  // namespace vane::skin
