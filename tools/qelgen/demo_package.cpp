#include <fstream>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/package.h"

namespace vane::qelgen {
namespace {

// A courseware with its state block zeroed, as the demo library's are.
Bytes EmptyCourse(std::uint8_t type, const char16_t* title, std::uint32_t id, std::size_t stateBytes) {
    CoursewarePlan plan;
    plan.courseType = type;
    plan.title = title;
    plan.courseId = id;
    return BuildCourseware(plan, [&](ByteWriter& out) { out.Zeros(stateBytes); }).bytes;
}

}  // namespace

bool WriteDemoPackage(const std::filesystem::path& path) {
    PackagePlan plan;
    plan.entries = {
        {"dialogue.qel", EmptyCourse(1, u"包中对话 Dialogue", 90101, 28), {}, {}},
        {"dialogue.mp3", SilentMp3(Mp3FramesFor(5000)), {}, {}},
        {"story.qel", EmptyCourse(2, u"包中故事 Story", 90102, 508), {}, {}},
    };
    const Bytes bytes = BuildPackage(plan).bytes;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace vane::qelgen
