// Courseware made by the writer and kept as a file of a test device, opened
// read/write into a work object as the player opens it, in the plain or the
// embedded layout.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
inline qelgen::CoursewarePlan FixtureContainer(qelgen::Layout layout, std::uint8_t encoding = 0x03,
                                               std::optional<std::uint32_t> workSize = {}) {
    qelgen::CoursewarePlan plan;
    plan.layout = layout;
    plan.encoding = encoding;
    plan.workSize = workSize;
    plan.title = u"Fixture";
    if (layout == qelgen::Layout::Embedded) plan.prefix = qelgen::SilentMp3(2);
    return plan;
}

class CoursewareOnDevice {
public:
    CoursewareOnDevice(TestDevice& device, const qelgen::Image& image, qelgen::Layout layout)
        : device_(device), embedded_(layout == qelgen::Layout::Embedded) {
        WriteHostFile(device.DataFolder() / "course.qel", image.bytes);
    }

    // Opens the file read/write and loads its header into a new work object,
    // as opening a courseware does.
    CourseFile* Open() {
        courseFile_.reset();
        FileHandle file = device_.files.Open(u"\\My Documents\\course.qel", OpenMode::ReadWriteExisting);
        if (LoadCourseFile(std::move(file), embedded_, courseFile_, AllocateHeapBlock) != kCourseLoaded)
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

// A file in memory that takes writes, or refuses them while failWrites is
// set. Its bytes outlive it, so that a test sees them after the reader
// closed the file.
class WritableMemoryFile final : public File {
public:
    struct Store {
        std::vector<std::uint8_t> bytes;
        bool failWrites = false;
    };

    explicit WritableMemoryFile(std::shared_ptr<Store> store) : store_(std::move(store)) {}

    std::size_t Read(void* buffer, std::size_t count) override {
        const std::vector<std::uint8_t>& bytes = store_->bytes;
        const std::size_t n =
            position_ < bytes.size() ? std::min<std::size_t>(count, bytes.size() - position_) : 0;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position_), n,
                    static_cast<std::uint8_t*>(buffer));
        position_ += n;
        return n;
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        if (store_->failWrites) return 0;
        std::vector<std::uint8_t>& bytes = store_->bytes;
        if (bytes.size() < position_ + count) bytes.resize(position_ + count);
        std::copy_n(static_cast<const std::uint8_t*>(buffer), count,
                    bytes.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += count;
        return count;
    }
    bool Seek(std::uint64_t offset) override {
        position_ = static_cast<std::size_t>(offset);
        return true;
    }
    std::optional<std::uint64_t> Size() override { return store_->bytes.size(); }
    bool Sync() override { return !store_->failWrites; }

private:
    std::shared_ptr<Store> store_;
    std::size_t position_ = 0;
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
