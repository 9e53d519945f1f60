// Where the exam screen's parts lie in each screen profile; where it cuts
// its sprites from its sheet (pack item 7) is the sheet's own table.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"
#include "profiles/exam_sheet.h"
#include "profiles/screen_profile.h"

namespace vane {

struct ExamGeometry {
    ExamSheet sheet;  // also the title bar's piece and the buttons' size
    gfx::Rect fullClear;
    gfx::Rect frame;  // empty: none
    gfx::Rect textClear;
    std::int16_t viewLeft, viewTop, viewWidth, viewHeight;
    std::int16_t buttonX, buttonY;             // button i at buttonX + i x the button's width
    std::int16_t scrollBarY, scrollBarHeight;  // height 0: none
    gfx::Colour framePen;
};

const ExamGeometry& ExamGeometryOf(ProfileId profile);

}  // namespace vane
