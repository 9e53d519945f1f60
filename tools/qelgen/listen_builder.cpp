/*
 * Writes the body of a listening course in this order: a state block, an index area, one record
 * per sentence, then the raw picture data. Sentence-table entries and picture-table offsets refer
 * forward to record and picture marks placed later, so those marks and the calls that set them
 * must stay matched. BuildListenCourse forces course type 1 and passes WriteListenBody to
 * BuildCourseware as the body writer.
 */
#include "tools/qelgen/listen_builder.h"

namespace vane::qelgen {
namespace {

constexpr std::size_t kLongestText = 255;
constexpr std::size_t kMostChapters = 255;
constexpr std::uint16_t kLastStart = 0xFFFE;  // 0xFFFF would read as "no next sentence"

// Both checks and narrows; used for the sentence, its translation and each note line.
std::uint8_t TextLength(std::u16string_view text) {
    if (text.size() > kLongestText) Fail("a listening text holds at most 255 characters", "");
    return static_cast<std::uint8_t>(text.size());
}

std::string Numbered(std::string_view name, std::size_t n) {
    return std::string(name) + "_" + std::to_string(n);
}

void WriteState(ByteWriter& out, const ListenCoursePlan& course) {
    // These checks come before any write, so the narrowing casts of the counts below lose nothing.
    if (course.chapters.size() > kMostChapters) Fail("too many listening chapters", "");
    if (course.sentences.size() > 0xFFFF || course.pictures.size() > 0xFFFF)
        Fail("too many listening sentences or pictures", "");
    out.Mark("current_sentence");
    out.U16(course.currentSentence);
    out.Mark("sentence_count");
    out.U16(static_cast<std::uint16_t>(course.sentences.size()));
    out.Mark("flags");
    // Without timed words the flags byte is 0x00 and timedWordsInText1 is ignored. With them it is
    // 0x11 when they index text 1, else 0x10.
    out.U8(course.timedWords ? (course.timedWordsInText1 ? 0x11 : 0x10) : 0x00);
    out.Mark("chapter_count");
    out.U8(static_cast<std::uint8_t>(course.chapters.size()));
    out.Mark("index_size");
    // Spans from "index" to "records", the whole index area.
    out.Distance16("index", "records");
    // With this padding the fields total 2+2+1+1+2+6+2+7+1+4 = 28 bytes.
    out.Zeros(6);
    out.Mark("picture_count");
    out.U16(static_cast<std::uint16_t>(course.pictures.size()));
    out.Zeros(7);
    out.Mark("item_count");
    // The item count is always zero and no item table is written.
    out.U8(0);
    out.Zeros(4);
}

void WriteIndex(ByteWriter& out, const ListenCoursePlan& course) {
    out.Mark("index");
    out.Mark("sentence_table");
    // The i > 0 test exempts the first sentence, so it may start at 0.
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < course.sentences.size(); ++i) {
        const std::uint16_t start = course.sentences[i].startTenths;
        // Example: starts 0, 12, 12 fail at index 2; a start of 0xFFFF always fails.
        if (start > kLastStart || (i > 0 && start <= previous))
            Fail("sentence starts must increase and stay below 0xFFFF", std::to_string(i));
        previous = start;
        out.Mark(Numbered("entry", i));
        out.U16(start);
        // Each entry is 4 bytes: the start and the length of that sentence's record.
        out.Distance16(Numbered("record", i), Numbered("record_end", i));
    }
    out.Mark("picture_table");
    for (std::size_t p = 0; p < course.pictures.size(); ++p) {
        // Offset from the body base, then the picture's byte count.
        out.Offset32(Numbered("picture", p), OffsetFrom::Base);
        out.U32(static_cast<std::uint32_t>(course.pictures[p].size()));
    }
    out.Mark("chapter_table");
    for (const ListenChapterPlan& chapter : course.chapters) {
        // Length in UTF-16 units, then the first sentence; the titles follow the table,
        // concatenated.
        out.U16(static_cast<std::uint16_t>(chapter.title.size()));
        out.U16(chapter.firstSentence);
    }
    out.Mark("chapter_titles");
    for (const ListenChapterPlan& chapter : course.chapters) out.Utf16(chapter.title);
    out.Mark("records");
}

// Timed-word block: entry count, three unused bytes, 12 bytes per entry.
Bytes TimedWordBlock(const std::vector<TimedWordPlan>& words) {
    if (words.size() > 255) Fail("a sentence holds at most 255 timed words", "");
    ByteWriter block;
    block.U8(static_cast<std::uint8_t>(words.size()));
    block.Zeros(3);
    for (const TimedWordPlan& word : words) {
        block.U8(word.first);
        block.U8(word.length);
        // Stored order differs from the struct: first, length, width, duration, start.
        block.U16(word.width);
        block.U32(word.durationMs);
        block.U32(word.startMs);
    }
    return block.Finish().bytes;
}

void WriteRecord(ByteWriter& out, const ListenCoursePlan& course, std::size_t i) {
    const ListenSentencePlan& sentence = course.sentences[i];
    std::u16string notes;
    for (const std::u16string& line : sentence.notes) notes += line;
    // The byte count allows at most 255 lines, and the 16-bit field caps the joined notes at
    // 0xFFFF units.
    if (sentence.notes.size() > 255 || notes.size() > 0xFFFF) Fail("too many note lines", "");
    out.Mark(Numbered("record", i));
    out.U8(TextLength(sentence.text));
    out.U8(TextLength(sentence.translation));
    out.U8(static_cast<std::uint8_t>(sentence.notes.size()));
    // The record head is 10 bytes: three text lengths, three zero bytes, the picture, then the
    // joined notes' length.
    out.U8(0);
    out.U8(0);  // no items of either kind
    out.U8(0);
    out.U16(sentence.picture);
    out.U16(static_cast<std::uint16_t>(notes.size()));
    out.Utf16(sentence.text);
    out.Utf16(sentence.translation);
    out.Utf16(notes);
    // The line lengths follow the texts and let a reader split the joined notes.
    for (const std::u16string& line : sentence.notes) out.U8(TextLength(line));
    if (course.timedWords) {
        out.Mark(Numbered("timed", i));
        SubBlock(out, TimedWordBlock(sentence.timedWords), course.subBlockHead);
    }
    // Set after the optional sub-block, so the entry's record length includes it.
    out.Mark(Numbered("record_end", i));
}

}  // namespace

void WriteListenBody(ByteWriter& out, const ListenCoursePlan& course) {
    WriteState(out, course);
    WriteIndex(out, course);
    for (std::size_t i = 0; i < course.sentences.size(); ++i) WriteRecord(out, course, i);
    for (std::size_t p = 0; p < course.pictures.size(); ++p) {
        // Pictures follow every record; the picture table's offsets point at these marks.
        out.Mark(Numbered("picture", p));
        out.Raw(course.pictures[p]);
    }
}

Image BuildListenCourse(CoursewarePlan container, const ListenCoursePlan& course) {
    // container is a copy, so the caller's plan keeps its own course type.
    container.courseType = 1;
    return BuildCourseware(container, [&](ByteWriter& out) { WriteListenBody(out, course); });
}

}  // namespace vane::qelgen
