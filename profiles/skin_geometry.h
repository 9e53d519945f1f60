// Where the home screen and the dictionary screen cut their sprites from
// their skin sheets (pack items 3 and 4) and where they draw them, for each
// screen profile, the volume overlay (item 1), the scroll marks (item 2),
// the selection pop-up's icons (item 10) and the width of the title strip
// (item 15). The screens
// draw from these tables and the skin writer (tools/skin) draws the built-in
// sheets to them, so the two read one copy. The other screens' sheets have
// headers of their own beside this one.
#pragma once

#include <array>
#include <cstddef>

#include "profiles/screen_profile.h"

namespace vane {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A rectangle by its top left and its size: on a sheet, or on the screen.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// A rectangle by its edges, right and bottom excluded.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// ---------------------------------------------------------------- title strip

// The title strip (pack item 15) is tiled across every title bar right of
// the screen's left piece; it is as high as the bar.
constexpr int kTitleStripWidth = 50;

// ---------------------------------------------------------------- volume overlay

// The volume overlay picture (pack item 1): the box at its top left, the
// thumb below it. Each profile places the box and the thumb at volume 100 on
// the screen (ScreenProfile::volumeOverlay); the thumb goes down the track
// as the volume falls to 0.
constexpr SpriteRect kVolumeBox{.x = 0, .y = 0, .width = 45, .height = 107};
constexpr SpriteRect kVolumeThumb{.x = 0, .y = 107, .width = 20, .height = 7};
constexpr int kVolumeTrackLength = 73;

// ---------------------------------------------------------------- scroll marks

// The scroll marks (pack item 2): square marks side by side, each at its x.
// The turned ones point left (down turned clockwise) and right (up turned
// clockwise), for turned displays.
constexpr int kScrollMarkSize = 12;
constexpr int kScrollMarkUp = 0;
constexpr int kScrollMarkDown = 12;
constexpr int kScrollMarkTurnedDown = 24;
constexpr int kScrollMarkTurnedUp = 36;
constexpr int kScrollMarks = 4;

// ---------------------------------------------------------------- pop-up icons

// The selection pop-up's picture (pack item 10): the rows' icons side by
// side, icon n (from 1) at kPopupIconSize * (n - 1), then the title bar's
// tiles: one for its top rows, one for the rows below them.
constexpr int kPopupIconSize = 16;
constexpr int kPopupIcons = 10;
constexpr int kPopupTitleTileX = 170;
constexpr int kPopupTitleLowerTileX = 194;
constexpr int kPopupTitleTileWidth = 20;
constexpr int kPopupTitleTileHeight = 16;

// ---------------------------------------------------------------- home

constexpr int kHomeIcons = 6;

// One icon of the home screen: the top left of its tap area (its icon in the
// background stands there), and where its large picture and its mark are
// drawn while it is selected.
struct HomeIconPlaces {
    int tapLeft, tapTop;
    int pictureLeft, pictureTop;
    int markLeft, markTop;
};

// The background lies at 0,0 of the sheet and of the screen. The large
// pictures stand on the sheet in two rows of three: icon i in column
// c = i mod 3 and the row of i / 3. The caption of the selected icon is
// always drawn at one place.
struct HomeGeometry {
    PixelSize background;
    PixelSize tapArea;  // 0 x 0: no stylus
    PixelSize picture;
    std::array<int, 2> pictureRowTop;  // on the sheet; x is picture.width * c
    PixelSize mark;
    // The mark of icon i on the sheet: x at markSheetLeft + markStepPerColumn * c
    // + markStepPerIcon * i, y at the top of its row.
    int markSheetLeft, markStepPerColumn, markStepPerIcon;
    std::array<int, 2> markRowTop;
    SpriteRect caption;  // on the screen
    // The caption of icon i on the sheet, from that of icon 0 in steps.
    int captionSheetLeft, captionSheetTop;
    int captionStepX, captionStepY;
    std::array<HomeIconPlaces, kHomeIcons> icons;  // Audilo, Legibo, Vocabo, Frasio, Probato,
                                                   // download centre

