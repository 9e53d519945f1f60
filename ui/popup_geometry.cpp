#include "ui/popup_geometry.h"

namespace vane {
namespace {

// In the order of ProfileId.
constexpr PopupGeometry kGeometry[] = {
    {2, 272, 464, 262, 480, 536, 474, 479, 15},  // VGA
    {2, 138, 224, 128, 240, 268, 234, 239, 7},   // QVGA Pocket PC
    {2, 137, 224, 127, 240, 266, 234, 239, 7},   // QVGA Smartphone
    {2, 97, 304, 87, 320, 186, 314, 319, 5},     // landscape
    {2, 94, 160, 84, 176, 180, 170, 175, 4},     // 176x220
};

}  // namespace

const PopupGeometry& PopupGeometryOf(ProfileId profile) {
    return kGeometry[static_cast<int>(profile)];
}

}  // namespace vane
