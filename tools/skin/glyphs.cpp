/*
 * Draws the program's icons as Shape trees. Each glyph is described on a 100 × 100 design grid,
 * and Frame converts design points and lengths into pixels for a square box of a given position
 * and size. GlyphShape builds each glyph from rounded boxes, dots, capsules, arcs and polygons,
 * and cuts holes with Minus so those pixels are left untouched when filled. Some fine details are
 * dropped below set box sizes. DrawGlyph fills the resulting shape in one colour at full opacity.
 */
#include "tools/skin/glyphs.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vane::skin {
namespace {

// Maps the 100 x 100 design grid onto a pixel box.
struct Frame {
    // x and y are the box's top-left corner in pixels, and size is its side length.
    double x;
    double y;
    double size;

    // Design units scale linearly: in a 24-pixel box at x = 10, u = 50 maps to 10 + 50 × 24 / 100
    // = 22.
    Point P(double u, double v) const { return {x + u * size / 100, y + v * size / 100}; }
    // Lengths such as widths and radii scale without the offset.
    double L(double u) const { return u * size / 100; }
    // Boxes of 30 pixels or more get the fuller drawings.
    bool Detailed() const { return size >= 30; }

    // Each helper takes design units, converting positions with P and sizes with L before it
    // builds the shape.
    Shape Box(double u, double v, double w, double h, double r) const {
        return RoundRect(P(u, v).x, P(u, v).y, L(w), L(h), L(r));
    }
    Shape Dot(double u, double v, double r) const { return Circle(P(u, v).x, P(u, v).y, L(r)); }
    Shape Line(double u0, double v0, double u1, double v1, double w) const {
        return Capsule(P(u0, v0), P(u1, v1), L(w));
    }
    Shape Band(double u, double v, double inner, double outer, double a0, double a1) const {
        return ArcBand(P(u, v).x, P(u, v).y, L(inner), L(outer), a0, a1);
    }
    Shape Annulus(double u, double v, double inner, double outer) const {
        return Ring(P(u, v).x, P(u, v).y, L(inner), L(outer));
    }
    // Poly and Path convert every design point, and Path's width is a design length too.
    Shape Poly(std::initializer_list<Point> design) const {
        std::vector<Point> pts;
        for (const Point& d : design) pts.push_back(P(d.x, d.y));
        return Polygon(std::move(pts));
    }
    Shape Path(std::initializer_list<Point> design, double w) const {
        std::vector<Point> pts;
        for (const Point& d : design) pts.push_back(P(d.x, d.y));
        return Polyline(pts, L(w));
    }
};

// A ring arc ending in an arrowhead that points along the clockwise turn.
Shape CircularArrow(const Frame& f, double cu, double cv, double r, double width, double a0,
                    double a1) {
    // The band is width thick, centred on radius r, and runs clockwise from a0 to a1.
    Shape s = f.Band(cu, cv, r - width / 2, r + width / 2, a0, a1);
    // The head is worked out in design units and converted by f.Poly below; tip is the point at
    // angle a1 on the centre radius.
    const double rad = a1 * std::numbers::pi / 180;
    const Point tip{cu + r * std::cos(rad), cv + r * std::sin(rad)};
    // (−sin, cos) is the derivative of (cos, sin), which is the direction of increasing angle and
    // so clockwise on screen.
    const Point tangent{-std::sin(rad), std::cos(rad)};  // clockwise direction
    const Point normal{std::cos(rad), std::sin(rad)};
    // The triangle's base crosses the band through the tip, reaching head units each way along the
    // radius, and its apex lies 1.4 × head ahead. A width of 11 gives a 33-unit base and an apex
    // 23.1 units ahead.
    const double head = width * 1.5;
    return Union(std::move(s),
                 f.Poly({{tip.x + normal.x * head, tip.y + normal.y * head},
                         {tip.x - normal.x * head, tip.y - normal.y * head},
                         {tip.x + tangent.x * head * 1.4, tip.y + tangent.y * head * 1.4}}));
}

Shape StarShape(const Frame& f, double outer, double inner) {
    std::vector<Point> pts;
    // Ten vertices 36° apart, starting straight up at −90°. Even k take the outer radius, so five
    // points alternate with five inner corners around design point (50, 53).
    for (int k = 0; k < 10; ++k) {
        const double r = (k % 2 == 0) ? outer : inner;
        const double a = (-90 + 36 * k) * std::numbers::pi / 180;
        pts.push_back(f.P(50 + r * std::cos(a), 53 + r * std::sin(a)));
    }
    return Polygon(std::move(pts));
}

}  // namespace

