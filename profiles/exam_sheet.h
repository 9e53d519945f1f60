// Where the exam screen cuts its sprites from its sheet (pack item 7) in
// each screen profile. The screen draws from these tables and the skin
// writer (tools/skin) draws the built-in sheets to them.
#pragma once

#include "profiles/screen_profile.h"
#include "profiles/skin_geometry.h"

namespace vane {

// The title bar's left piece lies at 0,0. Each toolbar button has two looks,
// usable and not, one above the other; button 7 (passage audio) has a third,
// its play look while the audio is stopped.
struct ExamSheet {
    PixelSize titlePiece;  // 0 x 0: no title bar (the window caption shows the title)
    PixelSize button;      // a button's look, as large as the button on the screen
    int buttonsLeft;       // the looks of button i at x buttonsLeft + i * button.width
    int usableTop, unusableTop;
    int playLookX, playLookY;
};

namespace skin_geometry {

inline constexpr ExamSheet kVgaExamSheet{
    .titlePiece = {154, 47},
    .button = {53, 69},
    .buttonsLeft = 0,
    .usableTop = 47,
    .unusableTop = 116,
    .playLookX = 477,
    .playLookY = 47,
};

inline constexpr ExamSheet kQvgaExamSheet{
    .titlePiece = {66, 30},
    .button = {22, 27},
    .buttonsLeft = 79,
    .usableTop = 0,
    .unusableTop = 27,
    .playLookX = 277,
    .playLookY = 0,
};

inline constexpr ExamSheet kLandscapeExamSheet{
    .titlePiece = {0, 0},
    .button = {30, 15},
    .buttonsLeft = 61,
    .usableTop = 0,
    .unusableTop = 15,
    .playLookX = 331,
    .playLookY = 0,
};

inline constexpr ExamSheet kSmallExamSheet{
    .titlePiece = {52, 24},
    .button = {17, 18},
    .buttonsLeft = 56,
    .usableTop = 0,
    .unusableTop = 18,
    .playLookX = 209,
    .playLookY = 0,
};

}  // namespace skin_geometry

// The two QVGA profiles share one sheet.
constexpr const ExamSheet& ExamSheetOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaExamSheet;
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaExamSheet;
    case ProfileId::Landscape: return skin_geometry::kLandscapeExamSheet;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallExamSheet;
}

}  // namespace vane
