// The course index qelkj.dat as the player keeps it in its data folder: a
// 16-bit record count, then each record as a 16-bit size S and S bytes:
// type, 1, title length T, series prefix length, 16-bit series id and
// series index, 32-bit record offset, 32-bit course id, 4 unused bytes, the
// UTF-16 title and a terminator, then a course reference: kind 1, path
// length P, 2 unused bytes, the UTF-16 path and a terminator; zeros up to
// S = ((T + P + 26) x 2) rounded down to a multiple of 4.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct IndexRecordPlan {
    std::uint8_t courseType = 2;  // 0 marks a deleted courseware
    std::u16string title = u"Course";
    std::u16string path = u"\\My Documents\\Verbanta\\course.qel";
    std::uint32_t courseId = 1;
    std::uint8_t seriesPrefix = 0;
    std::uint16_t seriesId = 0;
    std::uint16_t seriesIndex = 0;

    // Hostile options: fields that disagree with the texts.
    std::optional<std::uint16_t> size;        // the size field; the record is cut or padded to it
    std::optional<std::uint8_t> titleLength;  // the stored T (the title is written whole)
    std::optional<std::uint8_t> pathLength;   // the stored P (the path is written whole)
    std::uint8_t refKind = 1;
    bool titleTerminator = true;  // false: a non-zero character in its place
    bool pathTerminator = true;
};

struct IndexPlan {
    std::vector<IndexRecordPlan> records;
    std::optional<std::uint16_t> count;  // the count field; by default the number of records
};

// The whole file. Marks: "count", and for record k "record<k>" (its size
// field) and "record<k>.body" (its first byte).
Image BuildCourseIndex(const IndexPlan& plan);

// The size a record of title length T and path length P takes.
std::uint16_t IndexRecordSize(std::size_t titleLength, std::size_t pathLength);

}  // namespace vane::qelgen
