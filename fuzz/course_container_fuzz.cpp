// The courseware container over arbitrary bytes, in both layouts: find the
// base, validate the header, load it into a work object, read the body as
// course text, and look for a tagged sub-block at every body position. A
// payload outside its record is a finding.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "course/course_file.h"
#include "course/course_ref.h"
#include "course/sub_block.h"
#include "fuzz/byte_file.h"

namespace {

constexpr std::size_t kLargestBodyWalked = 4096;

void WalkSubBlocks(std::span<const std::uint8_t> body) {
    for (std::size_t at = 0; at < body.size(); ++at) {
        const std::span<const std::uint8_t> record = body.subspan(at);
        const auto payload = vane::FindSubBlock(record);
        if (payload && (payload->data() < record.data() + 4 ||
                        payload->data() + payload->size() != record.data() + record.size())) {
            __builtin_trap();
        }
    }
}

void ReadContainer(std::span<const std::uint8_t> bytes, bool embedded) {
    std::unique_ptr<vane::CourseFile> courseFile;
    if (vane::LoadCourseFile(std::make_unique<vane::fuzz::ByteFile>(bytes), embedded, courseFile,
                             vane::AllocateHeapBlock) != vane::kCourseLoaded) {
        return;
    }
    if (courseFile->allocationSize < courseFile->header.workSize ||
        courseFile->Title().size() > vane::kMaxCourseTitle) {
        __builtin_trap();
    }
    std::array<char16_t, 64> text{};
    vane::ReadCourseText(*courseFile, text, text.size());
    std::vector<std::uint8_t> body(kLargestBodyWalked);
    if (!vane::SeekCourseBody(*courseFile, 0)) return;
    body.resize(courseFile->file->Read(body.data(), body.size()));
    WalkSubBlocks(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ReadContainer(bytes, false);
    ReadContainer(bytes, true);
    // The same bytes as a stored course reference in a slot of their size.
    const vane::CourseRef ref = vane::ParseCourseRef(bytes.first(std::min<std::size_t>(size, 600)));
    if (ref.length > vane::MaxCourseRefPath(std::min<std::size_t>(size, 600))) __builtin_trap();
    return 0;
}
