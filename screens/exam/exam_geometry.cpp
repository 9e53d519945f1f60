/*
 * Fixed pixel layouts of the exam screen, one for each screen profile, and the lookup that picks
 * one. In every layout with a frame, the toolbar row starts at the frame's bottom edge and the
 * text clear sits two pixels inside the frame; where there is a scroll bar, it spans the frame's
 * height. ExamGeometryOf indexes a table kept in ProfileId order and falls back to the VGA layout
 * for any index past its end.
 */
#include "screens/exam/exam_geometry.h"

#include <array>

namespace vane {
namespace {

constexpr ExamGeometry kVga{
    .sheet = ExamSheetOf(ProfileId::Vga),
    .fullClear = {0, 47, 480, 536},
    .frame = {0, 47, 480, 467},
    .textClear = {2, 49, 478, 465},
    .viewLeft = 5,
    .viewTop = 51,
    .viewWidth = 451,
    .viewHeight = 414,
    .buttonX = 2,
    .buttonY = 467,
    .scrollBarY = 47,
    .scrollBarHeight = 420,
    .framePen = 0xB88E5B,
};

constexpr ExamGeometry kQvgaPocketPc{
    .sheet = ExamSheetOf(ProfileId::QvgaPocketPc),
    .fullClear = {0, 30, 240, 268},
    .frame = {0, 30, 240, 241},
    .textClear = {2, 32, 238, 239},
    .viewLeft = 5,
    .viewTop = 34,
    .viewWidth = 211,
    .viewHeight = 205,
    .buttonX = 21,
    .buttonY = 241,
    .scrollBarY = 30,
    .scrollBarHeight = 211,
    .framePen = 0xFF0000,
};

// Scroll bar height 0: SetUpView places no scroll bar with this layout.
constexpr ExamGeometry kQvgaSmartphone{
    .sheet = ExamSheetOf(ProfileId::QvgaSmartphone),
    .fullClear = {0, 30, 240, 266},
    .frame = {0, 30, 240, 239},
    .textClear = {2, 32, 238, 237},
    .viewLeft = 5,
    .viewTop = 34,
    .viewWidth = 221,
    .viewHeight = 203,
    .buttonX = 21,
    .buttonY = 239,
    .scrollBarY = 0,
    .scrollBarHeight = 0,
    .framePen = 0xFF0000,
};

// No frame: the rectangle is empty, and the painter skips it because its right edge is 0.
constexpr ExamGeometry kLandscape{
    .sheet = ExamSheetOf(ProfileId::Landscape),
    .fullClear = {0, 0, 320, 186},
    .frame = {},
    .textClear = {5, 3, 318, 169},
    .viewLeft = 5,
    .viewTop = 3,
    .viewWidth = 301,
    .viewHeight = 166,
    .buttonX = 25,
    .buttonY = 171,
    .scrollBarY = 0,
    .scrollBarHeight = 0,
    .framePen = 0,
};

constexpr ExamGeometry kSmall{
    .sheet = ExamSheetOf(ProfileId::Small),
    .fullClear = {0, 24, 176, 180},
    .frame = {0, 24, 176, 162},
    .textClear = {2, 26, 174, 160},
    .viewLeft = 5,
    .viewTop = 28,
    .viewWidth = 157,
    .viewHeight = 132,
    .buttonX = 12,
    .buttonY = 162,
    .scrollBarY = 0,
    .scrollBarHeight = 0,
    .framePen = 0xB88E5B,
};

// In the order of ProfileId.
constexpr std::array<const ExamGeometry*, 5> kGeometries = {&kVga, &kQvgaPocketPc, &kQvgaSmartphone,
                                                            &kLandscape, &kSmall};

}  // namespace

const ExamGeometry& ExamGeometryOf(ProfileId profile) {
    const auto index = static_cast<std::size_t>(profile);
    return index < kGeometries.size() ? *kGeometries[index] : kVga;
}

}  // namespace vane
