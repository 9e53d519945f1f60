// The courseware library: every courseware found under the storage roots,
// sorted by type and title and grouped into series. It is read from the
// course index when that is valid and rebuilt by a storage scan otherwise,
// and lives while a courseware list is open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "course/course_header.h"
#include "course/course_ref.h"

namespace vane {

struct AppContext;
class FileSystem;
class Host;

// The library was one block of the handheld's 32-bit heap; its capacity is
// kept from that layout, so the same file overflows it on every build.
namespace library_block {
constexpr std::size_t kBytes = 58292;
constexpr std::size_t kFixedFields = 16;     // overflow, count and three pointers
constexpr std::size_t kHeaderBuffer = 292;   // the header a scan reads, before the entries
constexpr std::size_t kPointerSlot = 4;      // one per entry, growing down from the end
constexpr std::size_t kMinSpare = 20;        // an entry goes in only when more than this remains
constexpr std::size_t kLoadSpareSlots = 5;   // pointer slots beyond the count when loading
}  // namespace library_block

// Bytes an entry takes in the block, and the size of its index record.
constexpr std::size_t CourseEntryBytes(std::size_t titleLength, std::size_t pathLength) {
    return ((titleLength + pathLength + 26) * 2) & ~std::size_t{3};
}

// The longest path a library entry keeps: what the current courseware's
// reference holds, so that every listed courseware can be opened.
constexpr std::size_t kMaxLibraryPath = MaxCourseRefPath(kCourseRefSlot);

// Most entries the block can ever hold (each at least the smallest entry
// and its pointer slot).
constexpr std::size_t kMaxLibraryEntries =
    (library_block::kBytes - library_block::kFixedFields) /
    (CourseEntryBytes(1, 1) + library_block::kPointerSlot);

constexpr std::uint8_t kDeletedCourse = 0;

struct CourseEntry {
    std::uint8_t type = kDeletedCourse;  // the header's course type; 0 deleted
    std::uint8_t reserved = 1;
    std::uint8_t titleLength = 0;         // 1 to 40
    std::uint8_t seriesPrefixLength = 0;  // title characters before the '-' of a series member
    std::uint16_t seriesId = 0;           // 0: no series
    std::uint16_t seriesIndex = 0;        // 0: the series head
    std::uint32_t indexOffset = 0;        // of the entry's record in the index; 0 until saved
    std::uint32_t courseId = 0;
    std::array<char16_t, kMaxCourseTitle + 1> title{};  // with its terminator
    CourseRef ref;                                      // kind 1, the file's path

    std::u16string_view Title() const { return {title.data(), titleLength}; }
    std::u16string_view SeriesName() const { return Title().substr(0, seriesPrefixLength); }
    bool Deleted() const { return type == kDeletedCourse; }
    bool InSeries() const { return seriesId != 0; }
    std::size_t BlockBytes() const { return CourseEntryBytes(titleLength, ref.length); }
};

struct CourseLibrary {
    bool overflow = false;  // a file found did not fit
    bool changed = false;   // built by a scan and not saved to the index yet
    // The index generation the library was read at or scanned for; it may
    // write to the index only while that is still the current one.
    std::uint32_t generation = 0;
    std::size_t nextFree = library_block::kFixedFields + library_block::kHeaderBuffer;
    std::uint16_t count = 0;
    std::array<CourseEntry, kMaxLibraryEntries> entries;  // in library order

    std::span<CourseEntry> Entries() { return {entries.data(), count}; }
    std::span<const CourseEntry> Entries() const { return {entries.data(), count}; }
};

// A library lives in one block from the host; this gives the block back.
struct CourseLibraryDeleter {
    void operator()(CourseLibrary* library) const;
};
using CourseLibraryPtr = std::unique_ptr<CourseLibrary, CourseLibraryDeleter>;

// An empty library in a block from the host; null when memory is short.
CourseLibraryPtr MakeCourseLibrary(Host& host);

// The library from the index, or from a storage scan under the wait cursor
// when the index holds none. Null, after a warning, when memory is short or
// the scan found no courseware.
CourseLibraryPtr LoadCourseLibrary(AppContext& ctx);
// Saves a library built by a scan into the index (unless the index was
// invalidated or rescanned since), then frees it.
void FreeCourseLibrary(AppContext& ctx, CourseLibraryPtr library);

// Searches every storage root for "*.qel" files and adds each.
void ScanCourseware(AppContext& ctx, CourseLibrary& library);
// Adds the courseware at path: 0 when the library is full (its overflow
// flag set), else 1, also for a file that is skipped: a path longer than an
// entry keeps, one listed already, or not a valid courseware. A valid
// courseware that is read-only is made writable, as it is written in place.
int AddCourseFile(FileSystem& files, CourseLibrary& library, std::u16string_view path);

// Library order: by course type, then within a type by the whole title
// (CompareCourseTitles: numbers by value), then by path; stable.
void SortCourseLibrary(CourseLibrary& library);
// Series: titles of one type with the same characters before their first
// '-'. The first in library order is the head (index 0), the others follow
// 1, 2, ...; a title that finds no partner keeps no prefix.
void GroupCourseSeries(CourseLibrary& library);
// Numbers the members of a series that are not deleted 0, 1, 2, ... in
// library order; returns how many there are.
std::size_t RenumberCourseSeries(CourseLibrary& library, std::uint16_t seriesId);

}  // namespace vane
