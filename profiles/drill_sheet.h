// Where the word-drill screen cuts its sprites from its sheet (pack item 5)
// in each screen profile, and how large they are on the screen too. The
// screen draws from these tables and the skin writer (tools/skin) draws the
// built-in sheets to them.
#pragma once

#include "profiles/screen_profile.h"
#include "profiles/skin_geometry.h"

namespace vane {

// A pressed grade button is its picture drawn one pixel lower and further
// right; the note key has two looks, a note and not.
struct DrillSheet {
    PixelSize titlePiece;  // at 0,0; 0 x 0: no title bar (the window caption shows the title)
    SpriteRect grades;     // the four grade buttons side by side, each a quarter as wide
    SpriteRect speaker;
    SpriteRect next, show;
    // The quick view's keys; known is as large as note.
    SpriteRect note, noteOn, known, list;
    int letterX, letterY, letterSize;  // quiz letter k (A-D) at letterX + k * letterSize
};

namespace skin_geometry {

inline constexpr DrillSheet kVgaDrillSheet{
    .titlePiece = {162, 47},
    .grades = {0, 47, 308, 27},
    .speaker = {311, 47, 27, 26},
    .next = {231, 75, 98, 27},
    .show = {329, 75, 111, 27},
    .note = {0, 75, 77, 27},
    .noteOn = {77, 75, 77, 27},
    .known = {154, 75, 77, 27},
    .list = {239, 7, 78, 27},
    .letterX = 170,
    .letterY = 7,
    .letterSize = 17,
};

inline constexpr DrillSheet kQvgaDrillSheet{
    .titlePiece = {70, 30},
    .grades = {0, 30, 152, 19},
    .speaker = {128, 0, 19, 19},
    .next = {0, 68, 67, 19},
    .show = {67, 68, 67, 19},
    .note = {0, 49, 38, 19},
    .noteOn = {38, 49, 38, 19},
    .known = {76, 49, 38, 19},
    .list = {114, 49, 38, 19},
    .letterX = 72,
    .letterY = 0,
    .letterSize = 13,
};

inline constexpr DrillSheet kLandscapeDrillSheet{
    .titlePiece = {0, 0},
    .grades = {0, 0, 152, 19},
    .speaker = {152, 0, 19, 19},
    .next = {0, 38, 67, 19},
    .show = {67, 38, 67, 19},
    .note = {0, 19, 38, 19},
    .noteOn = {38, 19, 38, 19},
    .known = {76, 19, 38, 19},
    .list = {114, 19, 38, 19},
    .letterX = 152,
    .letterY = 19,
    .letterSize = 13,
};

inline constexpr DrillSheet kSmallDrillSheet{
    .titlePiece = {57, 24},
    .grades = {0, 24, 152, 19},
    .speaker = {113, 0, 19, 19},
    .next = {0, 62, 67, 19},
    .show = {67, 62, 67, 19},
    .note = {0, 43, 38, 19},
    .noteOn = {38, 43, 38, 19},
    .known = {76, 43, 38, 19},
    .list = {114, 43, 38, 19},
    .letterX = 59,
    .letterY = 0,
    .letterSize = 13,
};

}  // namespace skin_geometry

// The two QVGA profiles share one sheet.
constexpr const DrillSheet& DrillSheetOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaDrillSheet;
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaDrillSheet;
    case ProfileId::Landscape: return skin_geometry::kLandscapeDrillSheet;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallDrillSheet;
}

}  // namespace vane
