#include "screens/exam/exam_geometry.h"

#include <array>

namespace vane {
namespace {

constexpr ExamGeometry kVga{154, 47, {0, 47, 480, 536}, {0, 47, 480, 467}, {2, 49, 478, 465},
                            5, 51, 451, 414, 2, 467, 53, 69, 0, 47, 116, 477, 47, 47, 420, 0xB88E5B};
constexpr ExamGeometry kQvgaPocketPc{66, 30, {0, 30, 240, 268}, {0, 30, 240, 241}, {2, 32, 238, 239},
                                     5, 34, 211, 205, 21, 241, 22, 27, 79, 0, 27, 277, 0, 30, 211, 0xFF0000};
constexpr ExamGeometry kQvgaSmartphone{66, 30, {0, 30, 240, 266}, {0, 30, 240, 239}, {2, 32, 238, 237},
                                       5, 34, 221, 203, 21, 239, 22, 27, 79, 0, 27, 277, 0, 0, 0, 0xFF0000};
constexpr ExamGeometry kLandscape{0, 0, {0, 0, 320, 186}, {}, {5, 3, 318, 169},
                                  5, 3, 301, 166, 25, 171, 30, 15, 61, 0, 15, 331, 0, 0, 0, 0};
constexpr ExamGeometry kSmall{52, 24, {0, 24, 176, 180}, {0, 24, 176, 162}, {2, 26, 174, 160},
                              5, 28, 157, 132, 12, 162, 17, 18, 56, 0, 18, 209, 0, 0, 0, 0xB88E5B};

// In the order of ProfileId.
constexpr std::array<const ExamGeometry*, 5> kGeometries = {&kVga, &kQvgaPocketPc, &kQvgaSmartphone,
                                                            &kLandscape, &kSmall};

}  // namespace

const ExamGeometry& ExamGeometryOf(ProfileId profile) {
    const auto index = static_cast<std::size_t>(profile);
    return index < kGeometries.size() ? *kGeometries[index] : kVga;
}

}  // namespace vane
