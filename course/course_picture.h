// A picture stored inside a courseware, as the index areas of listening,
// exam and word-drill courseware list them: 32-bit base-relative offset and
// 32-bit size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vane {

constexpr std::size_t kCoursePictureBytes = 8;

struct CoursePicture {
    std::uint32_t offset = 0;  // base-relative
    std::uint32_t size = 0;

    bool operator==(const CoursePicture&) const = default;
};

// The count entries at the start of bytes, which must hold them. An entry
// that reaches past the courseware's courseBytes reads as no picture (offset
// and size 0).
std::vector<CoursePicture> ParseCoursePictures(std::span<const std::uint8_t> bytes,
                                               std::size_t count, std::uint64_t courseBytes);

}  // namespace vane