    constexpr SpriteRect PictureSource(int i) const {
        return {picture.width * (i % 3), pictureRowTop[Row(i)], picture.width, picture.height};
    }
    constexpr SpriteRect MarkSource(int i) const {
        return {markSheetLeft + markStepPerColumn * (i % 3) + markStepPerIcon * i,
                markRowTop[Row(i)], mark.width, mark.height};
    }
    constexpr SpriteRect CaptionSource(int i) const {
        return {captionSheetLeft + captionStepX * i, captionSheetTop + captionStepY * i,
                caption.width, caption.height};
    }

private:
    static constexpr std::size_t Row(int i) { return i < 3 ? 0 : 1; }
};

namespace skin_geometry {

inline constexpr HomeGeometry kVgaHome{
    .background = {480, 536},
    .tapArea = {83, 84},
    .picture = {187, 188},
    .pictureRowTop = {536, 724},
    .mark = {65, 65},
    .markSheetLeft = 480,
    .markStepPerColumn = 65,
    .markStepPerIcon = 0,
    .markRowTop = {276, 341},
    .caption = {269, 450, 200, 46},
    .captionSheetLeft = 480,
    .captionSheetTop = 0,
    .captionStepX = 0,
    .captionStepY = 46,
    .icons = {{{325, 87, 65, 133, 415, 93},
               {318, 187, 65, 132, 398, 194},
               {286, 277, 67, 127, 366, 299},
               {208, 346, 64, 132, 287, 382},
               {110, 383, 67, 132, 168, 434},
               {5, 396, 64, 130, 47, 460}}},
};

inline constexpr HomeGeometry kQvgaPocketPcHome{
    .background = {240, 268},
    .tapArea = {39, 38},
    .picture = {128, 132},
    .pictureRowTop = {293, 425},
    .mark = {16, 15},
    .markSheetLeft = 240,
    .markStepPerColumn = 0,
    .markStepPerIcon = 16,
    .markRowTop = {192, 192},
    .caption = {113, 236, 120, 32},
    .captionSheetLeft = 240,
    .captionSheetTop = 0,
    .captionStepX = 0,
    .captionStepY = 32,
    .icons = {{{159, 28, 6, 31, 206, 36},
               {164, 83, 5, 36, 210, 89},
               {151, 130, 13, 30, 194, 139},
               {116, 168, 9, 36, 160, 175},
               {65, 201, 2, 35, 109, 212},
               {11, 208, 1, 34, 51, 231}}},
};

// Shares the Pocket PC's sheet; the places on the screen differ a little.
inline constexpr HomeGeometry kQvgaSmartphoneHome{
    .background = {240, 266},
    .tapArea = {39, 38},
    .picture = {128, 132},
    .pictureRowTop = {293, 425},
    .mark = {16, 15},
    .markSheetLeft = 240,
    .markStepPerColumn = 0,
    .markStepPerIcon = 16,
    .markRowTop = {192, 192},
    .caption = {113, 234, 120, 32},
    .captionSheetLeft = 240,
    .captionSheetTop = 0,
    .captionStepX = 0,
    .captionStepY = 32,
    .icons = {{{159, 28, 6, 31, 206, 36},
               {164, 82, 5, 36, 210, 89},
               {150, 130, 13, 30, 194, 139},
               {116, 166, 9, 36, 160, 175},
               {62, 200, 2, 35, 109, 219},
               {11, 209, 1, 34, 51, 231}}},
};

// The captions read top to bottom in a column right of the icons.
inline constexpr HomeGeometry kLandscapeHome{
    .background = {320, 186},
    .tapArea = {42, 40},
    .picture = {96, 96},
    .pictureRowTop = {186, 282},
    .mark = {20, 20},
    .markSheetLeft = 180,
    .markStepPerColumn = 0,
    .markStepPerIcon = 20,
    .markRowTop = {378, 378},
    .caption = {274, 31, 30, 124},
    .captionSheetLeft = 0,
    .captionSheetTop = 378,
    .captionStepX = 30,
    .captionStepY = 0,
    .icons = {{{12, 26, 36, 78, 50, 19},
               {70, 28, 38, 83, 112, 26},
               {129, 35, 37, 81, 171, 39},
               {173, 63, 37, 82, 218, 77},
               {209, 106, 38, 82, 249, 111},
               {225, 146, 34, 81, 268, 158}}},
};

inline constexpr HomeGeometry kSmallHome{
    .background = {176, 180},
    .tapArea = {0, 0},
    .picture = {86, 86},
    .pictureRowTop = {200, 286},
    .mark = {22, 22},
    .markSheetLeft = 176,
    .markStepPerColumn = 22,
    .markStepPerIcon = 0,
    .markRowTop = {156, 178},
    .caption = {76, 154, 95, 26},
    .captionSheetLeft = 176,
    .captionSheetTop = 0,
    .captionStepX = 0,
    .captionStepY = 26,
    .icons = {{{110, 21, 5, 25, 138, 22},
               {113, 55, 5, 25, 140, 58},
               {105, 86, 5, 24, 132, 87},
               {83, 110, 6, 25, 108, 115},
               {51, 129, 5, 24, 74, 134},
               {10, 140, 5, 25, 34, 152}}},
};

}  // namespace skin_geometry

constexpr const HomeGeometry& HomeGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaHome;
    case ProfileId::QvgaPocketPc: return skin_geometry::kQvgaPocketPcHome;
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaSmartphoneHome;
    case ProfileId::Landscape: return skin_geometry::kLandscapeHome;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallHome;
}

