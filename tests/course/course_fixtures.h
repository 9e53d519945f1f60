// Courseware made by the writer and kept as a file of a test device, opened
// read/write into a work object as the player opens it, in the plain or the
// embedded layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "tests/core/test_device.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/media.h"

namespace vane::testing {

inline std::string LayoutName(const ::testing::TestParamInfo<qelgen::Layout>& info) {
    return info.param == qelgen::Layout::Plain ? "plain" : "embedded";
}

// A container in the layout (embedded behind a short MP3) and encoding.
inline qelgen::CoursewareSpec FixtureContainer(qelgen::Layout layout, std::uint8_t encoding = 0x03,
                                               std::optional<std::uint32_t> workSize = {}) {
    qelgen::CoursewareSpec spec;
    spec.layout = layout;
    spec.encoding = encoding;
    spec.workSize = workSize;
    spec.title = u"Fixture";
    if (layout == qelgen::Layout::Embedded) spec.prefix = qelgen::SilentMp3(2);
    return spec;
}

class CoursewareOnDevice {
public:
    CoursewareOnDevice(TestDevice& device, const qelgen::Image& image, qelgen::Layout layout)
        : device_(device), embedded_(layout == qelgen::Layout::Embedded) {
        WriteHostFile(device.DataFolder() / "course.qel", image.bytes);
    }

    // Opens the file read/write and loads its header into a new work object.
    CourseFile* Open() {
        courseFile_.reset();
        if (OpenCourseFile(device_.files, u"\\My Documents\\course.qel", embedded_, 0, courseFile_,
                           AllocateHeapBlock) != kCourseLoaded)
            return nullptr;
        return courseFile_.get();
    }

    std::vector<std::uint8_t> Bytes() const {
        return ReadHostFile(device_.DataFolder() / "course.qel");
    }

private:
    TestDevice& device_;
    bool embedded_;
    std::unique_ptr<CourseFile> courseFile_;
};

// The offsets at which two byte strings of one size differ.
inline std::vector<std::size_t> ChangedBytes(const std::vector<std::uint8_t>& before,
                                             const std::vector<std::uint8_t>& after) {
    std::vector<std::size_t> changed;
    if (before.size() != after.size()) return {before.size(), after.size()};
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.push_back(i);
    return changed;
}

}  // namespace vane::testing
