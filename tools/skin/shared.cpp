// Items alike in every pack: volume overlay, scroll marks, selection pop-up
// icons, page icons and the title strip.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/skin/glyphs.h"
#include "tools/skin/sheets.h"
#include "tools/skin/style.h"

namespace vane::skin {

// Measures each screen profile's thumb offset from its box's top-left corner (thumbX − boxLeft,
// thumbTop − boxTop). The first profile's offset is returned only when every profile gives exactly
// the same pair; one differing profile yields nothing.
std::optional<Point> VolumeThumbInBox() {
    const auto thumb = [](const ScreenProfile& p) {
        const VolumeOverlayGeometry& g = p.volumeOverlay;
        return Point{static_cast<double>(g.thumbX - g.boxLeft),
                     static_cast<double>(g.thumbTop - g.boxTop)};
    };
    const Point first = thumb(AllProfiles().front());
    const bool alike = std::ranges::all_of(AllProfiles(), [&](const ScreenProfile& p) {
        const Point at = thumb(p);
        return at.x == first.x && at.y == first.y;
    });
    if (!alike) return std::nullopt;
    return first;
}

// Paints the rounded deep-blue box with a white speaker glyph, then the lighter track, then the
// thumb sprite. The track is placed from the thumb point rather than from the box sprite.
Canvas DrawVolumeSheet(Point thumb) {
    Canvas sheet(kVolumeSheet.w, kVolumeSheet.h, colour::kWhite);
    const Sprite b = SpriteOf(kVolumeBox);
    const Rgb panel = colour::kDeepBlue;
    sheet.Fill(RoundRect(b.x, b.y, b.w, b.h, 4), panel);
    DrawGlyph(sheet, Glyph::Speaker, b.x + 12, b.y + 3, 18, colour::kWhite);
    // The track the thumb's centre slides on.
    const double cx = thumb.x + kVolumeThumb.width / 2.0;
    // The track starts at the thumb's centre at volume 100 and runs kVolumeTrackLength further
    // down. For example, a thumb at (20, 30) that is 10 wide and 8 high gives a track from (25,
    // 34) to (25, 34 + length).
    const double top = thumb.y + kVolumeThumb.height / 2.0;
    // The track colour lies 30% of the way from the panel colour to white, so it stays visible on
    // the panel but is fainter than the thumb.
    sheet.Fill(Capsule({cx, top}, {cx, top + kVolumeTrackLength}, 4), Mix(panel, colour::kWhite, 0.3));

    const Sprite t = SpriteOf(kVolumeThumb);
    // Before the thumb is drawn, its rows are filled with the panel colour from the sprite's left
    // edge to the sheet's right edge. The thumb's antialiased rim therefore blends into the panel
    // instead of into the sheet's white.
    sheet.FillRect(t.x, t.y, kVolumeSheet.w, t.h, panel);
    // The half-pixel inset with one pixel less in size keeps the rounded outline inside the
    // sprite. The capsule below it is a short accent bar, 3.5 px down and 5 px in from each side.
    sheet.Fill(RoundRect(t.x + 0.5, t.y + 0.5, t.w - 1, t.h - 1, 3), colour::kWhite);
    sheet.Fill(Capsule({t.x + 5.0, t.y + 3.5}, {t.x + t.w - 5.0, t.y + 3.5}, 1.6), colour::kAccent);
    return sheet;
}

// Draws each arrow as a white triangle on the accent background, given in local coordinates
// between 1.5 and 10.5.
Canvas DrawScrollMarks() {
    Canvas sheet(kScrollSheet.w, kScrollSheet.h, colour::kAccent);
    // Up, down, and for turned displays pointing left (down turned
    // clockwise) and right (up turned clockwise), each in its square.
    const std::array<int, kScrollMarks> at = {kScrollMarkUp, kScrollMarkDown, kScrollMarkTurnedDown,
                                              kScrollMarkTurnedUp};
    const std::array<std::array<Point, 3>, kScrollMarks> arrows = {{
        {{{6, 3}, {10.5, 8.5}, {1.5, 8.5}}},
        {{{6, 9}, {10.5, 3.5}, {1.5, 3.5}}},
        {{{3, 6}, {8.5, 1.5}, {8.5, 10.5}}},
        {{{9, 6}, {3.5, 1.5}, {3.5, 10.5}}},
    }};
    for (std::size_t k = 0; k < arrows.size(); ++k) {
        std::vector<Point> pts;
        // Only x is moved, by that mark's offset, so all marks share one row of the sheet.
        for (const Point& p : arrows[k]) pts.push_back({p.x + at[k], p.y});
        sheet.Fill(Polygon(std::move(pts)), colour::kWhite);
    }
    return sheet;
}

// Lays the icons out in one row of cells kPopupIconSize wide, then adds the two title tiles.
Canvas DrawPopupSheet() {
    Canvas sheet(kPopupSheet.w, kPopupSheet.h, colour::kWhite);
    struct Icon {
        Glyph glyph;
        Rgb colour;
    };
    // 1 back, 2-8 courseware types 1-7, 9 folder, 10 plain entry.
    const std::array<Icon, kPopupIcons> icons = {{{Glyph::Back, colour::kAccent},
                                                  {Glyph::Headphones, colour::kAudilo},
                                                  {Glyph::OpenBook, colour::kLegibo},
                                                  {Glyph::Magnifier, colour::kLexivo},
                                                  {Glyph::Cards, colour::kVocabo},
                                                  {Glyph::Bubble, colour::kFrasio},
                                                  {Glyph::ExamPaper, colour::kProbato},
                                                  {Glyph::Speaker, colour::kDownload},
                                                  {Glyph::Folder, colour::kLexivo},
                                                  {Glyph::Document, colour::kDeepBlue}}};
    for (std::size_t k = 0; k < icons.size(); ++k) {
        // Each glyph starts 1 px into its cell and is 2 px smaller than the cell. With a cell size
        // of 20, icon k = 2 is drawn at x = 41 with size 18.
        DrawGlyph(sheet, icons[k].glyph, kPopupIconSize * static_cast<double>(k) + 1, 1,
                  kPopupIconSize - 2, icons[k].colour);
    }
    // Title bar tiles, light like the title strip under black text: the top
    // 16 rows, and the rows below them.
    for (int row = 0; row < kPopupTitleTileHeight; ++row) {
        // The gradient reaches kTitleBottom at row 12, and min holds t at 1 below that row, so the
        // remaining rows stay flat; row 6 lies halfway between the two colours.
        sheet.FillRect(kPopupTitleTileX, row, kPopupTitleTileWidth, 1,
                       Mix(colour::kTitleTop, colour::kTitleBottom, std::min(1.0, row / 12.0)));
    }
    // The second tile is flat kTitleBottom, matching the flat lower rows of the first tile.
    sheet.FillRect(kPopupTitleLowerTileX, 0, kPopupTitleTileWidth, kPopupTitleTileHeight,
                   colour::kTitleBottom);
    return sheet;
}

Canvas DrawPageIcons(Fonts& fonts) {
    Canvas sheet(kPageIconSheet.w, kPageIconSheet.h, colour::kWhite);
    // Maps icon index n to column n % kPageIconColumns and row n / kPageIconColumns, each scaled
    // by kPageIconSize.
    const auto cell = [](int n) {
        return Point{static_cast<double>(kPageIconSize * (n % kPageIconColumns)),
                     static_cast<double>(kPageIconSize * (n / kPageIconColumns))};
    };
    // Row 0: the bullet (icon 0) and picture icons.
    struct Icon {
        Glyph glyph;
        Rgb colour;
    };
    const std::array<Icon, kPageIconColumns> row0 = {{
        {Glyph::Chevron, colour::kAccent},    {Glyph::Document, colour::kDeepBlue},
        {Glyph::Folder, colour::kLexivo},     {Glyph::Music, colour::kAudilo},
        {Glyph::Picture, colour::kLegibo},    {Glyph::ArrowDown, colour::kDownload},
        {Glyph::Star, colour::kLexivo},       {Glyph::Info, colour::kAccent},
        {Glyph::Tick, colour::kLegibo},       {Glyph::Cross, colour::kProbato},
        {Glyph::Speaker, colour::kDownload},  {Glyph::Magnifier, colour::kDeepBlue},
        {Glyph::Back, colour::kAccent},       {Glyph::Play, colour::kAccent},
        {Glyph::Notes, colour::kDeepBlue},     {Glyph::CloudDown, colour::kDownload},
        {Glyph::Headphones, colour::kAudilo}, {Glyph::OpenBook, colour::kLegibo},
        {Glyph::Cards, colour::kVocabo},      {Glyph::Bubble, colour::kFrasio},
        {Glyph::ExamPaper, colour::kProbato}, {Glyph::Chart, colour::kAccent},
        {Glyph::Loop, colour::kAccent},       {Glyph::Next, colour::kAccent},
        {Glyph::Previous, colour::kAccent},   {Glyph::Dot, colour::kAccent},
    }};
    for (int n = 0; n < kPageIconColumns; ++n) {
        const Point p = cell(n);
        // Icon 0 is drawn with a 2.5 px inset, so it comes out smaller than the picture icons,
        // which use 0.5.
        const double inset = n == 0 ? 2.5 : 0.5;
        DrawGlyph(sheet, row0[static_cast<std::size_t>(n)].glyph, p.x + inset, p.y + inset,
                  kPageIconSize - 2 * inset, row0[static_cast<std::size_t>(n)].colour);
    }
    // Row 1: the digits 1-9 in circles, then the letters A-Q in squares.
    for (int k = 0; k < kPageIconColumns; ++k) {
        const Point p = cell(kPageIconColumns + k);
        const bool digit = k < 9;
        // For k from 0 to 8 the label is '1' to '9'; from k = 9 on it is 'A' + (k − 9), so k = 9
        // gives 'A'.
        const std::u32string text(
            1, digit ? static_cast<char32_t>(U'1' + k) : static_cast<char32_t>(U'A' + (k - 9)));
        if (digit) {
            sheet.Fill(Circle(p.x + 6.5, p.y + 6.5, 6), colour::kAccent);
        } else {
            sheet.Fill(RoundRect(p.x + 0.5, p.y + 0.5, 12, 12, 2.5), colour::kDeepBlue);
        }
        DrawTextCentred(sheet, fonts, text, {9, true}, p.x + 6.5, p.y + 6.5, colour::kWhite);
    }
    // Row 2: round bullets in 26 hues.
    for (int k = 0; k < kPageIconColumns; ++k) {
        const Point p = cell(2 * kPageIconColumns + k);
        // As k runs from 0 to 25, h runs over [0, 6). Its integer part picks the sextant and f is
        // the fraction within it. For k = 5, h ≈ 1.154 and f ≈ 0.154, which gives about (199.6,
        // 225, 60).
        const double h = k / 26.0 * 6;
        const double f = h - std::floor(h);
        const double v = 225;
        const double lo = 60;
        // Every channel stays between lo (60) and v (225), so each bullet is a mid-bright colour
        // rather than pure black or white.
        const std::array<Rgb, 6> sextants = {
            Rgb{v, lo + (v - lo) * f, lo}, Rgb{v - (v - lo) * f, v, lo},
            Rgb{lo, v, lo + (v - lo) * f}, Rgb{lo, v - (v - lo) * f, v},
            Rgb{lo + (v - lo) * f, lo, v}, Rgb{v, lo, v - (v - lo) * f}};
        // The cast truncates h to choose the sextant.
        sheet.Fill(Circle(p.x + 6.5, p.y + 6.5, 4.5), sextants[static_cast<std::size_t>(h)]);
    }
    return sheet;
}

Canvas DrawTitleStrip(const PackLayout& pack) {
    Canvas sheet(kTitleStripWidth, pack.titleHeight, colour::kWhite);
    // The strip uses the same PaintTitleBar rows as the title pieces, so the two match when laid
    // side by side.
    PaintTitleBar(sheet, 0, 0, kTitleStripWidth, pack.titleHeight);
    return sheet;
}

}  // namespace vane::skin
