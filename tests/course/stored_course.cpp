/*
 * Implements the in-memory file behind StoredCourse: reads and writes work at one position over
 * the shared byte vector and log each call. OpenStoredCourse loads that file as a courseware. The
 * store is shared, so its bytes and logs outlive the file handle.
 */
#include "tests/course/stored_course.h"

#include <algorithm>

namespace vane::testing {

std::size_t StoredCourseFile::Read(void* buffer, std::size_t count) {
    // Every call is logged, even one at or past the end, which returns 0.
    store_->reads.push_back({position_, count});
    const std::vector<std::uint8_t>& bytes = store_->bytes;
    const std::size_t n =
        position_ >= bytes.size() ? 0 : std::min<std::size_t>(count, bytes.size() - position_);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position_), n,
                static_cast<std::uint8_t*>(buffer));
    position_ += n;
    return n;
}

std::size_t StoredCourseFile::Write(const void* buffer, std::size_t count) {
    // The failing call is counted but writes nothing, is not logged, and leaves writableBytes as
    // it was.
    if (++store_->writeCalls == store_->failingWrite) return 0;
    if (store_->writableBytes) {
        count = std::min(count, *store_->writableBytes);
        *store_->writableBytes -= count;
    }
    if (count == 0) return 0;
    std::vector<std::uint8_t>& bytes = store_->bytes;
    // A write past the end grows the vector, zero-filling any gap left by a seek.
    if (position_ + count > bytes.size()) bytes.resize(position_ + count);
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::copy_n(in, count, bytes.begin() + static_cast<std::ptrdiff_t>(position_));
    store_->writes.push_back({position_, count});
    position_ += count;
    return count;
}

bool StoredCourseFile::Seek(std::uint64_t offset) {
    // Any offset is taken, even one past the end.
    position_ = offset;
    return true;
}

bool StoredCourseFile::Sync() {
    ++store_->syncs;
    return true;
}

std::unique_ptr<CourseFile> OpenStoredCourse(const std::shared_ptr<StoredCourse>& store,
                                             bool embedded, std::uint32_t allocation) {
    std::unique_ptr<CourseFile> courseFile;
    // With allocation 0, courseFile is handed to LoadCourseFile still null.
    if (allocation) courseFile = AllocCourseFile(allocation, AllocateHeapBlock);
    if (LoadCourseFile(std::make_unique<StoredCourseFile>(store), embedded, courseFile,
                       AllocateHeapBlock) != kCourseLoaded)
        return nullptr;
    return courseFile;
}

}  // namespace vane::testing
