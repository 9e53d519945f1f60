// Where the listening screen's parts lie in each screen profile, on the
// screen and on its toolbar sheet (pack item 6). The screen draws from these
// tables and the skin writer (tools/skin) draws the built-in sheets to them.
#pragma once

#include <array>
#include <cstdint>

#include "profiles/screen_profile.h"

namespace vane {

// A rectangle by its top left and its size; the VGA sentence view {6, 50, 460, 221} ends at row
// 271.
struct ViewBox {
    std::int16_t left, top, width, height;
};

// A rectangle by its four edges; adjacent boxes share an edge value, as sentenceFrame's bottom and
// translationFrame's top are both 273 on VGA.
struct EdgeBox {
    std::int16_t left, top, right, bottom;
};

// One table per profile, all in 16-bit values. In every table the notes view runs from the
// sentence view's top to the translation view's bottom, so it covers both (VGA: 50 + 444 = 275 +
// 219 = 494).
struct ListeningGeometry {
    // Views.
    ViewBox sentence, translation, notes;
    // Starts two rows below the picture and ends at timedBottom: on VGA 49 + 270 + 2 = 321, and
    // 321 + 171 = 492.
    ViewBox combinedUnderPicture;
    // timedTop equals sentence.top in every table, and timedBottom is two rows below pictureTop +
    // pictureTimedHeight (VGA 49 + 441 + 2 = 492).
    std::int16_t timedTop, timedTopWithPicture, timedBottom;
    // The views' width plus their left margin on both sides: 6 + 460 + 6 = 472 on VGA.
    std::int16_t centringWidth;
    // Screen.
    std::int16_t titleLeftWidth, titleHeight;  // 0: no title bar (the window caption)
    // textArea starts at titleHeight; the frames lie one row inside it at top and bottom and meet
    // each other at one edge.
    EdgeBox textArea, sentenceFrame, translationFrame;
    // The picture stands two pixels in from each screen edge and two rows below textArea's top.
    std::int16_t pictureLeft, pictureRight, pictureTop, pictureHeight, pictureTimedHeight;
    // The toolbar starts at the strip's bottom and its buttons reach the profile's drawHeight: 499
    // + 37 = 536 on VGA, 244 + 22 = 266 on QVGA Smartphone.
    std::int16_t toolbarTop, buttonWidth, buttonHeight, firstButtonX;
    EdgeBox recordingFrame;
    // The three buttons stand buttonWidth apart, as 372, 408, 444 on VGA.
    std::array<std::int16_t, 3> recordingButtonX;
    // The clock box lies inside the time box, which is as high as a button.
    ViewBox timeBox, clockBox;
    // In the stylus profiles the strip runs from textArea's bottom to toolbarTop; the 176x220
    // strip is 10 x 2, the marker's size there.
    EdgeBox strip;       // the sentence bar; the 176x220 profile draws a red block instead
    // True only in kSmallListening.
    bool redBlockMarker;
    // markerTop + markerHeight equals toolbarTop in every table (VGA 491 + 8 = 499).
    std::int16_t markerTop, markerSpan;
    // marksTop + kMarkHeight equals textArea's bottom (488 + 9 = 497), and marksSpan is the screen
    // width less kMarkWidth and two (480 - 7 - 2 = 471).
    std::int16_t marksTop, marksSpan;
    // Stylus, inclusive ranges.
    std::int16_t toolbarRowTop, toolbarRowBottom;
    // Inclusive, so VGA's 1 to 478 covers 478 columns; as with the toolbar row, -1 in every field
    // marks the profile without stylus.
    std::int16_t barTapLeft, barTapRight, barTapTop, barTapBottom;
    // Toolbar sheet.
    std::int16_t onLookY, offLookY;
    // The three looks stand buttonWidth apart, as 324, 360, 396 on VGA.
    std::array<std::int16_t, 3> specialLookX;  // play, translation only, loop
    // Equals onLookY; the on-looks start below the title piece (onLookY equals titleHeight) and
    // the off-looks one button lower (47 + 37 = 84 on VGA).
    std::int16_t specialLookY;
    // timeBoxSheetY equals offLookY in every table.
    std::int16_t timeBoxSheetX, timeBoxSheetY;
    std::int16_t markerSheetX, markerSheetY, markerWidth, markerHeight;
    // Each mark is kMarkWidth x kMarkHeight, cut at marksSheetY.
    std::int16_t aMarkSheetX, bMarkSheetX, marksSheetY;
    // Recording looks: stop, play, leave, again.
    std::array<std::int16_t, 4> recordingSheetX, recordingSheetY;
};

// The size of the A and B marks cut at aMarkSheetX and bMarkSheetX.
constexpr std::int16_t kMarkWidth = 7;
constexpr std::int16_t kMarkHeight = 9;

namespace skin_geometry {

// A 480 x 536 screen: a 47-row title bar, text down to row 497, a two-row strip, then 37-row
// buttons down to 536.
inline constexpr ListeningGeometry kVgaListening{
    .sentence = {6, 50, 460, 221},
    .translation = {6, 275, 460, 219},
    .notes = {6, 50, 460, 444},
    .combinedUnderPicture = {6, 321, 460, 171},
    .timedTop = 50,
    .timedTopWithPicture = 94,
    .timedBottom = 492,
    .centringWidth = 472,
    .titleLeftWidth = 152,
    .titleHeight = 47,
    .textArea = {0, 47, 480, 497},
    .sentenceFrame = {1, 48, 479, 273},
    .translationFrame = {1, 273, 479, 496},
    .pictureLeft = 2,
    .pictureRight = 478,
    .pictureTop = 49,
    .pictureHeight = 270,
    .pictureTimedHeight = 441,
    .toolbarTop = 499,
    .buttonWidth = 36,
    .buttonHeight = 37,
    .firstButtonX = 142,
    .recordingFrame = {139, 499, 372, 536},
    .recordingButtonX = {372, 408, 444},
    .timeBox = {0, 499, 130, 37},
    .clockBox = {5, 506, 120, 23},
    .strip = {0, 497, 480, 499},
    .redBlockMarker = false,
    .markerTop = 491,
    .markerSpan = 458,
    .marksTop = 488,
    .marksSpan = 471,
    .toolbarRowTop = 499,
    .toolbarRowBottom = 535,
    .barTapLeft = 1,
    .barTapRight = 478,
    .barTapTop = 487,
    .barTapBottom = 495,
    .onLookY = 47,
    .offLookY = 84,
    .specialLookX = {324, 360, 396},
    .specialLookY = 47,
    .timeBoxSheetX = 288,
    .timeBoxSheetY = 84,
    .markerSheetX = 230,
    .markerSheetY = 0,
    .markerWidth = 21,
    .markerHeight = 8,
    .aMarkSheetX = 257,
    .bMarkSheetX = 264,
    .marksSheetY = 0,
    .recordingSheetX = {272, 308, 344, 380},
    .recordingSheetY = {0, 0, 0, 0},
};

// A 240 x 268 screen with a 30-row title bar and 22-row buttons.
inline constexpr ListeningGeometry kQvgaPocketPcListening{
    .sentence = {6, 33, 220, 103},
    .translation = {6, 140, 220, 101},
    .notes = {6, 33, 220, 208},
    .combinedUnderPicture = {6, 162, 220, 77},
    .timedTop = 33,
    .timedTopWithPicture = 53,
    .timedBottom = 239,
    .centringWidth = 232,
    .titleLeftWidth = 63,
    .titleHeight = 30,
    .textArea = {0, 30, 240, 244},
    .sentenceFrame = {1, 31, 239, 138},
    .translationFrame = {1, 138, 239, 243},
    .pictureLeft = 2,
    .pictureRight = 238,
    .pictureTop = 32,
    .pictureHeight = 128,
    .pictureTimedHeight = 205,
    .toolbarTop = 246,
    .buttonWidth = 18,
    .buttonHeight = 22,
    .firstButtonX = 66,
    .recordingFrame = {57, 246, 187, 268},
    .recordingButtonX = {186, 204, 222},
    .timeBox = {0, 246, 57, 22},
    .clockBox = {2, 247, 52, 20},
    .strip = {0, 244, 240, 246},
    .redBlockMarker = false,
    .markerTop = 239,
    .markerSpan = 218,
    .marksTop = 235,
    .marksSpan = 231,
    .toolbarRowTop = 246,
    .toolbarRowBottom = 267,
    .barTapLeft = 1,
    .barTapRight = 238,
    .barTapTop = 235,
    .barTapBottom = 242,
    .onLookY = 30,
    .offLookY = 52,
    .specialLookX = {162, 180, 198},
    .specialLookY = 30,
    .timeBoxSheetX = 144,
    .timeBoxSheetY = 52,
    .markerSheetX = 66,
    .markerSheetY = 0,
    .markerWidth = 21,
    .markerHeight = 7,
    .aMarkSheetX = 90,
    .bMarkSheetX = 100,
    .marksSheetY = 0,
    .recordingSheetX = {108, 126, 144, 162},
    .recordingSheetY = {0, 0, 0, 0},
};

// Same sheet as the Pocket PC table, but drawHeight is 266, not 268, so the rows from the
// translation view down sit one or two higher.
inline constexpr ListeningGeometry kQvgaSmartphoneListening{
    .sentence = {6, 33, 220, 102},
    .translation = {6, 139, 220, 100},
    .notes = {6, 33, 220, 206},
    .combinedUnderPicture = {6, 161, 220, 76},
    .timedTop = 33,
    .timedTopWithPicture = 53,
    .timedBottom = 237,
    .centringWidth = 232,
    .titleLeftWidth = 63,
    .titleHeight = 30,
    .textArea = {0, 30, 240, 242},
    .sentenceFrame = {1, 31, 239, 137},
    .translationFrame = {1, 137, 239, 241},
    .pictureLeft = 2,
    .pictureRight = 238,
    .pictureTop = 32,
    .pictureHeight = 127,
    .pictureTimedHeight = 203,
    .toolbarTop = 244,
    .buttonWidth = 18,
    .buttonHeight = 22,
    .firstButtonX = 66,
    .recordingFrame = {57, 244, 187, 266},
    .recordingButtonX = {186, 204, 222},
    .timeBox = {0, 244, 57, 22},
    .clockBox = {2, 245, 52, 20},
    .strip = {0, 242, 240, 244},
    .redBlockMarker = false,
    .markerTop = 237,
    .markerSpan = 218,
    .marksTop = 233,
    .marksSpan = 231,
    .toolbarRowTop = 244,
    .toolbarRowBottom = 265,
    .barTapLeft = 1,
    .barTapRight = 238,
    .barTapTop = 233,
    .barTapBottom = 240,
    .onLookY = 30,
    .offLookY = 52,
    .specialLookX = {162, 180, 198},
    .specialLookY = 30,
    .timeBoxSheetX = 144,
    .timeBoxSheetY = 52,
    .markerSheetX = 66,
    .markerSheetY = 0,
    .markerWidth = 21,
    .markerHeight = 7,
    .aMarkSheetX = 90,
    .bMarkSheetX = 100,
    .marksSheetY = 0,
    .recordingSheetX = {108, 126, 144, 162},
    .recordingSheetY = {0, 0, 0, 0},
};

// No title bar, so the text area starts at row 0; the stop and play recording looks lie at sheet
// row 15, the other two at row 0.
inline constexpr ListeningGeometry kLandscapeListening{
    .sentence = {6, 3, 300, 80},
    .translation = {6, 87, 300, 79},
    .notes = {6, 3, 300, 163},
    .combinedUnderPicture = {6, 105, 300, 59},
    .timedTop = 3,
    .timedTopWithPicture = 18,
    .timedBottom = 164,
    .centringWidth = 312,
    .titleLeftWidth = 0,  // no title bar: the window caption shows the title
    .titleHeight = 0,
    .textArea = {0, 0, 320, 169},
    .sentenceFrame = {1, 1, 319, 85},
    .translationFrame = {1, 85, 319, 168},
    .pictureLeft = 2,
    .pictureRight = 318,
    .pictureTop = 2,
    .pictureHeight = 101,
    .pictureTimedHeight = 160,
    .toolbarTop = 171,
    .buttonWidth = 29,
    .buttonHeight = 15,
    .firstButtonX = 58,
    .recordingFrame = {57, 171, 233, 186},
    .recordingButtonX = {232, 261, 290},
    .timeBox = {0, 171, 57, 15},
    .clockBox = {4, 172, 49, 13},
    .strip = {0, 169, 320, 171},
    .redBlockMarker = false,
    .markerTop = 164,
    .markerSpan = 298,
    .marksTop = 160,
    .marksSpan = 311,
    .toolbarRowTop = 171,
    .toolbarRowBottom = 185,
    .barTapLeft = 1,
    .barTapRight = 318,
    .barTapTop = 160,
    .barTapBottom = 167,
    .onLookY = 0,
    .offLookY = 15,
    .specialLookX = {261, 290, 319},
    .specialLookY = 0,
    .timeBoxSheetX = 232,
    .timeBoxSheetY = 15,
    .markerSheetX = 348,
    .markerSheetY = 15,
    .markerWidth = 21,
    .markerHeight = 7,
    .aMarkSheetX = 370,
    .bMarkSheetX = 378,
    .marksSheetY = 15,
    .recordingSheetX = {289, 318, 348, 377},
    .recordingSheetY = {15, 15, 0, 0},
};

// No stylus; the sentence bar is drawn as a red block the size of the marker.
inline constexpr ListeningGeometry kSmallListening{
    .sentence = {6, 27, 156, 65},
    .translation = {6, 96, 156, 63},
    .notes = {6, 27, 156, 132},
    .combinedUnderPicture = {6, 110, 156, 47},
    .timedTop = 27,
    .timedTopWithPicture = 39,
    .timedBottom = 157,
    .centringWidth = 168,
    .titleLeftWidth = 53,
    .titleHeight = 24,
    .textArea = {0, 24, 176, 162},
    .sentenceFrame = {1, 25, 175, 94},
    .translationFrame = {1, 94, 175, 161},
    .pictureLeft = 2,
    .pictureRight = 174,
    .pictureTop = 26,
    .pictureHeight = 82,
    .pictureTimedHeight = 129,
    .toolbarTop = 162,
    .buttonWidth = 15,
    .buttonHeight = 18,
    .firstButtonX = 41,
    .recordingFrame = {41, 162, 132, 180},
    .recordingButtonX = {132, 147, 162},
    .timeBox = {0, 162, 41, 18},
    .clockBox = {1, 164, 38, 14},
    .strip = {0, 160, 10, 162},
    .redBlockMarker = true,
    .markerTop = 160,
    .markerSpan = 164,
    .marksTop = 153,
    .marksSpan = 167,
    .toolbarRowTop = -1,  // no stylus
    .toolbarRowBottom = -1,
    .barTapLeft = -1,
    .barTapRight = -1,
    .barTapTop = -1,
    .barTapBottom = -1,
    .onLookY = 24,
    .offLookY = 42,
    .specialLookX = {135, 150, 165},
    .specialLookY = 24,
    .timeBoxSheetX = 120,
    .timeBoxSheetY = 42,
    .markerSheetX = 0,
    .markerSheetY = 0,
    .markerWidth = 10,
    .markerHeight = 2,
    .aMarkSheetX = 120,
    .bMarkSheetX = 128,
    .marksSheetY = 0,
    .recordingSheetX = {57, 72, 87, 102},
    .recordingSheetY = {0, 0, 0, 0},
};

}  // namespace skin_geometry

// Small breaks to the final return, so every path returns a table, including an id outside the
// five enumerators.
constexpr const ListeningGeometry& ListeningGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaListening;
    case ProfileId::QvgaPocketPc: return skin_geometry::kQvgaPocketPcListening;
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaSmartphoneListening;
    case ProfileId::Landscape: return skin_geometry::kLandscapeListening;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallListening;
}

