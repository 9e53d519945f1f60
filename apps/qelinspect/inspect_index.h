// What a course index file (qelkj.dat) holds, read through the player's own
// reader: its count, the records taken, and the reader's verdict.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "library/course_index.h"
#include "library/course_library.h"

namespace vane {

struct IndexInspection {
    std::string path;
    CourseIndexVerdict verdict;
    // The records the reader took (on a refusal, those before the refused one).
    std::vector<CourseEntry> entries;
};

IndexInspection InspectCourseIndex(std::span<const std::uint8_t> bytes, std::string path);

// One JSON object: path, verdict ("valid", "empty", "truncated", "too_large",
// "bad_size", "bad_type", "bad_title", "bad_path", "bad_series"), records,
// deleted, failed_record (when refused) and entries, each with offset,
// course_type, course_id, title, path, series_id, series_index and
// series_prefix.
std::string FormatIndexJson(const IndexInspection& inspection);
std::string FormatIndexText(const IndexInspection& inspection);

}  // namespace vane
