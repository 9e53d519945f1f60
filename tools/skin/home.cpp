// The home sheet: background with the six mode icons, and for each icon its
// large picture, its mark and its caption, cut from the scene as it looks
// with that icon selected.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/skin/glyphs.h"
#include "tools/skin/sheets.h"
#include "tools/skin/style.h"

namespace vane::skin {
namespace {

// One icon's look: the glyph and colour used for both its small icon and its large picture, and
// the caption text drawn for it.
struct Mode {
    Glyph glyph;
    Rgb colour;
    std::u32string_view caption;
};

// Index i here goes with icons[i] of the screen geometry: every draw below takes the same i for
// kModes and for Entry, so the order must match the screen's icon order.
constexpr std::array<Mode, 6> kModes = {{
    {Glyph::Headphones, colour::kAudilo, U"Audilo"},
    {Glyph::OpenBook, colour::kLegibo, U"Legibo"},
    {Glyph::Cards, colour::kVocabo, U"Vocabo"},
    {Glyph::Bubble, colour::kFrasio, U"Frasio"},
    {Glyph::ExamPaper, colour::kProbato, U"Probato"},
    {Glyph::CloudDown, colour::kDownload, U"下载中心"},
}};

// Indexes the screen's icon table without a range check, so i must be a valid icon index.
const HomeIconPlaces& Entry(const HomeLayout& home, int i) {
    return home.screen->icons[static_cast<std::size_t>(i)];
}

// Centre of the drawn icon inside its tap rectangle, sized by Icon() (the tap area, or
// untappedIcon when the tap area has no width); e.g. tapLeft 10 and an icon 40 wide give x = 30.
Point IconCentre(const HomeLayout& home, int i) {
    const HomeIconPlaces& e = Entry(home, i);
    const Size icon = home.Icon();
    return {e.tapLeft + icon.w / 2.0, e.tapTop + icon.h / 2.0};
}

// Half the shorter icon side less a margin of 6% of that side, at least 1 px: side 40 gives 20 - 2
// = 18, and side 24 gives 12 - 1 = 11.
double IconRadius(const HomeLayout& home) {
    const Size icon = home.Icon();
    const int side = std::min(icon.w, icon.h);
    return side / 2.0 - std::max(1.0, std::round(side * 0.06));
}

// Every entry draws its large picture at a slightly different place; the
// picture's card keeps still at the middle of the area all of them cover.
Bounds CommonPictureArea(const HomeLayout& home) {
    // Intersects the picture rectangles of all entries; e.g. pictureLeft 10 and 14 with width 100
    // give x0 = 14 and x1 = 110.
    const PixelSize& picture = home.screen->picture;
    // Starts far wider than any sheet, so the first entry's rectangle sets the bounds and one
    // entry gives exactly its own rectangle.
    Bounds b{-1e9, -1e9, 1e9, 1e9};
    for (const HomeIconPlaces& e : home.screen->icons) {
        b = {std::max<double>(b.x0, e.pictureLeft), std::max<double>(b.y0, e.pictureTop),
             std::min<double>(b.x1, e.pictureLeft + picture.width),
             std::min<double>(b.y1, e.pictureTop + picture.height)};
    }
    return b;
}

// The disc behind the large pictures holds every entry's picture rectangle,
// so a picture restored or drawn at any entry's place shows the same flat
// white around its card.
void DiscOf(const HomeLayout& home, Point& centre, double& radius) {
    // The same centre DrawLargePicture uses for its card, so the card sits in the middle of the
    // disc.
    const Bounds common = CommonPictureArea(home);
    centre = {(common.x0 + common.x1) / 2, (common.y0 + common.y1) / 2};
    radius = 0;
    const int w = home.screen->picture.width;
    const int h = home.screen->picture.height;
    // The radius becomes the distance to the farthest corner of any entry's picture rectangle.
    for (const HomeIconPlaces& e : home.screen->icons) {
        const double x = e.pictureLeft;
        const double y = e.pictureTop;
        for (const Point corner : {Point{x, y}, Point{x + w, y}, Point{x, y + h}, Point{x + w, y + h}}) {
            radius = std::max(radius, std::hypot(corner.x - centre.x, corner.y - centre.y));
        }
    }
    // The extra pixel keeps that farthest corner inside the disc rather than on its rim.
    radius += 1;
}

// The backdrop every home scene starts from: home colour, a ringed white disc behind the large
// pictures, and the six coloured icons.
Canvas DrawBackground(const HomeLayout& home) {
    Canvas bg(home.screen->background.width, home.screen->background.height, colour::kHome);
    Point centre;
    double radius = 0;
    DiscOf(home, centre, radius);
    // Ring width, 1.5% of the disc radius and at least 1 px (radius 100 gives 2); it also sets the
    // white rim around each icon.
    const double edge = std::max(1.0, std::round(radius * 0.015));
    // The larger ring disc goes first and the white disc over it, leaving only a band of width
    // edge.
    bg.Fill(Circle(centre.x, centre.y, radius + edge),
            Mix(colour::kHome, colour::kHomeEdge, 0.55));
    bg.Fill(Circle(centre.x, centre.y, radius), colour::kWhite);

    const double r = IconRadius(home);
    for (int i = 0; i < 6; ++i) {
        const Mode& mode = kModes[static_cast<std::size_t>(i)];
        const Point c = IconCentre(home, i);
        // White rim first, then the coloured disc over it, so the rim shows edge pixels wide.
        bg.Fill(Circle(c.x, c.y, r + edge), colour::kWhite);
        bg.Fill(Circle(c.x, c.y, r), mode.colour);
        // Small icons (r below 15) get a larger glyph: r 11 gives round(14.3) = 14, r 18 gives
        // round(20.7) = 21; the glyph box is centred on c.
        const double g = std::round(r * (r < 15 ? 1.3 : 1.15));
        DrawGlyph(bg, mode.glyph, c.x - g / 2, c.y - g / 2, g, colour::kWhite);
    }
    return bg;
}

// Draws entry i's card at the same spot for every entry, the middle of the shared picture area, so
// cuts made at different entries' places all hold the whole card.
void DrawLargePicture(Canvas& scene, const HomeLayout& home, int i) {
    const Mode& mode = kModes[static_cast<std::size_t>(i)];
    const Bounds common = CommonPictureArea(home);
    const PixelSize& picture = home.screen->picture;
    // Card side is 80% of the shorter picture side: a 120x100 picture gives 80, and with x0 14 and
    // x1 110 the card's left is round((124 - 80) / 2) = 22.
    const double side = std::round(std::min(picture.width, picture.height) * 0.8);
    const double x = std::round((common.x0 + common.x1 - side) / 2);
    const double y = std::round((common.y0 + common.y1 - side) / 2);
    const double r = side * 0.24;
    const Rgb light = Mix(mode.colour, colour::kWhite, 0.14);
    const Rgb shadow = Mix(colour::kWhite, mode.colour, 0.22);
    // The shadow is the same square moved down by 5% of the side and drawn first, so only its
    // lower strip shows below the card.
    scene.Fill(RoundRect(x, y + side * 0.05, side, side, r), shadow);
    scene.Fill(RoundRect(x, y, side, side, r), [&](double px, double py) {
        // t runs from 0 at the top-left corner to 1 at the bottom-right, 0.5 at the centre; the
        // clamp holds samples that fall just outside the square.
        const double t = std::clamp(((px - x) + (py - y)) / (2 * side), 0.0, 1.0);
        return Mix(light, mode.colour, t);
    });
    const double g = std::round(side * 0.56);
    DrawGlyph(scene, mode.glyph, x + (side - g) / 2, y + (side - g) / 2, g, colour::kWhite);
}

// The mark: an arrowhead in the mode's colour pointing at the icon, moved
// within the mark's rectangle as close to the icon as it goes.
void DrawMark(Canvas& scene, const HomeLayout& home, int i) {
    const HomeIconPlaces& e = Entry(home, i);
    const int markW = home.screen->mark.width;
    const int markH = home.screen->mark.height;
    // m is the centre of the mark rectangle; d is the unit direction from it to the icon centre
    // and n is at right angles to d.
    const Point m{e.markLeft + markW / 2.0, e.markTop + markH / 2.0};
    const Point c = IconCentre(home, i);
    const double len = std::hypot(c.x - m.x, c.y - m.y);
    const Point d{(c.x - m.x) / len, (c.y - m.y) / len};
    const Point n{-d.y, d.x};
    // Arrow size: 24% of the shorter mark side for marks wider than 30 px, else 42%; a 20x20 mark
    // gives 8.4.
    const double s = std::min(markW, markH) * (markW > 30 ? 0.24 : 0.42);
    // Least distance kept between the arrow tip and the icon's disc, at least 2 px.
    const double gap = std::max(2.0, IconRadius(home) * 0.15);
    // Four points moved shift pixels along d: the tip s ahead, two barbs s to each side at 0.8 s
    // back, and a notch 0.35 s back.
    const auto arrowAt = [&](double shift) {
        const Point a{m.x + d.x * shift, m.y + d.y * shift};
        const Point back{a.x - d.x * s * 0.8, a.y - d.y * s * 0.8};
        return std::vector<Point>{{a.x + d.x * s, a.y + d.y * s},
                                  {back.x + n.x * s, back.y + n.y * s},
                                  {a.x - d.x * s * 0.35, a.y - d.y * s * 0.35},
                                  {back.x - n.x * s, back.y - n.y * s}};
    };
    // True when every point lies at least half a pixel inside the mark rectangle and the tip stays
    // radius plus gap from the icon centre.
    const auto fits = [&](const std::vector<Point>& pts) {
        for (const Point& p : pts) {
            if (p.x < e.markLeft + 0.5 || p.y < e.markTop + 0.5 || p.x > e.markLeft + markW - 0.5 ||
                p.y > e.markTop + markH - 0.5) {
                return false;
            }
        }
        return std::hypot(pts[0].x - c.x, pts[0].y - c.y) >= IconRadius(home) + gap;
    };
    // Steps of half a pixel towards the icon while the next position still fits; the arrow at
    // shift 0 is drawn even if it does not fit.
    double shift = 0;
    while (fits(arrowAt(shift + 0.5))) shift += 0.5;
    scene.Fill(Polygon(arrowAt(shift)), kModes[static_cast<std::size_t>(i)].colour);
}

// Three cases: a wide caption gets one horizontal line, a tall Chinese caption a column of upright
// characters, and tall Latin text is turned.
void DrawCaption(Canvas& scene, Fonts& fonts, const HomeLayout& home, int i) {
    const Mode& mode = kModes[static_cast<std::size_t>(i)];
    const Rgb ink = Mix(mode.colour, colour::kInk, 0.25);
    const Sprite c = SpriteOf(home.screen->caption);
    // A caption taller than wide reads top to bottom.
    if (c.h <= c.w) {
        // A bold style of 62% of the height, passed to FitWidth with 6 px less than the caption's
        // width.
        const TextStyle style =
            FitWidth(fonts, mode.caption, {static_cast<int>(c.h * 0.62), true}, c.w - 6);
        DrawTextCentred(scene, fonts, mode.caption, style, c.x + c.w / 2.0, c.y + c.h / 2.0, ink);
        return;
    }
    if (HasChinese(mode.caption)) {
        // Chinese stands upright, one character under the other.
        const TextStyle style{static_cast<int>(c.w * 0.72), true};
        // One step per character, size plus 4 px; top is the first character's centre, so the
        // column is centred: height 100, size 20 and four characters give step 24 and top c.y +
        // 14.
        const double step = style.px + 4;
        const double top = c.y + (c.h - step * mode.caption.size()) / 2 + step / 2;
        // A u32string_view has one element per character, so substr(k, 1) takes one whole
        // character.
        for (std::size_t k = 0; k < mode.caption.size(); ++k) {
            DrawTextCentred(scene, fonts, mode.caption.substr(k, 1), style, c.x + c.w / 2.0,
                            top + step * k, ink);
        }
        return;
    }
    // Latin text turned clockwise, reading from top to bottom.
    const TextStyle style =
        FitWidth(fonts, mode.caption, {static_cast<int>(c.w * 0.62), true}, c.h - 8);
    int baseline = 0;
    const Mask mask = fonts.Render(mode.caption, style, baseline);
    const Ink inkBox = InkOf(mask);
    const int cap = fonts.CapHeight(style);
    // After the turn, mask row j lands in column (height - 1 - j).
    const double capMiddle = baseline - cap / 2.0;
    const int x = static_cast<int>(std::lround(c.x + c.w / 2.0 - (mask.height - 1 - capMiddle)));
    // The ink's left and right edges run vertically after the turn, so their middle is set on the
    // caption's vertical centre.
    const int y =
        static_cast<int>(std::lround(c.y + c.h / 2.0 - (inkBox.left + inkBox.right) / 2.0));
    Composite(scene, mask, x, y, ink, 1);
}

}  // namespace

// Every cut starts from a fresh copy of the background, so the large picture never shows in the
// mark or caption cuts; the background itself lies at the sheet's origin.
Canvas DrawHomeSheet(const HomeLayout& home, Fonts& fonts) {
    Canvas sheet(home.sheet.w, home.sheet.h, colour::kWhite);
    const Canvas bg = DrawBackground(home);
    sheet.CopyFrom(bg, 0, 0, bg.Width(), bg.Height(), 0, 0);
    const HomeGeometry& g = *home.screen;
    for (int i = 0; i < kHomeIcons; ++i) {
        const HomeIconPlaces& e = Entry(home, i);
        Canvas scene = bg;
        DrawLargePicture(scene, home, i);
        const Sprite pic = SpriteOf(g.PictureSource(i));
        // Cuts the scene at the entry's own screen place and pastes it at the picture sprite's
        // place on the sheet, sized as that sprite.
        sheet.CopyFrom(scene, e.pictureLeft, e.pictureTop, pic.w, pic.h, pic.x, pic.y);

        scene = bg;
        DrawMark(scene, home, i);
        const Sprite mark = SpriteOf(g.MarkSource(i));
        sheet.CopyFrom(scene, e.markLeft, e.markTop, mark.w, mark.h, mark.x, mark.y);

        scene = bg;
        DrawCaption(scene, fonts, home, i);
        const Sprite cap = SpriteOf(g.CaptionSource(i));
        // The caption is cut at the one caption rectangle all entries share.
        sheet.CopyFrom(scene, g.caption.x, g.caption.y, cap.w, cap.h, cap.x, cap.y);
    }
    return sheet;
}

// With a second profile drawing from this sheet, checks that wherever the two place a mark or the
// caption differently, every sheet pixel there is exactly the home colour; with no second profile
// it passes.
bool HomeSheetKeepsFlat(const HomeLayout& home, const Canvas& sheet) {
    if (home.sharedWith == nullptr) return true;
    // Where the two profiles draw a mark or the caption at different places,
    // a sprite cut at one profile's place must show no seam at the other's.
    const HomeGeometry& a = *home.screen;
    const HomeGeometry& b = *home.sharedWith;
    std::vector<Sprite> flat;
    for (std::size_t i = 0; i < a.icons.size(); ++i) {
        const HomeIconPlaces& p = a.icons[i];
        const HomeIconPlaces& q = b.icons[i];
        // Each entry whose mark places differ adds both rectangles; b.icons is read at the same
        // index as a.icons.
        if (p.markLeft != q.markLeft || p.markTop != q.markTop) {
            flat.push_back({p.markLeft, p.markTop, a.mark.width, a.mark.height});
            flat.push_back({q.markLeft, q.markTop, b.mark.width, b.mark.height});
        }
    }
    if (a.caption != b.caption) {
        flat.push_back(SpriteOf(a.caption));
        flat.push_back(SpriteOf(b.caption));
    }
    // These screen rectangles are read from the background copied at the sheet's origin; one pixel
    // off the home colour fails the check.
    for (const Sprite& s : flat) {
        for (int y = s.y; y < s.y + s.h; ++y) {
            for (int x = s.x; x < s.x + s.w; ++x) {
                const Rgb p = sheet.At(x, y);
                if (p.r != colour::kHome.r || p.g != colour::kHome.g || p.b != colour::kHome.b) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace vane::skin