// The two QVGA profiles cut their sprites from one sheet.
static_assert([] {
    // Only sheet positions and sprite sizes have to match; screen places may differ, so the clock
    // box is compared by its offset within the time box.
    const ListeningGeometry& a = skin_geometry::kQvgaPocketPcListening;
    const ListeningGeometry& b = skin_geometry::kQvgaSmartphoneListening;
    return a.titleLeftWidth == b.titleLeftWidth && a.titleHeight == b.titleHeight &&
           a.buttonWidth == b.buttonWidth && a.buttonHeight == b.buttonHeight &&
           a.timeBox.width == b.timeBox.width && a.timeBox.height == b.timeBox.height &&
           a.clockBox.left - a.timeBox.left == b.clockBox.left - b.timeBox.left &&
           a.clockBox.top - a.timeBox.top == b.clockBox.top - b.timeBox.top &&
           a.clockBox.width == b.clockBox.width && a.clockBox.height == b.clockBox.height &&
           a.redBlockMarker == b.redBlockMarker && a.onLookY == b.onLookY && a.offLookY == b.offLookY &&
           a.specialLookX == b.specialLookX && a.specialLookY == b.specialLookY &&
           a.timeBoxSheetX == b.timeBoxSheetX && a.timeBoxSheetY == b.timeBoxSheetY &&
           a.markerSheetX == b.markerSheetX && a.markerSheetY == b.markerSheetY &&
           a.markerWidth == b.markerWidth && a.markerHeight == b.markerHeight &&
           a.aMarkSheetX == b.aMarkSheetX && a.bMarkSheetX == b.bMarkSheetX && a.marksSheetY == b.marksSheetY &&
           a.recordingSheetX == b.recordingSheetX && a.recordingSheetY == b.recordingSheetY;
}());

}  // namespace vane
