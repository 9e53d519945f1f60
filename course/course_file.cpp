/*
 * Allocates the CourseFile work object, takes a checked courseware file into it and reads the text
 * of its body. LoadCourseFile validates the header first, keeps or enlarges the object, then
 * stores the base, header and file and seeks to the body's start. SeekCourseBody offsets are
 * measured from that start. Closing drops only the file: the object and its work area stay for the
 * next courseware until freed.
 */
#include "course/course_file.h"

#include <algorithm>
#include <bit>
#include <new>

#include "base/file_io.h"
#include "base/text_convert.h"

namespace vane {

std::unique_ptr<std::byte[]> AllocateHeapBlock(std::size_t bytes) {
    // The () value-initialises, so the bytes are zeroed; nothrow yields null rather than an
    // exception when memory is short.
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]());
}

std::unique_ptr<CourseFile> AllocCourseFile(std::uint32_t size, const BlockAllocator& allocate) {
    // Raising the size to the minimum keeps the header region in the block: a size of 100 becomes
    // 388, giving a 292-byte block.
    size = std::max(size, kNewCourseFileSize);
    auto block = allocate(size - kCourseFileHeadSize);
    if (!block) return nullptr;
    auto courseFile = std::unique_ptr<CourseFile>(new (std::nothrow) CourseFile);
    if (!courseFile) return nullptr;
    courseFile->allocationSize = size;
    courseFile->block = std::move(block);
    return courseFile;
}

CourseLoadResult LoadCourseFile(FileHandle file, bool embedded,
                                std::unique_ptr<CourseFile>& courseFile,
                                const BlockAllocator& allocate) {
    if (!file) return kCourseUnreadable;
    std::uint8_t anyType = 0;
    CourseHeader header;
    std::uint64_t base = 0;
    if (ValidateCourseHeader(*file, embedded, anyType, header, base) != kHeaderValid)
        return kCourseUnreadable;
    // The larger object is made before the old one is replaced, so on kCourseNoMemory the caller's
    // object is left untouched.
    if (!courseFile || courseFile->allocationSize < header.workSize) {
        const std::uint32_t current = courseFile ? courseFile->allocationSize : 0;
        auto larger = AllocCourseFile(std::max(current, header.workSize), allocate);
        if (!larger) return kCourseNoMemory;
        courseFile = std::move(larger);
    }
    courseFile->base = base;
    courseFile->header = header;
    courseFile->file = std::move(file);
    // Leaves the file at the first byte after the header, where ReadCourseText begins.
    SeekCourseBody(*courseFile, 0);
    return kCourseLoaded;
}

bool SeekCourseBody(CourseFile& courseFile, std::uint64_t offset) {
    return courseFile.file && courseFile.file->Seek(courseFile.base + kCourseHeaderSize + offset);
}

std::size_t ReadCourseText(CourseFile& courseFile, std::span<char16_t> buffer,
                           std::size_t characters) {
    if (!courseFile.file || characters > buffer.size()) return 0;
    const bool wide = IsWideCourseText(courseFile.header.encoding);
    // Wide text needs two bytes per character, which is exactly the buffer's storage for that many
    // characters; narrow bytes fill its front and are widened in place.
    const std::size_t bytes =
        ReadBytes(courseFile.file.get(), buffer.data(), wide ? 2 * characters : characters);
    if (!wide) return WidenBytesInPlace(buffer, bytes);
    // An odd final byte of a short read is dropped by the division.
    const std::size_t read = bytes / 2;
    // The units are stored little-endian, so a big-endian host swaps each one's bytes: 0x4100
    // becomes 0x0041.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < read; ++i)
            buffer[i] = static_cast<char16_t>(buffer[i] >> 8 | buffer[i] << 8);
    }
    return read;
}

bool IsCourseFileOpen(const CourseFile* courseFile) { return courseFile && courseFile->file; }

void CloseCourseFile(CourseFile& courseFile) { courseFile.file.reset(); }

void FreeCourseFile(std::unique_ptr<CourseFile>& courseFile) { courseFile.reset(); }

}  // namespace vane
