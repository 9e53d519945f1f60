#include "screens/drill/drill_geometry.h"

namespace vane {
namespace {

constexpr gfx::Colour kDarkPen = 0xB88E5B;
constexpr gfx::Colour kLightPen = 0xFFE3B5;

constexpr DrillStrip kVgaStrip{0, 47, 311, 47, 0, 77, 154, 239, 75, 7, 231, 329, 75, 170, 7};
constexpr DrillStrip kQvgaStrip{0, 30, 128, 0, 0, 38, 76, 114, 49, 49, 0, 67, 68, 72, 0};
constexpr DrillStrip kLandscapeStrip{0, 0, 152, 0, 0, 38, 76, 114, 19, 19, 0, 67, 38, 152, 19};
constexpr DrillStrip kSmallStrip{0, 24, 113, 0, 0, 38, 76, 114, 43, 43, 0, 67, 62, 59, 0};

constexpr DrillGeometry kVga{
    162, 47, {0, 47, 480, 536}, {5, 52, 474, 85}, {114, 0}, {8, 53, 113, 83}, {117, 53, 469, 84}, {},
    5, 88, 457, 419, {5, 88, 474, 509}, {5, 88, 474, 536}, {0, 509, 480, 536},
    {440, 510, 27, 26}, {191, 509, 98, 27}, {184, 509, 111, 27}, {86, 509, 308, 27},
    97, 201, 304, 200, 77, 78, 27,
    365, 36, 35, 46, 422, 12, 9, 17, 277, 422, 312, kDarkPen, kVgaStrip};

constexpr DrillGeometry kQvgaPocketPc{
    70, 30, {0, 30, 240, 268}, {6, 34, 236, 58}, {59, 0}, {6, 35, 59, 58}, {61, 35, 236, 57}, {},
    3, 61, 221, 184, {3, 61, 236, 247}, {3, 61, 236, 266}, {2, 247, 238, 266},
    {218, 247, 19, 19}, {86, 247, 67, 19}, {90, 247, 67, 19}, {44, 247, 152, 19},
    63, 101, 139, 100, 38, 38, 19,
    149, 25, 24, 20, 216, 5, 5, 13, 88, 216, 163, kLightPen, kQvgaStrip};

constexpr DrillGeometry kQvgaSmartphone{
    70, 30, {0, 30, 240, 266}, {6, 34, 236, 58}, {59, 0}, {6, 35, 59, 58}, {61, 35, 236, 57}, {},
    3, 61, 221, 182, {3, 61, 236, 245}, {3, 61, 236, 264}, {2, 245, 238, 264},
    {218, 245, 19, 19}, {86, 245, 67, 19}, {90, 245, 67, 19}, {44, 245, 152, 19},
    63, 101, 139, 100, 38, 38, 19,
    147, 25, 24, 20, 216, 5, 5, 13, 86, 216, 162, kLightPen, kQvgaStrip};

constexpr DrillGeometry kLandscape{
    0, 0, {0, 0, 320, 186}, {7, 1, 313, 15}, {50, 194}, {8, 1, 46, 14}, {196, 1, 313, 14}, {52, 1, 193, 14},
    4, 17, 298, 148, {4, 17, 314, 167}, {4, 17, 314, 186}, {0, 167, 320, 186},
    {299, 167, 19, 19}, {126, 167, 67, 19}, {126, 167, 67, 19}, {84, 167, 152, 19},
    90, 140, 191, 140, 38, 38, 19,
    107, 15, 14, 26, 288, 6, 0, 13, 90, 288, 101, kLightPen, kLandscapeStrip};

constexpr DrillGeometry kSmall{
    57, 24, {0, 24, 176, 180}, {2, 26, 174, 42}, {39, 0}, {3, 26, 38, 42}, {42, 26, 172, 42}, {},
    2, 44, 160, 115, {2, 44, 174, 161}, {2, 44, 174, 180}, {0, 161, 176, 180},
    {155, 161, 19, 19}, {54, 161, 67, 19}, {54, 161, 67, 19}, {2, 161, 152, 19},
    31, 69, 107, 69, 38, 38, 19,
    85, 19, 18, 17, 155, 3, 2, 13, 41, 155, 112, kDarkPen, kSmallStrip};

}  // namespace

const DrillGeometry& DrillGeometryOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return kVga;
    case ProfileId::QvgaPocketPc: return kQvgaPocketPc;
    case ProfileId::QvgaSmartphone: return kQvgaSmartphone;
    case ProfileId::Landscape: return kLandscape;
    case ProfileId::Small: break;
    }
    return kSmall;
}

}  // namespace vane