// The two QVGA profiles cut their sprites from one sheet.
static_assert([] {
    const HomeGeometry& a = skin_geometry::kQvgaPocketPcHome;
    const HomeGeometry& b = skin_geometry::kQvgaSmartphoneHome;
    for (int i = 0; i < kHomeIcons; ++i)
        if (a.PictureSource(i) != b.PictureSource(i) || a.MarkSource(i) != b.MarkSource(i) ||
            a.CaptionSource(i) != b.CaptionSource(i))
            return false;
    return true;
}());

// ---------------------------------------------------------------- dictionary

// A sprite of the dictionary sheet: where it is drawn on the screen and
// where it lies on the sheet.
struct PlacedSprite {
    int x, y, width, height;
    int sheetX, sheetY;
    bool operator==(const PlacedSprite&) const = default;
};

// A piece of the section label: its width and its x on the sheet; it is cut
// from the sheet's top, as high as the label is drawn.
struct LabelPiece {
    int width, sheetX;
    bool operator==(const LabelPiece&) const = default;
};

struct DictionaryGeometry {
    PixelSize titlePiece;  // the title bar's left piece, at 0,0 of the sheet; 0 x 0: no title
                           // bar (the window caption shows the title)
    EdgeRect band;         // the header band under the title bar
    PlacedSprite wordIcon, speakerIcon;  // on the band, left and right of the word-entry box
    EdgeRect content;      // below the band
    int firstRowY;
    // The view the lists and the entries scroll in: from the left edge, below
    // the band; the scroll marks lie right of it.
    int viewWidth, viewHeight;
    // The entries are drawn from entryTextX over entryTextWidth, and typeset
    // into lines of entryLayoutWidth, which end inside the view.
    int entryTextX, entryTextWidth;
    int entryLayoutWidth;
    SpriteRect marker;  // on the sheet; drawn centred in its row
    int bookIndent;
    int headwordMarkerX;
    int labelMaxHeight;
    int labelRoom;  // kept free right of the label's text
    LabelPiece labelLeft, labelMiddle, labelRight;
    int speakerTapX;  // a tap on the band right of this pronounces (with a stylus)
};

