// The home screen: six icons, one for each learning mode and the download
// centre, drawn from one skin sheet (pack item 3).
#pragma once

#include <array>
#include <cstdint>

#include "core/app_context.h"

namespace vane {

// One icon: the mode it opens, its tap area's top left, and where the large
// picture and the mark are drawn while it is selected.
struct HomeIcon {
    std::uint8_t mode;
    std::int16_t tapLeft, tapTop;
    std::int16_t pictureLeft, pictureTop;
    std::int16_t markLeft, markTop;
};

constexpr std::uint8_t kHomeIconCount = 6;

// Where the pictures lie on the sheet and the screen, for one profile. The
// background lies at 0,0 of the sheet; the large pictures stand in two rows
// of three; icon i uses column c = i mod 3 and the row of i / 3.
struct HomeGeometry {
    std::int16_t backgroundWidth, backgroundHeight;
    std::int16_t pictureWidth, pictureHeight;
    std::array<std::int16_t, 2> pictureRowTop;  // on the sheet
    std::int16_t markWidth, markHeight;
    std::int16_t markSheetLeft, markSheetStep;  // the mark of icon i at left + step x (c or i)
    bool markByColumn;                          // step by the column, else by the icon
    std::array<std::int16_t, 2> markRowTop;     // on the sheet, by row
    std::int16_t captionLeft, captionTop, captionWidth, captionHeight;  // on the screen
    std::int16_t captionSheetLeft, captionSheetTop;  // the caption of icon 0 on the sheet
    std::int16_t captionStepX, captionStepY;         // from one icon's caption to the next
    std::int16_t tapWidth, tapHeight;                // 0: no stylus
    std::array<HomeIcon, kHomeIconCount> icons;
};

const HomeGeometry& HomeGeometryOf(ProfileId profile);

// Puts the home screen's handlers into the slots.
void InstallHomeScreen(AppContext& ctx);

int EnterLeaveHomeScreen(AppContext& ctx, int enter);
// A full repaint draws the background and the selected icon; a partial one
// restores the previously selected icon's pictures from the background first.
void PaintHomeScreen(AppContext& ctx, gfx::DeviceContext& dc);
// Down and left select the next icon, up and right the previous one, both
// wrapping; Enter opens the selected icon's mode.
int HomeScreenKey(AppContext& ctx, int screenKey);
// Pen down selects the icon under the pen; pen up opens it.
int HomeScreenPen(AppContext& ctx, int x, int y, int down);

}  // namespace vane
