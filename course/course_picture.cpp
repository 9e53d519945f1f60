/*
 * Decodes a courseware picture table into offset and size pairs.
 */
#include "course/course_picture.h"

#include "base/little_endian.h"

namespace vane {

std::vector<CoursePicture> ParseCoursePictures(std::span<const std::uint8_t> bytes,
                                               std::size_t count, std::uint64_t courseBytes) {
    // Entries that fail the bounds check keep these default zeros.
    std::vector<CoursePicture> pictures(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * kCoursePictureBytes;
        const CoursePicture picture{ReadLe32(bytes, at), ReadLe32(bytes, at + 4)};
        // Summed in 64 bits so that a large offset plus size cannot wrap below the limit.
        if (std::uint64_t{picture.offset} + picture.size <= courseBytes) pictures[i] = picture;
    }
    return pictures;
}

}  // namespace vane
