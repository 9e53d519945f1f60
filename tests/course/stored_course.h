// A courseware held in memory that course-type code reads and writes in
// place: every write is logged in order, writes can be made to fall short,
// and the bytes outlive the file handle, so that a test closes a courseware
// and opens it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "course/course_file.h"
#include "platform/files.h"

namespace vane::testing {

struct StoredCourse {
    struct Write {
        std::uint64_t at = 0;
        std::size_t size = 0;
    };
    // Where a read call started and how many bytes it asked for.
    struct Read {
        std::uint64_t at = 0;
        std::size_t size = 0;
    };

    explicit StoredCourse(std::vector<std::uint8_t> initial) : bytes(std::move(initial)) {}

    std::vector<std::uint8_t> bytes;
    std::vector<Write> writes;
    // Bytes still accepted; writes beyond them fall short. No limit when empty.
    std::optional<std::size_t> writableBytes;
    // The write call (1 = the first) that writes nothing, as a failing
    // device's would; the others are whole. None when empty.
    std::optional<std::size_t> failingWrite;
    std::size_t writeCalls = 0;
    std::size_t syncs = 0;
    std::vector<Read> reads;
};

class StoredCourseFile final : public File {
public:
    explicit StoredCourseFile(std::shared_ptr<StoredCourse> store) : store_(std::move(store)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    bool Seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> Size() override { return store_->bytes.size(); }
    bool Sync() override;

private:
    std::shared_ptr<StoredCourse> store_;
    std::uint64_t position_ = 0;
};

// The stored courseware loaded into a work object of at least allocation
// bytes (its header's work size when larger); null when its header is refused.
std::unique_ptr<CourseFile> OpenStoredCourse(const std::shared_ptr<StoredCourse>& store,
                                             bool embedded, std::uint32_t allocation = 0);

}  // namespace vane::testing
