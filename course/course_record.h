// Records of a courseware read and written in place, at offsets counted from
// its base. User state goes back with one positioned write per record, built
// whole in memory, followed by a sync, so that the writes reach the file in
// the order they are made; a write that fails or falls short is reported.
#pragma once

#include <cstdint>
#include <span>

namespace vane {

struct CourseFile;

// The bytes from the courseware's base to the end of its file; 0 without a
// file or when its size is unknown.
std::uint64_t CourseBytes(CourseFile& courseFile);

// Reads exactly out.size() bytes at base + offset; false otherwise.
bool ReadCourseRecord(CourseFile& courseFile, std::uint64_t offset, std::span<std::uint8_t> out);

// Writes the record at base + offset and syncs the file; false when the
// position cannot be reached, the write falls short or the sync fails.
bool WriteCourseRecord(CourseFile& courseFile, std::uint64_t offset,
                       std::span<const std::uint8_t> record);

}  // namespace vane