// Every case returns a complete shape in pixel coordinates, and its holes come from Minus.
Shape GlyphShape(Glyph glyph, double x, double y, double size) {
    const Frame f{x, y, size};
    switch (glyph) {
    case Glyph::Headphones: {
        // The arc from 180 to 360 is the upper half-circle, because angles run clockwise from +x
        // with y pointing down.
        Shape band = f.Band(50, 54, 31, 41, 180, 360);
        Shape cups = Union(f.Box(9, 52, 22, 36, 8), f.Box(69, 52, 22, 36, 8));
        return Union(std::move(band), std::move(cups));
    }
    case Glyph::OpenBook: {
        Shape pages = Union(f.Poly({{6, 24}, {46, 31}, {46, 84}, {6, 77}}),
                            f.Poly({{54, 31}, {94, 24}, {94, 77}, {54, 84}}));
        // Below 30 pixels the pages are drawn without text lines.
        if (!f.Detailed()) return pages;
        // Three lines per page are cut out, 12 units apart. Those on the left page fall towards
        // the right, and those on the right page rise, mirroring each other.
        Shape lines = f.Line(14, 39, 38, 43, 5);
        for (int k = 1; k < 3; ++k)
            lines = Union(std::move(lines), f.Line(14, 39 + 12 * k, 38, 43 + 12 * k, 5));
        for (int k = 0; k < 3; ++k)
            lines = Union(std::move(lines), f.Line(62, 43 + 12 * k, 86, 39 + 12 * k, 5));
        return Minus(std::move(pages), std::move(lines));
    }
    case Glyph::Cards: {
        // The back card is turned 14° anticlockwise on screen about its own centre, (36, 51).
        Shape back = Rotate(f.Box(12, 20, 48, 62, 8), f.P(36, 51), -14);
        // gap is larger than the front card, so removing it from the back card leaves a margin
        // between the two cards.
        Shape gap = f.Box(32, 14, 62, 76, 12);
        Shape front = f.Box(38, 20, 50, 64, 8);
        // The lines on the front card appear only in boxes of at least 18 pixels.
        if (f.size >= 18) {
            front = Minus(std::move(front),
                          Union(f.Line(50, 42, 76, 42, 7), f.Line(50, 58, 68, 58, 7)));
        }
        return Union(Minus(std::move(back), std::move(gap)), std::move(front));
    }
    case Glyph::Bubble: {
        // A rounded body plus a triangular tail, with the text lines cut out: three thinner lines
        // when detailed, two thicker ones otherwise.
        Shape bubble = Union(f.Box(6, 12, 88, 62, 16), f.Poly({{22, 66}, {16, 92}, {44, 70}}));
        Shape lines = f.Detailed()
                          ? Union(Union(f.Line(24, 29, 76, 29, 7), f.Line(24, 43, 76, 43, 7)),
                                  f.Line(24, 57, 58, 57, 7))
                          : Union(f.Line(26, 34, 74, 34, 10), f.Line(26, 53, 58, 53, 10));
        return Minus(std::move(bubble), std::move(lines));
    }
    case Glyph::ExamPaper: {
        Shape paper = f.Box(16, 6, 68, 88, 9);
        // A tick is cut out of the paper, and detailed boxes also cut a top line and a bottom
        // line.
        Shape cut = f.Path({{30, 50}, {44, 64}, {70, 36}}, 11);
        if (f.Detailed())
            cut =
                Union(Union(std::move(cut), f.Line(30, 20, 70, 20, 6)), f.Line(30, 80, 60, 80, 6));
        return Minus(std::move(paper), std::move(cut));
    }
    case Glyph::CloudDown: {
        Shape cloud = Union(Union(f.Dot(32, 56, 19), f.Dot(55, 42, 25)),
                            Union(f.Dot(75, 57, 17), f.Box(13, 50, 79, 28, 14)));
        // The arrow, a shaft and a triangular head, is cut out of the cloud so that it shows the
        // background.
        Shape arrow = Union(f.Line(52, 34, 52, 58, 10), f.Poly({{37, 52}, {67, 52}, {52, 70}}));
        return Minus(std::move(cloud), std::move(arrow));
    }
    case Glyph::Magnifier: return Union(f.Annulus(41, 41, 22, 33), f.Line(64, 64, 88, 88, 15));
    case Glyph::Speaker: {
        Shape body =
            Union(f.Box(8, 35, 22, 30, 4), f.Poly({{26, 35}, {52, 14}, {52, 86}, {26, 65}}));
        // The angle ranges 315 to 45 and 310 to 50 cross 0°, giving sweeps of 90° and 100° to the
        // right of the cone.
        return Union(Union(std::move(body), f.Band(54, 50, 14, 22, 315, 45)),
                     f.Band(54, 50, 30, 38, 310, 50));
    }
    case Glyph::Folder: return Union(f.Box(6, 18, 40, 24, 6), f.Box(6, 28, 88, 58, 7));
    case Glyph::Document: {
        Shape paper = f.Poly({{16, 6}, {60, 6}, {84, 30}, {84, 94}, {16, 94}});
        // The path traces the fold along the cut corner and is removed with a margin. The fold
        // triangle is unioned afterwards, so the cut leaves a gap around it.
        Shape cut = f.Path({{58, 2}, {58, 32}, {88, 32}}, 7);
        if (f.Detailed())
            cut =
                Union(std::move(cut), Union(f.Line(28, 52, 72, 52, 7), f.Line(28, 70, 64, 70, 7)));
        return Union(Minus(std::move(paper), std::move(cut)),
                     f.Poly({{64, 6}, {84, 26}, {64, 26}}));
    }
    case Glyph::Back:
        // A bent shaft running from the top right down and to the left, ending in a head that
        // points left.
        return Union(f.Path({{80, 18}, {80, 58}, {38, 58}}, 13),
                     f.Poly({{44, 34}, {12, 58}, {44, 82}}));
    case Glyph::Picture: {
        // The frame is the outer box minus the inner one, with a mountain polygon and a sun dot
        // inside it.
        Shape frame = Minus(f.Box(6, 14, 88, 72, 9), f.Box(15, 23, 70, 54, 3));
        Shape scene =
            Union(f.Poly({{15, 77}, {40, 46}, {58, 66}, {68, 56}, {85, 77}}), f.Dot(68, 38, 8));
        return Union(std::move(frame), std::move(scene));
    }
    case Glyph::Play: return f.Poly({{26, 12}, {86, 50}, {26, 88}});
    case Glyph::Pause: return Union(f.Box(20, 14, 22, 72, 5), f.Box(58, 14, 22, 72, 5));
    case Glyph::Stop: return f.Box(18, 18, 64, 64, 8);
    case Glyph::Notes: {
        Shape paper = f.Box(14, 6, 72, 88, 9);
        Shape lines = f.Detailed()
                          ? Union(Union(f.Line(28, 28, 72, 28, 7), f.Line(28, 46, 72, 46, 7)),
                                  f.Line(28, 64, 56, 64, 7))
                          : Union(f.Line(30, 34, 70, 34, 11), f.Line(30, 60, 58, 60, 11));
        return Minus(std::move(paper), std::move(lines));
    }
    case Glyph::RepeatOne: {
        // The sweep from 300 to 215 is 275°, which leaves a gap at the upper left for the head.
        // Below 14 pixels the 1 inside is dropped.
        Shape loop = CircularArrow(f, 50, 50, 36, 11, 300, 215);
        if (f.size < 14) return loop;
        return Union(std::move(loop), Union(f.Box(46, 34, 11, 34, 2), f.Line(40, 41, 50, 35, 8)));
    }
    case Glyph::Loop:
        // Two arrows of 140° each on opposite halves: one from 200 to 340 over the top, and one
        // from 20 to 160 along the bottom.
        return Union(CircularArrow(f, 50, 50, 34, 11, 200, 340),
                     CircularArrow(f, 50, 50, 34, 11, 20, 160));
    case Glyph::Previous:
        return Union(f.Box(12, 16, 14, 68, 4), f.Poly({{88, 14}, {30, 50}, {88, 86}}));
    case Glyph::Next:
        return Union(f.Box(74, 16, 14, 68, 4), f.Poly({{12, 14}, {70, 50}, {12, 86}}));
    case Glyph::Dot: return f.Dot(50, 50, 34);
    case Glyph::Tick: return f.Path({{14, 52}, {38, 76}, {86, 26}}, 15);
    case Glyph::Cross: return Union(f.Line(20, 20, 80, 80, 15), f.Line(80, 20, 20, 80, 15));
    case Glyph::Star: return StarShape(f, 46, 20);
    // Removing the smaller star from the larger leaves an outline.
    case Glyph::StarOutline: return Minus(StarShape(f, 46, 20), StarShape(f, 28, 12));
    case Glyph::Chart:
        return Union(Union(f.Box(10, 52, 22, 38, 4), f.Box(39, 30, 22, 60, 4)),
                     f.Box(68, 10, 22, 80, 4));
    case Glyph::Info:
        return Union(Union(f.Annulus(50, 50, 34, 45), f.Dot(50, 30, 7)), f.Box(43, 42, 14, 34, 4));
    case Glyph::ArrowDown:
        return Union(f.Line(50, 10, 50, 60, 16), f.Poly({{18, 48}, {82, 48}, {50, 90}}));
    case Glyph::Chevron: return f.Path({{34, 16}, {68, 50}, {34, 84}}, 16);
    case Glyph::Music:
        // Two note heads, a polygon forming the stems and the joining bar, and a box along the top
        // bar.
        return Union(Union(f.Dot(30, 74, 16), f.Dot(72, 66, 16)), Union(f.Poly({{38, 74},
                                                                                {38, 18},
                                                                                {88, 8},
                                                                                {88, 66},
                                                                                {80, 66},
                                                                                {80, 22},
                                                                                {46, 29},
                                                                                {46, 74}}),
                                                                        f.Box(38, 12, 50, 14, 2)));
    }
    // Reached only for a value outside the listed enumerators. A zero-size rectangle contains no
    // point and has empty bounds, so filling it draws nothing.
    return Rect(0, 0, 0, 0);
}

void DrawGlyph(Canvas& canvas, Glyph glyph, double x, double y, double size, Rgb colour) {
    // Filled at full opacity, with the anti-aliasing coming from Canvas::Fill's sampling.
    canvas.Fill(GlyphShape(glyph, x, y, size), colour);
}

}  // namespace vane::skin
