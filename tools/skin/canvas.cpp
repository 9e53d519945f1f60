/*
 * Builds shapes as inside tests over continuous pixel coordinates, each paired with a bounding
 * box, combines them by union, difference and rotation, and rasterises them onto a grid of Rgb
 * pixels. Each combinator moves its operands' inside functions into a new closure, so a composite
 * shape is a tree of nested lambdas whose bounds are computed once, when it is built. Canvas::Fill
 * walks only the pixels under a shape's bounds, counts how many of 25 sub-pixel samples fall
 * inside, and blends the paint colour by that coverage. Composite does the same blending for
 * precomputed 8-bit masks.
 */
#include "tools/skin/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vane::skin {
namespace {

// Sample offsets are (k + 0.5) / 5, that is 0.1, 0.3, 0.5, 0.7 and 0.9 of a pixel, so coverage
// comes in steps of 1/25.
constexpr int kSamples = 5;  // per axis and pixel

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

Bounds Join(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Distance from p to the closest point of segment ab, found by projecting p onto the line and
// clamping the parameter to the segment: a=(0,0), b=(10,0), p=(15,3) gives t=1.5, clamped to 1, so
// the distance is hypot(5,3) ≈ 5.83.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment gives t = 0, so the distance is measured to a; this is what turns
    // Polyline's first capsule into a dot.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = Clamp01(t);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The result lies in [0, 360); because y grows downwards, increasing angles turn clockwise on
// screen.
double Degrees(double dx, double dy) {
    double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
}

// fmod keeps the sign of its argument, so negative results are shifted up by 360: Wrap360(-270) =
// 90.
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Shape Rect(double x, double y, double w, double h) {
    return {[=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; },
            {x, y, x + w, y + h}};
}

Shape RoundRect(double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side, so a radius larger than the box gives a pill
    // or circle instead of overlapping corners.
    const double r = std::min({radius, w / 2, h / 2});
    return {[=](double px, double py) {
                if (px < x || px >= x + w || py < y || py >= y + h) return false;
                // The sample is clamped into the rectangle shrunk by r. Away from the corners it
                // lands on itself, at distance 0. In a corner it is tested against the circle of
                // radius r centred on the clamped point.
                const double cx = std::clamp(px, x + r, x + w - r);
                const double cy = std::clamp(py, y + r, y + h - r);
                const double dx = px - cx;
                const double dy = py - cy;
                return dx * dx + dy * dy <= r * r;
            },
            {x, y, x + w, y + h}};
}

Shape Circle(double cx, double cy, double r) {
    return {[=](double px, double py) {
                const double dx = px - cx;
                const double dy = py - cy;
                return dx * dx + dy * dy <= r * r;
            },
            {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ring(double cx, double cy, double inner, double outer) {
    return {[=](double px, double py) {
                const double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
                return d2 <= outer * outer && d2 >= inner * inner;
            },
            {cx - outer, cy - outer, cx + outer, cy + outer}};
}

Shape ArcBand(double cx, double cy, double inner, double outer, double a0, double a1) {
    // sweep is the clockwise span from a0 to a1, so a band may cross the 0° direction: a0=315,
    // a1=45 gives 90. Equal angles give a sweep of 0.
    const double sweep = Wrap360(a1 - a0);
    return {[=](double px, double py) {
                const double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
                if (d2 > outer * outer || d2 < inner * inner) return false;
                // The sample's angle is measured clockwise from a0. With a0=315, a point at 0°
                // gives 45 and is inside, while a point at 180° gives 225 and is outside.
                return Wrap360(Degrees(px - cx, py - cy) - a0) <= sweep;
            },
            {cx - outer, cy - outer, cx + outer, cy + outer}};
}

Shape Capsule(Point a, Point b, double width) {
    const double r = width / 2;
    return {[=](double px, double py) {
                return SegmentDistance({px, py}, a, b) <= r;
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
             std::max(a.y, b.y) + r}};
}

Shape Polyline(const std::vector<Point>& points, double width) {
    // Starting from a zero-length capsule makes a one-point list draw a disc. Each later segment
    // is unioned on, so the inside test nests one level deeper per point.
    Shape s = Capsule(points.front(), points.front(), width);
    for (std::size_t i = 1; i < points.size(); ++i)
        s = Union(s, Capsule(points[i - 1], points[i], width));
    return s;
}

Shape Polygon(std::vector<Point> points) {
    // Bounds start at the first vertex and grow to cover every vertex.
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) b = Join(b, {p.x, p.y, p.x, p.y});
    return {
        [pts = std::move(points)](double px, double py) {
            bool in = false;
            // Even-odd ray test. j trails i and starts at the last vertex, so every edge,
            // including the closing one, is visited once.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point& a = pts[i];
                const Point& c = pts[j];
                // The straddle test uses strict > at both ends, so a vertex lying on the ray's
                // line counts for only one of its edges, and horizontal edges never reach the
                // division. The edge's x at height py is compared with px, and in toggles once for
                // each crossing to the right of the sample.
                if ((a.y > py) != (c.y > py) && px < (c.x - a.x) * (py - a.y) / (c.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        },
        b};
}

Shape Union(Shape a, Shape b) {
    const Bounds bounds = Join(a.bounds, b.bounds);
    // The inside functions are moved into the new closure, so the result owns its operands and a
    // and b are consumed.
    return {[ia = std::move(a.inside), ib = std::move(b.inside)](double x, double y) {
                return ia(x, y) || ib(x, y);
            },
            bounds};
}

Shape Minus(Shape a, Shape b) {
    // The result lies within a, so a's bounds are kept even where b removes their edges.
    const Bounds bounds = a.bounds;
    return {[ia = std::move(a.inside), ib = std::move(b.inside)](double x, double y) {
                return ia(x, y) && !ib(x, y);
            },
            bounds};
}

Shape Rotate(Shape s, Point c, double degrees) {
    const double rad = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(rad);
    const double sn = std::sin(rad);
    // Bounds: the turned corners of the original bounds.
    const Bounds o = s.bounds;
    // An inverted box, so the first Join takes the first turned corner outright.
    Bounds b{1e9, 1e9, -1e9, -1e9};
    for (const Point p :
         {Point{o.x0, o.y0}, Point{o.x1, o.y0}, Point{o.x0, o.y1}, Point{o.x1, o.y1}}) {
        // Each corner is rotated forward; with y pointing down, a positive angle turns clockwise
        // on screen. The box around the four turned corners contains the turned shape but can be
        // larger than it.
        const double x = c.x + (p.x - c.x) * cs - (p.y - c.y) * sn;
        const double y = c.y + (p.x - c.x) * sn + (p.y - c.y) * cs;
        b = Join(b, {x, y, x, y});
    }
    return {[inside = std::move(s.inside), c, cs, sn](double x, double y) {
                // Turn the sample back by the same angle.
                const double ux = c.x + (x - c.x) * cs + (y - c.y) * sn;
                const double uy = c.y - (x - c.x) * sn + (y - c.y) * cs;
                // ux and uy apply the transpose of the forward rotation, which is its inverse, so
                // inside is asked about the unrotated point.
                return inside(ux, uy);
            },
            b};
}

// width times height is multiplied in size_t, so the product is never formed in int.
Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::Blend(int x, int y, Rgb c, double a) {
    // Pixels off the canvas and coverage of zero or less are ignored, and coverage above 1 counts
    // as 1. Example: a channel at 0 blended with 200 at a = 0.25 becomes 50.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
    Rgb& p = pixels_[Index(x, y)];
    p = Mix(p, c, std::min(a, 1.0));
}

void Canvas::Fill(const Shape& shape, Rgb colour, double opacity) {
    // colour is captured by reference; FillWith calls paint only before it returns, so the
    // reference stays valid.
    FillWith(
        shape, [&](double, double) { return colour; }, opacity);
}

void Canvas::Fill(const Shape& shape, const std::function<Rgb(double, double)>& paint) {
    FillWith(shape, paint, 1.0);
}

void Canvas::FillWith(const Shape& shape, const std::function<Rgb(double, double)>& paint,
                      double opacity) {
    // The scanned box is the shape's bounds widened to whole pixels (floor of the low edges, ceil
    // of the high ones) and clipped to the canvas, so a shape ending at x = 10.2 still visits
    // pixel 10.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.bounds.x1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bounds.y1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            // Each pixel is sampled on a 5 x 5 grid, and the number of samples inside gives its
            // coverage.
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    if (shape.inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
                }
            }
            // Pixels with no samples inside are not touched, so holes made with Minus show
            // whatever is already there.
            if (hits == 0) continue;
            // The paint is read once, at the pixel centre, and coverage scales opacity: 10 hits at
            // opacity 0.8 blend with a = 0.8 × 10 / 25 = 0.32.
            Blend(x, y, paint(x + 0.5, y + 0.5),
                  opacity * static_cast<double>(hits) / (kSamples * kSamples));
        }
    }
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb colour) {
    // Clipped to the canvas on every side; a zero or negative w or h writes nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Set(xx, yy, colour);
    }
}

void Canvas::CopyFrom(const Canvas& from, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int fx = sx + i;
            const int fy = sy + j;
            const int tx = x + i;
            const int ty = y + j;
            // A pixel is copied only when both its source and its target lie inside their
            // canvases, so a rectangle that partly overhangs copies just the overlap.
            if (fx < 0 || fy < 0 || fx >= from.width_ || fy >= from.height_) continue;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            Set(tx, ty, from.At(fx, fy));
        }
    }
}

void Composite(Canvas& canvas, const Mask& mask, int x, int y, Rgb colour, int quarterTurns) {
    for (int j = 0; j < mask.height; ++j) {
        for (int i = 0; i < mask.width; ++i) {
            // Mask bytes 0..255 become coverage 0..1, and zero bytes are skipped.
            const double a = mask.At(i, j) / 255.0;
            if (a <= 0) continue;
            // Any value other than 1 draws the mask unturned. When turned, the mask covers
            // mask.height columns and mask.width rows: for a 4 x 2 mask, (0,0) lands at (x+1, y)
            // and (3,1) at (x, y+3).
            if (quarterTurns == 1) {
                // Clockwise: the mask's top row becomes the rightmost column.
                canvas.Blend(x + mask.height - 1 - j, y + i, colour, a);
            } else {
                canvas.Blend(x + i, y + j, colour, a);
            }
        }
    }
}

}  // namespace vane::skin
