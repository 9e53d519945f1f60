// Inspecting a courseware made by the writer, held in memory.
#pragma once

#include <string>

#include "apps/qelinspect/inspect.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/byte_writer.h"

namespace vane::testing {

inline Inspection InspectImage(const qelgen::Image& image, std::string path = "course.qel") {
    fixtures::MemoryFile file(image.bytes);
    return InspectCourseware(file, std::move(path));
}

}  // namespace vane::testing
