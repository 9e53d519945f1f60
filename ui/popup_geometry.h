// Where the selection pop-up lies in each screen profile (back-buffer pixels).
#pragma once

#include <cstdint>

#include "profiles/screen_profile.h"

namespace vane {

struct PopupGeometry {
    std::int16_t listLeft;
    std::int16_t listTop;
    std::int16_t listWidth;
    std::int16_t listHeight;
    std::int16_t frameWidth;   // the white frame spans the screen's width
    std::int16_t frameBottom;
    std::int16_t titleFitWidth;  // the title is cut to what fits this width
    std::int16_t titleRight;
    std::uint8_t rowsOfLowRows;  // rows to a page when the font's rows are below 16 pixels
};

const PopupGeometry& PopupGeometryOf(ProfileId profile);

}  // namespace vane
