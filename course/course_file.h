// The CourseFile work object: the open courseware's file, its header facts,
// and one work area reused from courseware to courseware, only ever enlarged.
// Course-type code keeps its state block and working data in the work area.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "course/course_header.h"
#include "platform/files.h"

namespace vane {

// Obtains a zeroed block of the given size, or null when memory is short.
using BlockAllocator = std::function<std::unique_ptr<std::byte[]>(std::size_t)>;
std::unique_ptr<std::byte[]> AllocateHeapBlock(std::size_t bytes);

// Sizes as the handheld laid the object out: its head fields took 96 bytes
// before the header region. Capacities that a learner can observe (text
// windows, what fits) are computed from these and the allocation size, so
// they come out the same on every build.
constexpr std::uint32_t kCourseFileHeadSize = 96;
constexpr std::uint32_t kNewCourseFileSize = kCourseFileHeadSize + kCourseHeaderSize;

struct CourseFile {
    std::uint32_t allocationSize = 0;    // the whole object, head included
    std::unique_ptr<std::byte[]> block;  // allocationSize - kCourseFileHeadSize bytes
    std::uint64_t base = 0;              // 0 in the plain layout
    CourseHeader header;                 // of the loaded courseware
    FileHandle file;                     // null while closed

    // The header region and what follows it: where a course type keeps its
    // state block and working data. Every access goes through this span.
    std::span<std::byte> WorkArea() const {
        return {block.get(), allocationSize - kCourseFileHeadSize};
    }
    std::uint8_t FontId() const { return header.fontId; }
    std::u16string_view Title() const { return header.Title(); }
};

// Results of loading and opening.
enum CourseLoadResult : int {
    kCourseLoaded = 0,
    kCourseUnreadable = 1,  // not opened, or no valid header at the base
    kCourseNoMemory = 2,
};

// A closed work object of size bytes (at least kNewCourseFileSize); null when
// memory is short.
std::unique_ptr<CourseFile> AllocCourseFile(std::uint32_t size, const BlockAllocator& allocate);

// Takes the open file over into the work object after checking its header
// (any course type). A null object is created; one smaller than the header's
// work size is replaced by one of exactly that size, obtained before the old
// one is released, so that a failure keeps the old object. Never shrinks.
// On failure the file is closed.
CourseLoadResult LoadCourseFile(FileHandle file, bool embedded,
                                std::unique_ptr<CourseFile>& courseFile,
                                const BlockAllocator& allocate);

// Positions the file at base + 292 + offset; false without a file or when the
// position cannot be reached.
bool SeekCourseBody(CourseFile& courseFile, std::uint64_t offset);

// Reads characters of courseware text at the file position, in the course
// encoding: UTF-16LE as stored, or 8-bit bytes widened to U+0000-U+00FF.
// Returns the characters read: fewer on a short read, 0 when buffer cannot
// hold them.
std::size_t ReadCourseText(CourseFile& courseFile, std::span<char16_t> buffer,
                           std::size_t characters);

bool IsCourseFileOpen(const CourseFile* courseFile);
void CloseCourseFile(CourseFile& courseFile);
void FreeCourseFile(std::unique_ptr<CourseFile>& courseFile);

}  // namespace vane
