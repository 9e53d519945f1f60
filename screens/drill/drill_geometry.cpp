/*
 * Holds a constant drill screen geometry for each device profile, and DrillGeometryOf picks one.
 * Each sprite is placed by Placed at a fixed screen point with the width and height of that
 * profile's sprite sheet, so the button sizes follow the sheet. In every table, wordClear ends
 * where buttonRow begins while listClear reaches its bottom, so the list clears over the button
 * row and the word view does not.
 */
#include "screens/drill/drill_geometry.h"

namespace vane {
namespace {

constexpr gfx::Colour kDarkPen = 0xB88E5B;
constexpr gfx::Colour kLightPen = 0xFFE3B5;

// A sprite at x, y on the screen, as large as the sheet's.
constexpr DrillSprite Placed(int x, int y, const SpriteRect& sprite) {
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(sprite.width),
            static_cast<std::int16_t>(sprite.height)};
}

// VGA: the word view's clear area ends at 509, the button row's top, and the list's runs to 536.
constexpr DrillGeometry kVga{
    .sheet = DrillSheetOf(ProfileId::Vga),
    .fullClear = {0, 47, 480, 536},
    .header = {5, 52, 474, 85},
    .separators = {114, 0},
    .label = {8, 53, 113, 83},
    .count = {117, 53, 469, 84},
    .titleText = {},
    .viewLeft = 5,
    .viewTop = 88,
    .viewWidth = 457,
    .viewHeight = 419,
    .wordClear = {5, 88, 474, 509},
    .listClear = {5, 88, 474, 536},
    .buttonRow = {0, 509, 480, 536},
    .speaker = Placed(440, 510, DrillSheetOf(ProfileId::Vga).speaker),
    .next = Placed(191, 509, DrillSheetOf(ProfileId::Vga).next),
    .show = Placed(184, 509, DrillSheetOf(ProfileId::Vga).show),
    .grades = Placed(86, 509, DrillSheetOf(ProfileId::Vga).grades),
    .quickNoteX = 97,
    .quickKnownX = 201,
    .quickListX = 304,
    .quickListAloneX = 200,
    .quizTop = 365,
    .quizStep = 36,
    .quizHeight = 35,
    .choiceX = 46,
    .choiceWidth = 422,
    .letterX = 12,
    .letterDy = 9,
    .quizQuestionHeight = 277,
    .quizWidth = 422,
    .endTextTop = 312,
    .separatorPen = kDarkPen,
};

// Both QVGA tables share their horizontal layout. The smartphone table differs only by a view 2
// pixels shorter, with the bottom rows moved up to match.
constexpr DrillGeometry kQvgaPocketPc{
    .sheet = DrillSheetOf(ProfileId::QvgaPocketPc),
    .fullClear = {0, 30, 240, 268},
    .header = {6, 34, 236, 58},
    .separators = {59, 0},
    .label = {6, 35, 59, 58},
    .count = {61, 35, 236, 57},
    .titleText = {},
    .viewLeft = 3,
    .viewTop = 61,
    .viewWidth = 221,
    .viewHeight = 184,
    .wordClear = {3, 61, 236, 247},
    .listClear = {3, 61, 236, 266},
    .buttonRow = {2, 247, 238, 266},
    .speaker = Placed(218, 247, DrillSheetOf(ProfileId::QvgaPocketPc).speaker),
    .next = Placed(86, 247, DrillSheetOf(ProfileId::QvgaPocketPc).next),
    .show = Placed(90, 247, DrillSheetOf(ProfileId::QvgaPocketPc).show),
    .grades = Placed(44, 247, DrillSheetOf(ProfileId::QvgaPocketPc).grades),
    .quickNoteX = 63,
    .quickKnownX = 101,
    .quickListX = 139,
    .quickListAloneX = 100,
    .quizTop = 149,
    .quizStep = 25,
    .quizHeight = 24,
    .choiceX = 20,
    .choiceWidth = 216,
    .letterX = 5,
    .letterDy = 5,
    .quizQuestionHeight = 88,
    .quizWidth = 216,
    .endTextTop = 163,
    .separatorPen = kLightPen,
};

constexpr DrillGeometry kQvgaSmartphone{
    .sheet = DrillSheetOf(ProfileId::QvgaSmartphone),
    .fullClear = {0, 30, 240, 266},
    .header = {6, 34, 236, 58},
    .separators = {59, 0},
    .label = {6, 35, 59, 58},
    .count = {61, 35, 236, 57},
    .titleText = {},
    .viewLeft = 3,
    .viewTop = 61,
    .viewWidth = 221,
    .viewHeight = 182,
    .wordClear = {3, 61, 236, 245},
    .listClear = {3, 61, 236, 264},
    .buttonRow = {2, 245, 238, 264},
    .speaker = Placed(218, 245, DrillSheetOf(ProfileId::QvgaSmartphone).speaker),
    .next = Placed(86, 245, DrillSheetOf(ProfileId::QvgaSmartphone).next),
    .show = Placed(90, 245, DrillSheetOf(ProfileId::QvgaSmartphone).show),
    .grades = Placed(44, 245, DrillSheetOf(ProfileId::QvgaSmartphone).grades),
    .quickNoteX = 63,
    .quickKnownX = 101,
    .quickListX = 139,
    .quickListAloneX = 100,
    .quizTop = 147,
    .quizStep = 25,
    .quizHeight = 24,
    .choiceX = 20,
    .choiceWidth = 216,
    .letterX = 5,
    .letterDy = 5,
    .quizQuestionHeight = 86,
    .quizWidth = 216,
    .endTextTop = 162,
    .separatorPen = kLightPen,
};

// Only this table has a title text and a second separator. The title lies between the separators
// at 50 and 194, with the label left of them and the count right of them.
constexpr DrillGeometry kLandscape{
    .sheet = DrillSheetOf(ProfileId::Landscape),
    .fullClear = {0, 0, 320, 186},
    .header = {7, 1, 313, 15},
    .separators = {50, 194},
    .label = {8, 1, 46, 14},
    .count = {196, 1, 313, 14},
    .titleText = {52, 1, 193, 14},
    .viewLeft = 4,
    .viewTop = 17,
    .viewWidth = 298,
    .viewHeight = 148,
    .wordClear = {4, 17, 314, 167},
    .listClear = {4, 17, 314, 186},
    .buttonRow = {0, 167, 320, 186},
    .speaker = Placed(299, 167, DrillSheetOf(ProfileId::Landscape).speaker),
    .next = Placed(126, 167, DrillSheetOf(ProfileId::Landscape).next),
    .show = Placed(126, 167, DrillSheetOf(ProfileId::Landscape).show),
    .grades = Placed(84, 167, DrillSheetOf(ProfileId::Landscape).grades),
    .quickNoteX = 90,
    .quickKnownX = 140,
    .quickListX = 191,
    .quickListAloneX = 140,
    .quizTop = 107,
    .quizStep = 15,
    .quizHeight = 14,
    .choiceX = 26,
    .choiceWidth = 288,
    .letterX = 6,
    .letterDy = 0,
    .quizQuestionHeight = 90,
    .quizWidth = 288,
    .endTextTop = 101,
    .separatorPen = kLightPen,
};

// Small has the narrowest view, 160 pixels wide.
constexpr DrillGeometry kSmall{
    .sheet = DrillSheetOf(ProfileId::Small),
    .fullClear = {0, 24, 176, 180},
    .header = {2, 26, 174, 42},
    .separators = {39, 0},
    .label = {3, 26, 38, 42},
    .count = {42, 26, 172, 42},
    .titleText = {},
    .viewLeft = 2,
    .viewTop = 44,
    .viewWidth = 160,
    .viewHeight = 115,
    .wordClear = {2, 44, 174, 161},
    .listClear = {2, 44, 174, 180},
    .buttonRow = {0, 161, 176, 180},
    .speaker = Placed(155, 161, DrillSheetOf(ProfileId::Small).speaker),
    .next = Placed(54, 161, DrillSheetOf(ProfileId::Small).next),
    .show = Placed(54, 161, DrillSheetOf(ProfileId::Small).show),
    .grades = Placed(2, 161, DrillSheetOf(ProfileId::Small).grades),
    .quickNoteX = 31,
    .quickKnownX = 69,
    .quickListX = 107,
    .quickListAloneX = 69,
    .quizTop = 85,
    .quizStep = 19,
    .quizHeight = 18,
    .choiceX = 17,
    .choiceWidth = 155,
    .letterX = 3,
    .letterDy = 2,
    .quizQuestionHeight = 41,
    .quizWidth = 155,
    .endTextTop = 112,
    .separatorPen = kDarkPen,
};

}  // namespace

const DrillGeometry& DrillGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return kVga;
    case ProfileId::QvgaPocketPc: return kQvgaPocketPc;
    case ProfileId::QvgaSmartphone: return kQvgaSmartphone;
    case ProfileId::Landscape: return kLandscape;
    // Small falls out of the switch to the shared return. A value outside the listed profiles also
    // gets the Small table.
    case ProfileId::Small: break;
    }
    return kSmall;
}

}  // namespace vane
