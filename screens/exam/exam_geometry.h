// Where the exam screen's parts lie in each screen profile, on the screen
// and on its picture strip (pack item 7).
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"

namespace vane {

struct ExamGeometry {
    std::int16_t titleLeftWidth, titleHeight;  // 0: no title bar
    gfx::Rect fullClear;
    gfx::Rect frame;  // empty: none
    gfx::Rect textClear;
    std::int16_t viewLeft, viewTop, viewWidth, viewHeight;
    std::int16_t buttonX, buttonY, buttonWidth, buttonHeight;  // button i at buttonX + i x width
    std::int16_t sheetX, usableY, unusableY;                   // sprite of button i at sheetX + i x width
    std::int16_t playLookX, playLookY;                         // button 7 while stopped
    std::int16_t scrollBarY, scrollBarHeight;                  // height 0: none
    gfx::Colour framePen;
};

const ExamGeometry& ExamGeometryOf(ProfileId profile);

}  // namespace vane
