// Listening courseware (course type 1): a 28-byte state block, an index area
// (sentence table, picture table, item table, chapter table and chapter
// titles), then one record per sentence with its three texts, the lengths of
// its note lines and, when the course has timed words, a tagged sub-block of
// timed-word entries. Written from the format tables alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/container.h"

namespace vane::qelgen {

// A word highlighted while its sentence plays: its first character and
// length in the text the course's flags name, its duration and its start in
// the companion audio.
struct TimedWordPlan {
    std::uint8_t first = 0;
    std::uint8_t length = 0;
    std::uint32_t durationMs = 0;
    std::uint32_t startMs = 0;
    std::uint16_t width = 0;  // the player measures it again
};

struct ListenSentencePlan {
    // Start in the companion audio in units of 100 ms; below 0xFFFF and
    // increasing from sentence to sentence.
    std::uint16_t startTenths = 0;
    std::u16string text;         // at most 255 characters
    std::u16string translation;  // at most 255
    std::vector<std::u16string> notes;  // the note lines, each at most 255, 255 lines at most
    std::uint16_t picture = 0xFFFF;     // index into the pictures; any larger value: none
    std::vector<TimedWordPlan> timedWords;  // written when the course has timed words
};

struct ListenChapterPlan {
    std::u16string title;
    std::uint16_t firstSentence = 0;
};

struct ListenCoursePlan {
    std::uint16_t currentSentence = 0;
    bool timedWords = false;         // every record carries a timed-word sub-block
    bool timedWordsInText1 = false;  // they index the sentence, else the translation
    std::uint8_t subBlockHead = 4;   // head length of the timed-word sub-blocks
    std::vector<ListenSentencePlan> sentences;
    std::vector<ListenChapterPlan> chapters;  // at most 255
    std::vector<Bytes> pictures;  // stored behind the records
};

// Writes the body. Marks: "current_sentence", "sentence_count", "flags",
// "chapter_count", "index_size", "picture_count", "item_count", "index",
// "sentence_table", "entry_N" (sentence N's table entry), "picture_table",
// "chapter_table", "chapter_titles", "records", "record_N", "timed_N" (the
// sub-block of record N), "record_end_N" and "picture_N".
void WriteListenBody(ByteWriter& out, const ListenCoursePlan& course);

// The whole courseware, of course type 1 whatever the container says.
Image BuildListenCourse(CoursewarePlan container, const ListenCoursePlan& course);

}  // namespace vane::qelgen
