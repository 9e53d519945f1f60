// The drill's progress: opening the state block, loading and clearing the
// progress, the review schedule, and saving.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/blocks.h"
#include "base/little_endian.h"
#include "base/pseudo_random.h"
#include "base/time_random.h"
#include "course/course_file.h"
#include "course/course_header.h"
#include "course/course_record.h"
#include "course/drill/drill_course.h"

namespace vane {
namespace {

// The handheld kept the drill's working fields in the first 116 bytes of the
// work area; the picture table, the state bytes and the window follow them.
constexpr std::uint32_t kDrillWorkFields = 116;
constexpr std::uint64_t kFlagsAt = kCourseHeaderSize + 8;
constexpr std::uint32_t kNeverDue = 0xFFFFFFF0;
// Base minutes are 28 bits wide.
constexpr std::uint32_t kLargestElapsed = 0x0FFFFFFF;

DrillState ParseDrillState(std::span<const std::uint8_t> bytes) {
    DrillState state;
    for (std::size_t i = 0; i < state.savedPositions.size(); ++i)
        state.savedPositions[i] = ReadLe16(bytes, 2 * i);
    state.flags = ReadLe16(bytes, 8);
    state.wordCount = ReadLe16(bytes, 10);
    state.progressOffset = ReadLe32(bytes, 16);
    state.recordsOffset = ReadLe32(bytes, 20);
    return state;
}

std::uint16_t PictureCount(const DrillState& state) { return state.flags & kDrillPictureCountMask; }

// Whether the file holds what the state block names.
bool FitsTheFile(const DrillState& state, std::uint64_t courseBytes) {
    const std::uint64_t n = state.wordCount;
    return kCourseHeaderSize + kDrillStateBytes + kCoursePictureBytes * PictureCount(state) <=
               courseBytes &&
           std::uint64_t{state.progressOffset} + 4 + 5 * n <= courseBytes &&
           (n == 0 || std::uint64_t{state.recordsOffset} + kDrillRecordHead <= courseBytes);
}

// Minutes from the start minute to the load, times 16 (the review words'
// unit); nullopt when the clock stands before the start minute.
std::optional<std::uint32_t> ElapsedSixteenths(const DrillCourse& drill) {
    if (drill.loadMinute < drill.startMinute) return std::nullopt;
    return std::min(drill.loadMinute - drill.startMinute, kLargestElapsed) << 4;
}

// The review word of a word that becomes due at E, or nullopt when it is not due.
std::optional<std::uint32_t> DueReviewWord(const DrillCourse& drill, std::uint32_t review,
                                           std::uint32_t elapsed) {
    const std::uint32_t stage = review & 15;
    if (review == 0 || review >= elapsed || stage >= 6) return std::nullopt;
    const std::uint32_t waited = elapsed - review;
    if (waited < drill.schedule[stage]) return std::nullopt;
    std::uint32_t base = review >> 4;
    // More than one stage missed: the base moves so that the next wait runs
    // from about now.
    if (stage + 1 <= 5 && waited >= drill.schedule[stage + 1])
        base = (elapsed >> 4) - (drill.schedule[stage] >> 4);
    return base << 4 | (stage + 1);
}

// The state bytes followed by the first count review words: one record, as
// they lie in the file behind the start minute.
std::vector<std::uint8_t> StatesWithReviews(const DrillCourse& drill,
                                            std::span<const std::uint32_t> reviews) {
    std::vector<std::uint8_t> record(drill.states.begin(), drill.states.end());
    record.resize(drill.states.size() + 4 * reviews.size());
    for (std::size_t i = 0; i < reviews.size(); ++i)
        StoreLe32(record, drill.states.size() + 4 * i, reviews[i]);
    return record;
}

// Every word new, the start minute now; the progress goes to the file before
// the flag that declares it.
bool ClearDrillProgress(DrillCourse& drill) {
    const std::size_t n = drill.state.wordCount;
    std::fill(drill.states.begin(), drill.states.end(), drill_word_state::kNew);
    drill.startMinute = drill.loadMinute;
    drill.learnCount = drill.state.wordCount;
    std::vector<std::uint8_t> progress(4 + 5 * n, 0);
    StoreLe32(progress, 0, drill.loadMinute);
    std::fill_n(progress.begin() + 4, n, drill_word_state::kNew);
    if (!WriteCourseRecord(*drill.courseFile, drill.state.progressOffset, progress)) return false;
    drill.state.flags |= kDrillInitialised;
    std::array<std::uint8_t, 2> flags{};
    StoreLe16(flags, 0, drill.state.flags);
    return WriteCourseRecord(*drill.courseFile, kFlagsAt, flags);
}

// Counts the lists and marks the words that have become due; returns the
// index of the last word marked, or -1.
int MarkDueWords(DrillCourse& drill, std::span<std::uint32_t> reviews) {
    using namespace drill_word_state;
    const std::optional<std::uint32_t> elapsed = ElapsedSixteenths(drill);
    int lastDue = -1;
    for (std::size_t i = 0; i < drill.states.size(); ++i) {
        const std::uint8_t state = drill.states[i];
        if (state & kNote) ++drill.notesCount;
        if (state & kNew) {
            ++drill.learnCount;
        } else if (state & kDue) {
            ++drill.reviewCount;
        } else if (const auto due = elapsed ? DueReviewWord(drill, reviews[i], *elapsed) : std::nullopt) {
            reviews[i] = *due;
            drill.states[i] = static_cast<std::uint8_t>((state & kNote) | kDue | 1);
            ++drill.reviewCount;
            lastDue = static_cast<int>(i);
        }
    }
    return lastDue;
}

}  // namespace

void SetReviewIntervals(DrillCourse& drill, std::span<const std::uint32_t, 6> minutes) {
    for (std::size_t i = 0; i < minutes.size(); ++i) drill.schedule[i] = minutes[i] << 4;
    drill.schedule[6] = kNeverDue;
}

bool OpenDrillCourse(DrillCourse& drill, CourseFile& courseFile) {
    const std::array<std::uint32_t, 7> schedule = drill.schedule;
    drill = DrillCourse{};
    drill.schedule = schedule;
    std::array<std::uint8_t, kDrillStateBytes> block{};
    if (!ReadCourseRecord(courseFile, kCourseHeaderSize, block)) return false;
    const DrillState state = ParseDrillState(block);
    if (!FitsTheFile(state, CourseBytes(courseFile))) return false;

    const std::uint32_t pictures = PictureCount(state);
    const std::uint32_t statesAt = kDrillWorkFields + kCoursePictureBytes * pictures;
    // The window of words starts in the next 4-byte slot behind the word states.
    const std::size_t windowAt = NextAlignedPosition(0, statesAt + state.wordCount);
    // Loading and saving hold the review words in the window's room.
    const std::span<std::byte> work = courseFile.WorkArea();
    if (windowAt + 4u * state.wordCount > work.size()) return false;

    std::vector<std::uint8_t> table(kCoursePictureBytes * pictures);
    if (!ReadCourseRecord(courseFile, kCourseHeaderSize + kDrillStateBytes, table)) return false;
    drill.pictures = ParseCoursePictures(table, pictures, CourseBytes(courseFile));
    auto* bytes = reinterpret_cast<std::uint8_t*>(work.data());
    drill.courseFile = &courseFile;
    drill.state = state;
    drill.states = {bytes + statesAt, state.wordCount};
    drill.windowBuffer = {bytes + windowAt, work.size() - windowAt};
    drill.window.fileOffset = state.recordsOffset;
    return true;
}

bool ReadDrillProgress(DrillCourse& drill, std::vector<std::uint32_t>& reviewWords) {
    if (!drill.courseFile) return false;
    const std::size_t n = drill.state.wordCount;
    std::vector<std::uint8_t> progress(4 + 5 * n);
    if (!ReadCourseRecord(*drill.courseFile, drill.state.progressOffset, progress)) return false;
    drill.startMinute = ReadLe32(progress, 0);
    std::copy_n(progress.begin() + 4, n, drill.states.begin());
    reviewWords.resize(n);
    for (std::size_t i = 0; i < n; ++i) reviewWords[i] = ReadLe32(progress, 4 + n + 4 * i);
    return true;
}

DrillLoadResult LoadDrillProgress(DrillCourse& drill, CourseFile& courseFile,
                                  DrillProgressLoad how, Clock& clock, PseudoRandom& random) {
    if (!OpenDrillCourse(drill, courseFile)) return DrillLoadResult::kRefused;
    SeedRandom(random, clock);
    drill.loadMinute = MinutesSince1601(clock);
    drill.startMinute = drill.loadMinute;
    if (how == DrillProgressLoad::kClear || !(drill.state.flags & kDrillInitialised))
        return ClearDrillProgress(drill) ? DrillLoadResult::kLoaded : DrillLoadResult::kNotSaved;

    std::vector<std::uint32_t> reviews;
    if (!ReadDrillProgress(drill, reviews)) {
        drill.courseFile = nullptr;
        return DrillLoadResult::kRefused;
    }
    const int lastDue = MarkDueWords(drill, reviews);
    if (lastDue < 0) return DrillLoadResult::kLoaded;
    const auto record = StatesWithReviews(drill, std::span(reviews).first(lastDue + 1u));
    return WriteCourseRecord(courseFile, drill.state.progressOffset + 4u, record)
               ? DrillLoadResult::kLoaded
               : DrillLoadResult::kNotSaved;
}

bool SaveDrillState(DrillCourse& drill) {
    if (!drill.courseFile || !IsCourseFileOpen(drill.courseFile)) return true;
    CourseFile& courseFile = *drill.courseFile;
    std::array<std::uint8_t, 8> positions{};
    for (std::size_t i = 0; i < drill.state.savedPositions.size(); ++i)
        StoreLe16(positions, 2 * i, drill.state.savedPositions[i]);
    bool saved = WriteCourseRecord(courseFile, kCourseHeaderSize, positions);

    // Words learned since loading get their base minute, written with the
    // state bytes that no longer call them new.
    const std::size_t n = drill.state.wordCount;
    const std::uint64_t statesAt = drill.state.progressOffset + 4u;
    std::vector<std::uint8_t> stored(4 * n);
    std::vector<std::uint32_t> reviews(n);
    std::size_t stamped = 0;
    const std::optional<std::uint32_t> elapsed = ElapsedSixteenths(drill);
    if (!ReadCourseRecord(courseFile, statesAt + n, stored)) {
        saved = false;
    } else if (elapsed) {
        const std::uint32_t learned = *elapsed ? *elapsed : 16;
        for (std::size_t i = 0; i < n; ++i) {
            reviews[i] = ReadLe32(stored, 4 * i);
            if (reviews[i] == 0 && !(drill.states[i] & drill_word_state::kNew)) {
                reviews[i] = learned;
                stamped = i + 1;
            }
        }
    }
    saved = WriteCourseRecord(courseFile, statesAt,
                              StatesWithReviews(drill, std::span(reviews).first(stamped))) &&
            saved;
    CloseCourseFile(courseFile);
    return saved;
}

std::uint16_t DrillListCount(const DrillCourse& drill, std::uint8_t list) {
    switch (list) {
    case drill_list::kLearn: return drill.learnCount;
    case drill_list::kNotes: return drill.notesCount;
    case drill_list::kReview: return drill.reviewCount;
    default: return drill.state.wordCount;
    }
}

std::array<std::uint16_t, 2> GetDrillListCounts(const DrillCourse& drill) {
    return {DrillListCount(drill, drill.currentList), drill.leftInPass};
}

}  // namespace vane
