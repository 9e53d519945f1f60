#include "course/course_picture.h"

#include "course/byte_fields.h"

namespace vane {

std::vector<CoursePicture> ParseCoursePictures(std::span<const std::uint8_t> bytes,
                                               std::size_t count, std::uint64_t courseBytes) {
    std::vector<CoursePicture> pictures(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * kCoursePictureBytes;
        const CoursePicture picture{LoadLe32(bytes, at), LoadLe32(bytes, at + 4)};
        if (std::uint64_t{picture.offset} + picture.size <= courseBytes) pictures[i] = picture;
    }
    return pictures;
}

}  // namespace vane
