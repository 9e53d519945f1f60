// Where the listening screen's parts lie in each screen profile, on the
// screen and on the toolbar sheet (pack item 6).
#pragma once

#include <array>
#include <cstdint>

#include "profiles/screen_profile.h"

namespace vane {

struct ViewBox {
    std::int16_t left, top, width, height;
};

struct EdgeBox {
    std::int16_t left, top, right, bottom;
};

struct ListeningGeometry {
    // Views.
    ViewBox sentence, translation, notes;
    ViewBox combinedUnderPicture;
    std::int16_t timedTop, timedTopWithPicture, timedBottom;
    std::int16_t centringWidth;
    // Screen.
    std::int16_t titleLeftWidth, titleHeight;  // 0: no title bar (the window caption)
    EdgeBox textArea, sentenceFrame, translationFrame;
    std::int16_t pictureLeft, pictureRight, pictureTop, pictureHeight, pictureTimedHeight;
    std::int16_t toolbarTop, buttonWidth, buttonHeight, firstButtonX;
    EdgeBox recordingFrame;
    std::array<std::int16_t, 3> recordingButtonX;
    ViewBox timeBox, clockBox;
    EdgeBox strip;       // the sentence bar; the 176x220 profile draws a red block instead
    bool redBlockMarker;
    std::int16_t markerTop, markerSpan;
    std::int16_t marksTop, marksSpan;
    // Stylus, inclusive ranges.
    std::int16_t toolbarRowTop, toolbarRowBottom;
    std::int16_t barTapLeft, barTapRight, barTapTop, barTapBottom;
    // Toolbar sheet.
    std::int16_t onLookY, offLookY;
    std::array<std::int16_t, 3> specialLookX;  // play, translation only, loop
    std::int16_t specialLookY;
    std::int16_t timeBoxSheetX, timeBoxSheetY;
    std::int16_t markerSheetX, markerSheetY, markerWidth, markerHeight;
    std::int16_t aMarkSheetX, bMarkSheetX, marksSheetY;
    // Recording looks: stop, play, leave, again.
    std::array<std::int16_t, 4> recordingSheetX, recordingSheetY;
};

constexpr std::int16_t kMarkWidth = 7;
constexpr std::int16_t kMarkHeight = 9;

const ListeningGeometry& ListeningGeometryOf(ProfileId profile);

}  // namespace vane
