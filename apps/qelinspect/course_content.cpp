/*
 * Loads a courseware for inspection from a file the caller keeps owning: a forwarding wrapper
 * gives the loader its own File object while every call goes to the caller's file.
 */
#include "apps/qelinspect/course_content.h"

#include "platform/files.h"

namespace vane {
namespace {

// Hands the caller's file to a work object without giving it away.
class BorrowedFile final : public File {
public:
    explicit BorrowedFile(File& file) : file_(file) {}
    std::size_t Read(void* buffer, std::size_t count) override { return file_.Read(buffer, count); }
    std::size_t Write(const void* buffer, std::size_t count) override {
        return file_.Write(buffer, count);
    }
    bool Seek(std::uint64_t offset) override { return file_.Seek(offset); }
    std::optional<std::uint64_t> Size() override { return file_.Size(); }
    bool Sync() override { return file_.Sync(); }

private:
    File& file_;
};

}  // namespace

std::unique_ptr<CourseFile> LoadForInspection(File& file, bool embedded) {
    std::unique_ptr<CourseFile> courseFile;
    // Any result but kCourseLoaded gives null. The returned object reads through the wrapper, so
    // the caller's file must outlive it.
    if (LoadCourseFile(std::make_unique<BorrowedFile>(file), embedded, courseFile, AllocateHeapBlock) !=
        kCourseLoaded)
        return nullptr;
    return courseFile;
}

}  // namespace vane
