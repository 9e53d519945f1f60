#include "course/drill/drill_window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/course_record.h"
#include "course/drill/drill_course.h"
#include "course/sub_block.h"

namespace vane {
namespace {

// The window starts this many words before a word it is read for, and holds
// at least this many words when the drill has them.
constexpr std::uint16_t kWordsBefore = 15;
constexpr std::uint16_t kWindowSpan = 60;
// A notes sub-block: a head of at least 4 bytes, then the count and 6
// reserved bytes before the characters.
constexpr std::size_t kNotesHead = 8;

bool InWindow(const DrillWindow& window, std::uint16_t index) {
    return window.first != kEmptyDrillWindow && index >= window.first && index <= window.last;
}

std::span<const std::uint8_t> WindowBytes(const DrillCourse& drill) { return drill.windowBuffer; }

// The first word of the window read for index.
std::uint16_t WindowStartFor(std::uint16_t index, std::uint16_t words) {
    std::uint16_t first = index < 16 ? 0 : static_cast<std::uint16_t>(index - kWordsBefore);
    if (words < first + kWindowSpan) first = words > kWindowSpan ? words - kWindowSpan : 0;
    return first;
}

// The offset in the buffer of word to's record, walked from word from's.
std::uint32_t WalkWindow(const DrillCourse& drill, std::uint16_t from, std::uint32_t offset,
                         std::uint16_t to) {
    for (; from < to; ++from) offset += ReadLe16(WindowBytes(drill), offset);
    return offset;
}

// The offset in the buffer of the record of a word inside the window, walked
// from the nearest of the three starting points.
std::uint32_t RecordInWindow(const DrillCourse& drill, std::uint16_t index) {
    const DrillWindow& window = drill.window;
    if (index >= window.twoThirds) return WalkWindow(drill, window.twoThirds, window.twoThirdsAt, index);
    if (index >= window.third) return WalkWindow(drill, window.third, window.thirdAt, index);
    return WalkWindow(drill, window.first, 0, index);
}

// Walks the file from the record at offset (word index) to word target by
// the two-byte lengths alone; nullopt at a damaged length.
std::optional<std::uint64_t> SeekRecord(DrillCourse& drill, std::uint64_t offset,
                                        std::uint16_t index, std::uint16_t target) {
    CourseFile& courseFile = *drill.courseFile;
    const std::uint64_t end = CourseBytes(courseFile);
    for (; index < target; ++index) {
        std::array<std::uint8_t, 2> length{};
        if (!ReadCourseRecord(courseFile, offset, length)) return std::nullopt;
        const std::uint16_t bytes = ReadLe16(length, 0);
        if (bytes < kDrillRecordHead || offset + bytes > end) return std::nullopt;
        offset += bytes;
    }
    return offset;
}

// Reads the window from word first's record at offset: as many whole records
// as the buffer holds, at least two (or the one word left).
bool FillWindow(DrillCourse& drill, std::uint16_t first, std::uint64_t offset) {
    DrillWindow& window = drill.window;
    window.first = kEmptyDrillWindow;
    const std::uint64_t end = CourseBytes(*drill.courseFile);
    if (offset >= end) return false;
    const std::size_t bytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(drill.windowBuffer.size(), end - offset));
    if (!ReadCourseRecord(*drill.courseFile, offset, drill.windowBuffer.first(bytes))) return false;

    const std::uint16_t words = drill.state.wordCount;
    std::size_t at = 0;
    int last = -1;
    for (std::uint16_t index = first; index < words && at + 2 <= bytes; ++index) {
        const std::uint16_t length = ReadLe16(WindowBytes(drill), at);
        if (length < kDrillRecordHead || at + length > bytes) break;
        last = index;
        at += length;
    }
    const int held = last - first + 1;
    if (held < std::min(2, words - first)) return false;

