/*
 * Reads, checks, writes and invalidates the course index file that holds the library.
 * ParseCourseIndex walks the count-prefixed records, checking each size against the file and
 * against the library block budget. CheckRecord validates each record, and EntryOf turns the
 * accepted ones into entries; RecheckSeries then clears series that lost their partners. PutRecord
 * and CourseIndexImage produce the same layout in reverse. SaveCourseIndex writes a zero count,
 * then the records, then the real count, so an interrupted save reads back as Empty.
 * InvalidateCourseIndex bumps ctx.courseIndexGeneration, which a library compares against before
 * it may save.
 */
#include "library/course_index.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "core/app_context.h"
#include "course/course_paths.h"
#include "library/course_library.h"

namespace vane {
namespace {

namespace rec = index_record;

// The count and each record's size are 16-bit little-endian fields.
constexpr std::size_t kCountBytes = 2;
constexpr std::size_t kSizeBytes = 2;
// No valid index is longer: its records and their sizes fit the library block.
constexpr std::size_t kMaxIndexBytes = kCountBytes + library_block::kBytes;

// Reads one little-endian UTF-16 unit at byte offset at.
char16_t CharAt(std::span<const std::uint8_t> record, std::size_t at) {
    return static_cast<char16_t>(ReadLe16(record, at));
}

// The checks of one record, in an order that never reads past its size.
CourseIndexError CheckRecord(std::span<const std::uint8_t> record) {
    // kTitle + 2 covers all fixed fields and the title's first unit, so titleLength and every
    // field before the title can be read.
    if (record.size() < rec::kTitle + 2) return CourseIndexError::BadSize;
    const std::size_t titleLength = record[rec::kTitleLength];
    if (titleLength == 0 || titleLength > kMaxCourseTitle) return CourseIndexError::BadTitle;
    // PathAt guards the reference's kind and length bytes; for example T = 5 gives RefAt 32 and
    // PathAt 36.
    if (record.size() < rec::PathAt(titleLength)) return CourseIndexError::BadSize;
    const std::size_t pathLength = record[rec::RefAt(titleLength) + 1];
    // CourseEntryBytes always reaches past the path's terminator. For example, T = 5 and P = 10
    // need 58 bytes, and (41*2)&~3 = 80.
    if (record.size() < CourseEntryBytes(titleLength, pathLength)) return CourseIndexError::BadSize;
    if (record[rec::kType] > kVoiceLibrary) return CourseIndexError::BadType;
    // Only after the size checks is the title terminator known to lie inside the record.
    if (CharAt(record, rec::kTitle + 2 * titleLength) != 0) return CourseIndexError::BadTitle;

    const std::size_t pathAt = rec::PathAt(titleLength);
    // Built only to test for an embedded NUL and for the courseware file kind.
    std::u16string path(pathLength, u'\0');
    for (std::size_t i = 0; i < pathLength; ++i) path[i] = CharAt(record, pathAt + 2 * i);
    if (record[rec::RefAt(titleLength)] != static_cast<std::uint8_t>(CourseRefKind::File) ||
        pathLength == 0 || pathLength > kMaxLibraryPath ||
        CharAt(record, pathAt + 2 * pathLength) != 0 || path.find(u'\0') != std::u16string::npos ||
        CourseFileKind(path) != kCoursewarePath) {
        return CourseIndexError::BadPath;
    }

    const std::size_t prefix = record[rec::kSeriesPrefix];
    const bool inSeries = ReadLe16(record, rec::kSeriesId) != 0;
    // A prefix without a series id, or an id without a prefix, is refused.
    if ((prefix != 0) != inSeries) return CourseIndexError::BadSeries;
    // The prefix must point at a '-' inside the title: "Unit-3" with prefix 4 has '-' at 4.
    if (prefix != 0 && (prefix >= titleLength || CharAt(record, rec::kTitle + 2 * prefix) != u'-'))
        return CourseIndexError::BadSeries;
    return CourseIndexError::None;
}

// Expects a record that passed CheckRecord. offset is the record's position after its size field,
// not the stored kIndexOffset.
CourseEntry EntryOf(std::span<const std::uint8_t> record, std::uint32_t offset) {
    CourseEntry entry;
    entry.type = record[rec::kType];
    entry.reserved = record[rec::kReserved];
    entry.titleLength = record[rec::kTitleLength];
    entry.seriesPrefixLength = record[rec::kSeriesPrefix];
    entry.seriesId = ReadLe16(record, rec::kSeriesId);
    entry.seriesIndex = ReadLe16(record, rec::kSeriesIndex);
    entry.indexOffset = offset;
    entry.courseId = ReadLe32(record, rec::kCourseId);
    for (std::size_t i = 0; i < entry.titleLength; ++i)
        entry.title[i] = CharAt(record, rec::kTitle + 2 * i);
    const std::size_t pathLength = record[rec::RefAt(entry.titleLength) + 1];
    std::u16string path(pathLength, u'\0');
    for (std::size_t i = 0; i < pathLength; ++i)
        path[i] = CharAt(record, rec::PathAt(entry.titleLength) + 2 * i);
    MakeCourseRef(path, kCourseRefSlot, entry.ref);
    return entry;
}

// Series whose other members were deleted are no series any more; the
// others are numbered again from their head.
void RecheckSeries(CourseLibrary& library) {
    for (CourseEntry& entry : library.Entries()) {
        if (entry.seriesPrefixLength == 0 || !entry.InSeries()) continue;
        // The count covers only members that are not deleted; a series left with one member is
        // cleared from that member.
        if (RenumberCourseSeries(library, entry.seriesId) >= 2) continue;
        entry.seriesPrefixLength = 0;
        entry.seriesId = 0;
        entry.seriesIndex = 0;
    }
}

void PutRecord(std::vector<std::uint8_t>& out, const CourseEntry& entry) {
    const std::size_t size = entry.BlockBytes();
    const std::size_t at = out.size();
    // resize zero-fills, so the unused and padding bytes of the record are written as 0.
    out.resize(at + kSizeBytes + size, 0);
    const std::span<std::uint8_t> all(out);
    StoreLe16(all, at, static_cast<std::uint16_t>(size));
    const std::span<std::uint8_t> record = all.subspan(at + kSizeBytes, size);
    record[rec::kType] = entry.type;
    record[rec::kReserved] = entry.reserved;
    record[rec::kTitleLength] = entry.titleLength;
    record[rec::kSeriesPrefix] = entry.seriesPrefixLength;
    StoreLe16(record, rec::kSeriesId, entry.seriesId);
    StoreLe16(record, rec::kSeriesIndex, entry.seriesIndex);
    // The record's own position in the image, past its size field: the first record gets 4.
    StoreLe32(record, rec::kIndexOffset, static_cast<std::uint32_t>(at + kSizeBytes));
    StoreLe32(record, rec::kCourseId, entry.courseId);
    for (std::size_t i = 0; i < entry.titleLength; ++i)
        StoreLe16(record, rec::kTitle + 2 * i, entry.title[i]);
    const std::size_t ref = rec::RefAt(entry.titleLength);
    record[ref] = entry.ref.kind;
    record[ref + 1] = entry.ref.length;
    for (std::size_t i = 0; i < entry.ref.length; ++i)
        StoreLe16(record, rec::PathAt(entry.titleLength) + 2 * i, entry.ref.path[i]);
}

}  // namespace

CourseIndexVerdict ParseCourseIndex(std::span<const std::uint8_t> bytes, CourseLibrary& library) {
    // Reset so that a refused index leaves only the entries read before the refused record.
    library.count = 0;
    CourseIndexVerdict verdict;
    // A zero count is how InvalidateCourseIndex and a failed save mark the file.
    if (bytes.size() < kCountBytes || ReadLe16(bytes, 0) == 0) {
        verdict.error = CourseIndexError::Empty;
        return verdict;
    }
    verdict.records = ReadLe16(bytes, 0);
    // The budget starts with the fixed fields and one pointer slot per record, plus
    // kLoadSpareSlots more. With 10 records that is 16 + 4*15 = 76 bytes.
    std::size_t used = library_block::kFixedFields +
                       library_block::kPointerSlot * (verdict.records + library_block::kLoadSpareSlots);
    std::size_t at = kCountBytes;
    for (std::uint16_t r = 0; r < verdict.records; ++r) {
        verdict.failedRecord = r;
        // Written as a subtraction so it cannot overflow; at never passes the end, because each
        // record's size was checked.
        if (bytes.size() - at < kSizeBytes) {
            verdict.error = CourseIndexError::Truncated;
            return verdict;
        }
        const std::size_t size = ReadLe16(bytes, at);
        at += kSizeBytes;
        // Deleted records count against the block budget too.
        used += size;
        if (bytes.size() - at < size) {
            verdict.error = CourseIndexError::Truncated;
            return verdict;
        }
        // Also refuses once the entries array is full.
        if (used > library_block::kBytes || library.count == library.entries.size()) {
            verdict.error = CourseIndexError::TooLarge;
            return verdict;
        }
        const std::span<const std::uint8_t> record = bytes.subspan(at, size);
        verdict.error = CheckRecord(record);
        if (verdict.error != CourseIndexError::None) return verdict;
        // Deleted records must still pass every check, but are only counted.
        if (record[rec::kType] == kDeletedCourse) {
            ++verdict.deleted;
        } else {
            // The same offset PutRecord stores, so a reloaded entry agrees with the file.
            library.entries[library.count++] = EntryOf(record, static_cast<std::uint32_t>(at));
        }
        at += size;
    }
    // Cleared on success, as it only names a refused record.
    verdict.failedRecord = 0;
    RecheckSeries(library);
    return verdict;
}

std::vector<std::uint8_t> CourseIndexImage(const CourseLibrary& library) {
    std::vector<std::uint8_t> out(kCountBytes, 0);
    std::uint16_t records = 0;
    for (const CourseEntry& entry : library.Entries()) {
        if (entry.Deleted()) continue;
        PutRecord(out, entry);
        ++records;
    }
    // The count is filled in last, once the records that are not deleted have been counted.
    StoreLe16(out, 0, records);
    return out;
}

void InvalidateCourseIndex(AppContext& ctx) {
    // Bumped even with no file open, so any library made before can no longer save.
    ++ctx.courseIndexGeneration;
    if (!ctx.courseIndexFile) return;
    const std::array<std::uint8_t, kCountBytes> noRecords{};
    WriteAt(ctx.courseIndexFile.get(), 0, noRecords.data(), noRecords.size());
}

std::vector<std::uint8_t> ReadCourseIndexBytes(File& file) {
    const std::optional<std::uint64_t> size = file.Size();
    if (!size) return {};
    // Reading more than kMaxIndexBytes could never yield a valid index, so a larger file is read
    // only up to that.
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(*size, kMaxIndexBytes));
    if (!ReadAt(&file, 0, bytes.data(), bytes.size())) return {};
    return bytes;
}

