// A picture stored inside a courseware: where its bytes lie, counted from the
// courseware's base, and how many there are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vane {

constexpr std::size_t kCoursePictureBytes = 8;

struct CoursePicture {
    std::uint32_t offset = 0;  // base-relative
    std::uint32_t size = 0;

    bool operator==(const CoursePicture&) const = default;
};

}  // namespace vane
