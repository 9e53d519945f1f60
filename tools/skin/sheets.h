// Drawing of every picture item of a pack.
#pragma once

#include <optional>

#include "tools/skin/canvas.h"
#include "tools/skin/layouts.h"
#include "tools/skin/text.h"

namespace vane::skin {

// Where the thumb stands in the volume box at volume 100, as the screen
// profiles place the two; nothing when they differ, as one picture serves
// them all.
std::optional<Point> VolumeThumbInBox();
Canvas DrawVolumeSheet(Point thumb);                         // item 1
Canvas DrawScrollMarks();                                    // item 2
Canvas DrawHomeSheet(const HomeLayout& home, Fonts& fonts);  // item 3
// Whether the sheet's background is flat wherever the layout needs it to be.
bool HomeSheetKeepsFlat(const HomeLayout& home, const Canvas& sheet);
Canvas DrawDictionarySheet(const PackLayout& pack, Fonts& fonts);  // item 4
Canvas DrawDrillSheet(const PackLayout& pack, Fonts& fonts);       // item 5
Canvas DrawListeningSheet(const PackLayout& pack, Fonts& fonts);   // item 6
Canvas DrawExamSheet(const PackLayout& pack, Fonts& fonts);        // item 7
Canvas DrawTextSheet(const PackLayout& pack, Fonts& fonts);        // item 8
Canvas DrawPopupSheet();                                           // item 10
Canvas DrawDownloadSheet(const PackLayout& pack);                  // item 11
Canvas DrawPageIcons(Fonts& fonts);                                // item 12
Canvas DrawTitleStrip(const PackLayout& pack);                     // item 15

}  // namespace vane::skin