    window.fileOffset = offset;
    window.first = first;
    window.last = static_cast<std::uint16_t>(last);
    const std::uint16_t step = static_cast<std::uint16_t>((window.last - first) / 3);
    window.third = static_cast<std::uint16_t>(first + step);
    window.thirdAt = WalkWindow(drill, first, 0, window.third);
    window.twoThirds = static_cast<std::uint16_t>(first + 2 * step);
    window.twoThirdsAt = WalkWindow(drill, window.third, window.thirdAt, window.twoThirds);
    return true;
}

// The texts of a record in the order they are stored.
bool ParseRecord(std::span<const std::uint8_t> record, DrillWord& word) {
    const std::size_t headword = record[4];
    const std::size_t phonetic = record[5];
    const std::size_t explanation = record[6];
    const std::size_t a1 = record[8], b1 = record[9], a2 = record[10], b2 = record[11];
    const std::size_t used = kDrillRecordHead + 2 * (headword + explanation + b1 + b2 + a1 + a2) + phonetic;
    if (used > record.size()) return false;

    std::size_t at = kDrillRecordHead;
    const auto text = [&](std::size_t characters) {
        std::u16string out = ReadUtf16(record, at, characters);
        at += 2 * characters;
        return out;
    };
    word.picture = ReadLe16(record, 2);
    word.headword = text(headword);
    word.explanation = text(explanation);
    word.translation1 = text(b1);
    word.translation2 = text(b2);
    word.example1 = text(a1);
    word.example2 = text(a2);
    word.phonetic.assign(record.begin() + static_cast<std::ptrdiff_t>(at),
                         record.begin() + static_cast<std::ptrdiff_t>(at + phonetic));
    at += phonetic;

    // Notes only from a sub-block that fits behind the phonetic bytes, with a
    // count of characters that lie inside the record.
    word.notes.clear();
    const std::span<const std::uint8_t> rest = record.subspan(at);
    if (rest.size() < 4 + kNotesHead) return true;
    const auto payload = FindSubBlock(rest);
    if (!payload || payload->size() < kNotesHead) return true;
    const auto count = static_cast<std::int16_t>(ReadLe16(*payload, 0));
    if (count > 0 && kNotesHead + 2 * static_cast<std::size_t>(count) <= payload->size())
        word.notes = ReadUtf16(*payload, kNotesHead, static_cast<std::size_t>(count));
    return true;
}

}  // namespace

bool BringIntoWindow(DrillCourse& drill, std::uint16_t index) {
    if (!drill.courseFile || index >= drill.state.wordCount) return false;
    DrillWindow& window = drill.window;
    if (InWindow(window, index)) return true;
    const std::uint16_t first = WindowStartFor(index, drill.state.wordCount);
    std::uint64_t from = drill.state.recordsOffset;
    std::uint16_t fromIndex = 0;
    if (window.first != kEmptyDrillWindow && first >= window.first) {
        fromIndex = std::min(first, window.last);
        from = window.fileOffset + RecordInWindow(drill, fromIndex);
    }
    const std::optional<std::uint64_t> offset = SeekRecord(drill, from, fromIndex, first);
    if (!offset || !FillWindow(drill, first, *offset)) {
        window.first = kEmptyDrillWindow;
        return false;
    }
    return InWindow(window, index);
}

bool ReadWindowWord(const DrillCourse& drill, std::uint16_t index, DrillWord& word) {
    if (!InWindow(drill.window, index)) return false;
    const std::uint32_t at = RecordInWindow(drill, index);
    return ParseRecord(WindowBytes(drill).subspan(at, ReadLe16(WindowBytes(drill), at)), word);
}

bool LoadDrillWord(DrillCourse& drill, DrillWord& word, std::uint16_t index) {
    word.loaded = false;
    word.choiceCount = 0;
    if (!BringIntoWindow(drill, index) || !ReadWindowWord(drill, index, word)) return false;
    word.index = index;
    word.state = drill.states[index];
    word.loaded = true;
    return true;
}

}  // namespace vane
