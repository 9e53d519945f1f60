// The course index qelkj.dat: the courseware library kept on disk, so that
// a list reads one file instead of scanning the storage roots. A 16-bit
// record count (0: invalid, rebuild by a scan), then each record as a 16-bit
// size and the image of one library entry. A deleted courseware keeps its
// record with a type byte of 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vane {

struct AppContext;
struct CourseLibrary;
class File;

constexpr char16_t kCourseIndexFileName[] = u"qelkj.dat";

// Record layout: type, reserved, title length T, series prefix length,
// series id, series index, index offset, course id, four unused bytes, the
// title and its terminator, then the course reference (kind, path length P,
// two unused bytes, the path and its terminator), padding to the size.
namespace index_record {
constexpr std::size_t kType = 0;
constexpr std::size_t kReserved = 1;
constexpr std::size_t kTitleLength = 2;
constexpr std::size_t kSeriesPrefix = 3;
constexpr std::size_t kSeriesId = 4;
constexpr std::size_t kSeriesIndex = 6;
constexpr std::size_t kIndexOffset = 8;
constexpr std::size_t kCourseId = 12;
constexpr std::size_t kTitle = 20;
constexpr std::size_t RefAt(std::size_t titleLength) { return kTitle + 2 * (titleLength + 1); }
constexpr std::size_t PathAt(std::size_t titleLength) { return RefAt(titleLength) + 4; }
}  // namespace index_record

// Why an index was not taken; every reason means a rescan.
enum class CourseIndexError : std::uint8_t {
    None,
    Empty,      // count 0 (invalidated), or not even a count
    Truncated,  // a record runs past the end of the file
    TooLarge,   // the records would not fit the library block
    BadSize,    // a record smaller than its title and path need
    BadType,    // a course type above 7
    BadTitle,   // title length not 1-40, or no terminator
    BadPath,    // not a course reference of a ".qel" path of 1-87 characters
    BadSeries,  // a series prefix that is not the title's part before a '-'
};

struct CourseIndexVerdict {
    CourseIndexError error = CourseIndexError::None;
    std::uint16_t records = 0;       // the count the index gives
    std::uint16_t deleted = 0;       // records marked deleted
    std::uint16_t failedRecord = 0;  // the record that was refused (from 0)
};

// The bytes of an index file, whose count and records are checked in full:
// sizes within the file and within the library block, every field in its
// range, both terminators. The records of a valid index become the
// library's entries (deleted ones skipped, index offsets from their place),
// lone series members are cleared and series renumbered. On any failure the
// library keeps the entries read before the refused record, for inspection;
// the program then rescans.
CourseIndexVerdict ParseCourseIndex(std::span<const std::uint8_t> bytes, CourseLibrary& library);
// The bytes of an index file the reader looks at: no valid index is longer
// than its count and a library block. Empty when the file cannot be read.
std::vector<std::uint8_t> ReadCourseIndexBytes(File& file);
// The index file of a library: count and records of its entries that are
// not deleted, in library order, each with its own position as its offset.
std::vector<std::uint8_t> CourseIndexImage(const CourseLibrary& library);

// Marks the index stale, so that the next library is rebuilt by a scan; a
// library read or scanned before may no longer write to it.
void InvalidateCourseIndex(AppContext& ctx);
// Reads the library from the open index file; leaves it empty when the file
// is not open, is invalid or is damaged.
void LoadCourseIndex(AppContext& ctx, CourseLibrary& library);
// Writes the library into the open index file: count 0 first, the records,
// then the count, every write checked; a failure leaves the count at 0. On
// success each entry learns its record's offset and the library is no
// longer marked changed. False when nothing valid was written.
bool SaveCourseIndex(AppContext& ctx, CourseLibrary& library);

}  // namespace vane
