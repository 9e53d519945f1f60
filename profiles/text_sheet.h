// Where the two text screens, reading and sentences, cut the left piece of
// their title bar from their sheet (pack item 8) in each screen profile. The
// screens draw from these tables and the skin writer (tools/skin) draws the
// built-in sheets to them.
#pragma once

#include "profiles/screen_profile.h"
#include "profiles/skin_geometry.h"

namespace vane {

// Each piece is cut from the sheet's top and drawn at the title bar's left,
// as high as the bar; width 0: no title bar (the window caption shows the
// title).
struct TextSheet {
    SpriteRect reading;
    SpriteRect sentences;
};

namespace skin_geometry {

inline constexpr TextSheet kVgaTextSheet{
    .reading = {0, 0, 148, 47},
    .sentences = {159, 0, 127, 47},
};

inline constexpr TextSheet kQvgaTextSheet{
    .reading = {0, 0, 63, 30},
    .sentences = {71, 0, 63, 30},
};

inline constexpr TextSheet kLandscapeTextSheet{};

inline constexpr TextSheet kSmallTextSheet{
    .reading = {60, 0, 54, 24},
    .sentences = {0, 0, 51, 24},
};

}  // namespace skin_geometry

// The two QVGA profiles share one sheet.
constexpr const TextSheet& TextSheetOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaTextSheet;
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaTextSheet;
    case ProfileId::Landscape: return skin_geometry::kLandscapeTextSheet;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallTextSheet;
}

}  // namespace vane