namespace skin_geometry {

inline constexpr DictionaryGeometry kVgaDictionary{
    .titlePiece = {142, 47},
    .band = {0, 47, 480, 87},
    .wordIcon = {20, 51, 29, 32, 249, 0},
    .speakerIcon = {440, 52, 32, 30, 298, 0},
    .content = {0, 87, 480, 536},
    .firstRowY = 89,
    .viewWidth = 468,
    .viewHeight = 447,
    .entryTextX = 22,
    .entryTextWidth = 454,
    .entryLayoutWidth = 446,
    .marker = {281, 0, 15, 15},
    .bookIndent = 15,
    .headwordMarkerX = 3,
    .labelMaxHeight = 36,
    .labelRoom = 51,
    .labelLeft = {7, 150},
    .labelMiddle = {60, 157},
    .labelRight = {31, 217},
    .speakerTapX = 426,
};

inline constexpr DictionaryGeometry kQvgaPocketPcDictionary{
    .titlePiece = {63, 30},
    .band = {0, 30, 240, 52},
    .wordIcon = {4, 33, 17, 16, 73, 0},
    .speakerIcon = {220, 34, 13, 13, 68, 17},
    .content = {0, 52, 240, 268},
    .firstRowY = 54,
    .viewWidth = 228,
    .viewHeight = 214,
    .entryTextX = 13,
    .entryTextWidth = 224,
    .entryLayoutWidth = 215,
    .marker = {87, 23, 7, 7},
    .bookIndent = 7,
    .headwordMarkerX = 3,
    .labelMaxHeight = 30,
    .labelRoom = 45,
    .labelLeft = {6, 98},
    .labelMiddle = {30, 104},
    .labelRight = {26, 134},
    .speakerTapX = 213,
};

// Shares the Pocket PC's sheet; the screen is two rows shorter.
inline constexpr DictionaryGeometry kQvgaSmartphoneDictionary{
    .titlePiece = {63, 30},
    .band = {0, 30, 240, 52},
    .wordIcon = {4, 33, 17, 16, 73, 0},
    .speakerIcon = {220, 34, 13, 13, 68, 17},
    .content = {0, 52, 240, 266},
    .firstRowY = 54,
    .viewWidth = 228,
    .viewHeight = 212,
    .entryTextX = 13,
    .entryTextWidth = 224,
    .entryLayoutWidth = 215,
    .marker = {87, 23, 7, 7},
    .bookIndent = 7,
    .headwordMarkerX = 3,
    .labelMaxHeight = 30,
    .labelRoom = 45,
    .labelLeft = {6, 98},
    .labelMiddle = {30, 104},
    .labelRight = {26, 134},
    .speakerTapX = 213,
};

inline constexpr DictionaryGeometry kLandscapeDictionary{
    .titlePiece = {0, 0},
    .band = {0, 0, 320, 21},
    .wordIcon = {5, 2, 17, 16, 129, 0},
    .speakerIcon = {293, 4, 13, 13, 160, 0},
    .content = {0, 21, 320, 186},
    .firstRowY = 23,
    .viewWidth = 308,
    .viewHeight = 163,
    .entryTextX = 13,
    .entryTextWidth = 305,
    .entryLayoutWidth = 295,
    .marker = {148, 0, 9, 9},
    .bookIndent = 9,
    .headwordMarkerX = 2,
    .labelMaxHeight = 24,
    .labelRoom = 48,
    .labelLeft = {6, 59},
    .labelMiddle = {30, 65},
    .labelRight = {29, 95},
    .speakerTapX = 283,
};

inline constexpr DictionaryGeometry kSmallDictionary{
    .titlePiece = {53, 24},
    .band = {0, 24, 176, 44},
    .wordIcon = {4, 26, 17, 16, 73, 0},
    .speakerIcon = {148, 27, 13, 13, 68, 17},
    .content = {0, 44, 176, 180},
    .firstRowY = 46,
    .viewWidth = 164,
    .viewHeight = 134,
    .entryTextX = 12,
    .entryTextWidth = 162,
    .entryLayoutWidth = 152,
    .marker = {87, 23, 7, 7},
    .bookIndent = 7,
    .headwordMarkerX = 3,
    .labelMaxHeight = 30,
    .labelRoom = 45,
    .labelLeft = {6, 98},
    .labelMiddle = {30, 104},
    .labelRight = {26, 134},
    .speakerTapX = 0,  // no stylus
};

}  // namespace skin_geometry

constexpr const DictionaryGeometry& DictionaryGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaDictionary;
    case ProfileId::QvgaPocketPc: return skin_geometry::kQvgaPocketPcDictionary;
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaSmartphoneDictionary;
    case ProfileId::Landscape: return skin_geometry::kLandscapeDictionary;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallDictionary;
}

// The two QVGA profiles cut their sprites from one sheet.
static_assert([] {
    const DictionaryGeometry& a = skin_geometry::kQvgaPocketPcDictionary;
    const DictionaryGeometry& b = skin_geometry::kQvgaSmartphoneDictionary;
    return a.titlePiece == b.titlePiece && a.wordIcon == b.wordIcon && a.speakerIcon == b.speakerIcon &&
           a.marker == b.marker && a.labelLeft == b.labelLeft && a.labelMiddle == b.labelMiddle &&
           a.labelRight == b.labelRight;
}());

// Every line of an entry ends inside the view.
static_assert([] {
    for (const ProfileId id : {ProfileId::Vga, ProfileId::QvgaPocketPc, ProfileId::QvgaSmartphone,
                               ProfileId::Landscape, ProfileId::Small}) {
        const DictionaryGeometry& g = DictionaryGeometryOf(id);
        if (g.entryTextX + g.entryLayoutWidth > g.viewWidth) return false;
    }
    return true;
}());

}  // namespace vane