void LoadCourseIndex(AppContext& ctx, CourseLibrary& library) {
    library.count = 0;
    if (!ctx.courseIndexFile) return;
    if (ParseCourseIndex(ReadCourseIndexBytes(*ctx.courseIndexFile), library).error !=
        CourseIndexError::None) {
        // A damaged index gives no partial library, so the caller rescans.
        library.count = 0;
    }
}

bool SaveCourseIndex(AppContext& ctx, CourseLibrary& library) {
    File* file = ctx.courseIndexFile.get();
    const std::vector<std::uint8_t> image = CourseIndexImage(library);
    const std::array<std::uint8_t, kCountBytes> noRecords{};
    // The count is zeroed before the records go out, so a write that fails midway leaves an index
    // that parses as Empty.
    if (!WriteAt(file, 0, noRecords.data(), noRecords.size()) ||
        !WriteAt(file, kCountBytes, image.data() + kCountBytes, image.size() - kCountBytes)) {
        return false;
    }
    if (!WriteAt(file, 0, image.data(), kCountBytes)) {
        // Part of a count may have gone out: it must not stand.
        WriteAt(file, 0, noRecords.data(), noRecords.size());
        return false;
    }
    std::uint32_t at = kCountBytes;
    // Offsets are worked out the same way as in PutRecord. The first entry gets 4, and after one
    // with BlockBytes 80 the next gets 86.
    for (CourseEntry& entry : library.Entries()) {
        if (entry.Deleted()) continue;
        entry.indexOffset = at + kSizeBytes;
        at += static_cast<std::uint32_t>(kSizeBytes + entry.BlockBytes());
    }
    library.changed = false;
    return true;
}

}  // namespace vane
