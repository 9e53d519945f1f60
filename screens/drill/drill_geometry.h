// Where the word-drill screen draws and takes taps in each profile; where
// its pictures lie on its sheet (pack item 5), and their sizes, are the
// sheet's own table.
#pragma once

#include <cstdint>

#include "platform/gfx/device_context.h"
#include "profiles/drill_sheet.h"
#include "profiles/screen_profile.h"

namespace vane {

struct DrillSprite {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t w = 0;
    std::int16_t h = 0;

    // Taps count on the sprite's own pixels.
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct DrillGeometry {
    DrillSheet sheet;  // also the title bar's piece
    gfx::Rect fullClear;
    gfx::Rect header;
    std::int16_t separators[2];  // 0: none
    gfx::Rect label;
    gfx::Rect count;
    gfx::Rect titleText;  // empty: the title is in the title bar
    std::int16_t viewLeft, viewTop, viewWidth, viewHeight;
    gfx::Rect wordClear;
    gfx::Rect listClear;
    gfx::Rect buttonRow;
    // On the screen, as large as on the sheet.
    DrillSprite speaker;
    DrillSprite next;
    DrillSprite show;
    DrillSprite grades;  // four buttons side by side
    std::int16_t quickNoteX, quickKnownX, quickListX, quickListAloneX;  // in the button row
    std::int16_t quizTop, quizStep, quizHeight;
    std::int16_t choiceX, choiceWidth;
    std::int16_t letterX, letterDy;
    std::int16_t quizQuestionHeight, quizWidth;
    std::int16_t endTextTop;  // the large font's line height is taken off
    gfx::Colour separatorPen;

    int GradeWidth() const { return grades.w / 4; }
    DrillSprite QuickButton(int x, int w) const {
        return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(buttonRow.top),
                static_cast<std::int16_t>(w), static_cast<std::int16_t>(sheet.note.height)};
    }
};

const DrillGeometry& DrillGeometryOf(ProfileId profile);

}  // namespace vane
