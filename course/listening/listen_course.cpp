/*
 * Reads a listening course: the state block at the body's start, then the index area copied into
 * the file's work area. The sentence, picture and chapter tables and the chapter titles are views
 * over that copy. Sentence records lie back to back after the index, and one at a time is read
 * into the rest of the work area. LoadSentence reaches a record's offset by adding record lengths
 * forward from the current sentence, or from the first one, before ReadRecord reads and splits it.
 * CloseListenCourse writes the current sentence number back only when it differs from the stored
 * one.
 */
#include "course/listening/listen_course.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/sub_block.h"
#include "course/utf16_text.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

constexpr std::size_t kSentenceEntryBytes = 4;
constexpr std::size_t kItemBytes = 2;
constexpr std::size_t kChapterEntryBytes = 4;
constexpr std::size_t kRecordHeadBytes = 10;
constexpr std::size_t kTimedBlockHeadBytes = 4;
constexpr std::size_t kTimedWordBytes = 12;
constexpr std::uint32_t kTenthMs = 100;

// Only bytes 0 to 7, 14 and 15, and 23 of the state block are read.
ListenState ParseListenState(std::span<const std::uint8_t, kListenStateBytes> bytes) {
    ListenState state;
    state.currentSentence = ReadLe16(bytes, 0);
    state.sentenceCount = ReadLe16(bytes, 2);
    state.flags = bytes[4];
    state.chapterCount = bytes[5];
    state.indexSize = ReadLe16(bytes, 6);
    state.pictureCount = ReadLe16(bytes, 14);
    state.itemCount = bytes[23];
    return state;
}

// Views the file's work area as bytes, without copying.
std::span<std::uint8_t> WorkBytes(CourseFile& courseFile) {
    const std::span<std::byte> area = courseFile.WorkArea();
    return {reinterpret_cast<std::uint8_t*>(area.data()), area.size()};
}

// A sentence table entry holds the start time in 100 ms units, then the record length in bytes.
std::uint16_t TableStart(const ListenCourse& course, std::size_t sentence) {
    return ReadLe16(course.sentenceTable, kSentenceEntryBytes * sentence);
}

std::uint16_t RecordLength(const ListenCourse& course, std::size_t sentence) {
    return ReadLe16(course.sentenceTable, kSentenceEntryBytes * sentence + 2);
}

// Lays the tables over the index area copy and checks that the area holds
// them: the sentence, picture, item and chapter tables, then the titles.
bool PlaceTables(ListenCourse& course, std::span<const std::uint8_t> index) {
    const ListenState& s = course.state;
    const std::size_t sentences = kSentenceEntryBytes * s.sentenceCount;
    const std::size_t pictures = kCoursePictureBytes * s.pictureCount;
    const std::size_t items = kItemBytes * s.itemCount;
    const std::size_t chapters = kChapterEntryBytes * s.chapterCount;
    // The four tables must fit before the titles. The item table is sized here but not kept.
    const std::size_t tables = sentences + pictures + items + chapters;
    if (tables > index.size()) return false;
    course.sentenceTable = index.subspan(0, sentences);
    course.pictureTable = index.subspan(sentences, pictures);
    course.chapterTable = index.subspan(sentences + pictures + items, chapters);
    std::size_t titleChars = 0;
    // Each chapter entry begins with its title length in UTF-16 units, and the titles follow the
    // tables back to back.
    for (std::size_t c = 0; c < s.chapterCount; ++c)
        titleChars += ReadLe16(course.chapterTable, kChapterEntryBytes * c);
    // For example, titles of 6 and 4 units need 20 bytes after the tables.
    if (2 * titleChars > index.size() - tables) return false;
    course.chapterTitles = Utf16View(index.subspan(tables, 2 * titleChars));
    return true;
}

// The timed words of a sub-block's payload that lie inside the timed text;
// entries beyond the payload are not there.
std::vector<TimedWord> ParseTimedWords(std::span<const std::uint8_t> payload,
                                       std::u16string_view timedText) {
    std::vector<TimedWord> words;
    // A payload too short for its 4-byte head yields no words.
    if (payload.size() < kTimedBlockHeadBytes) return words;
    // The count byte is capped by what fits: 40 payload bytes hold (40-4)/12 = 3 entries, so a
    // count of 5 reads only 3.
    const std::size_t fit = (payload.size() - kTimedBlockHeadBytes) / kTimedWordBytes;
    const std::size_t count = std::min<std::size_t>(payload[0], fit);
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> entry =
            payload.subspan(kTimedBlockHeadBytes + kTimedWordBytes * i, kTimedWordBytes);
        TimedWord word;
        word.first = entry[0];
        word.length = entry[1];
        word.width = ReadLe16(entry, 2);
        word.durationMs = ReadLe32(entry, 4);
        word.startMs = ReadLe32(entry, 8);
        // A word that reaches past the timed text is dropped, not shortened.
        if (std::size_t{word.first} + word.length <= timedText.size()) words.push_back(word);
    }
    return words;
}

// Takes a record apart; false when its counts reach past its end.
bool ParseRecord(const ListenCourse& course, std::span<const std::uint8_t> record,
                 ListenSentence& sentence) {
    if (record.size() < kRecordHeadBytes) return false;
    const std::size_t text1 = record[0];
    const std::size_t text2 = record[1];
    const std::size_t lines = record[2];
    // The item count is the sum of bytes 4 and 5.
    const std::size_t items = std::size_t{record[4]} + record[5];
    const std::size_t text3 = ReadLe16(record, 8);
    const std::size_t texts = 2 * (text1 + text2 + text3);
    // All counted parts must fit. Texts of 10, 8 and 0 units, 2 items and 3 note lines need
    // 10+36+4+3 = 53 bytes.
    if (kRecordHeadBytes + texts + kItemBytes * items + lines > record.size()) return false;
    std::span<const std::uint8_t> rest = record.subspan(kRecordHeadBytes);
    sentence.text = Utf16View(rest.first(2 * text1));
    sentence.translation = Utf16View(rest.subspan(2 * text1, 2 * text2));
    sentence.notes = Utf16View(rest.subspan(2 * (text1 + text2), 2 * text3));
    rest = rest.subspan(texts);
    sentence.items = rest.first(kItemBytes * items);
    sentence.noteLines = rest.subspan(kItemBytes * items, lines);
    sentence.picture = ReadLe16(record, 6);
    if (course.state.flags & listen_flags::kTimedWords) {
        // The sub-block search starts right after the note lines.
        const auto payload = FindSubBlock(rest.subspan(kItemBytes * items + lines));
        if (payload) {
            // Only flags exactly equal to kTimedWordsInText1 select text 1. Any other value with
            // the timed-word bit uses the translation, as TimedText does.
            const bool inText1 = course.state.flags == listen_flags::kTimedWordsInText1;
            sentence.timedWords =
                ParseTimedWords(*payload, inText1 ? sentence.text : sentence.translation);
        }
    }
    return true;
}

// The sentence's index and times from the sentence table, nothing else.
ListenSentence SentenceAt(const ListenCourse& course, std::uint16_t index) {
    ListenSentence sentence;
    sentence.index = index;
    sentence.startTenths = TableStart(course, index);
    // The last sentence's next start reads as 0xFFFF.
    sentence.nextStartTenths =
        index + 1u < course.state.sentenceCount ? TableStart(course, index + 1u) : 0xFFFF;
    return sentence;
}

// Reads and takes apart the record at the course's record offset. A record
// that does not fit the buffer, cannot be read whole or does not hold its
// counts gives an empty sentence.
void ReadRecord(ListenCourse& course, std::uint16_t index) {
    ListenSentence sentence = SentenceAt(course, index);
    const std::size_t length = RecordLength(course, index);
    File* file = course.courseFile->file.get();
    // A record longer than the buffer is not read at all.
    const bool read = length <= course.recordBuffer.size() &&
                      SeekCourseBody(*course.courseFile, course.recordOffset) &&
                      ReadBytes(file, course.recordBuffer.data(), length) == length;
    if (!read || !ParseRecord(course, course.recordBuffer.first(length), sentence)) {
        // A failed parse may have filled some fields. Rebuilding from the table keeps only the
        // index and times, marked damaged.
        sentence = SentenceAt(course, index);
        sentence.damaged = true;
    }
    course.sentence = std::move(sentence);
}

}  // namespace

bool LoadListenCourse(CourseFile& courseFile, ListenCourse& course) {
    // Resets first, so a refused load leaves an empty course with no file.
    course = ListenCourse{};
    std::array<std::uint8_t, kListenStateBytes> stateBytes{};
    if (!SeekCourseBody(courseFile, 0) ||
        ReadBytes(courseFile.file.get(), stateBytes.data(), stateBytes.size()) != stateBytes.size())
        return false;
    const ListenState state = ParseListenState(stateBytes);
    const std::span<std::uint8_t> area = WorkBytes(courseFile);
    // The work area holds the view bytes first, then the index copy.
    if (kListenViewBytes + state.indexSize > area.size()) return false;
    const std::span<std::uint8_t> index = area.subspan(kListenViewBytes, state.indexSize);
    // No seek comes between the two reads, so the index is read from where the state block read
    // stopped.
    if (ReadBytes(courseFile.file.get(), index.data(), index.size()) != index.size()) return false;
    course.state = state;
    if (!PlaceTables(course, index)) {
        course = ListenCourse{};
        return false;
    }
    course.courseFile = &courseFile;
    // Records hold UTF-16 text at even offsets: the buffer starts aligned.
    const std::size_t recordAt = (kListenViewBytes + state.indexSize + 3) / 4 * 4;
    // Clamped so that an area with no room after the index gives an empty buffer. Then no
    // non-empty record fits, and each reads as damaged.
    course.recordBuffer = area.subspan(std::min(recordAt, area.size()));
    // Record offsets are body-relative: the first record follows the state block and the index.
    course.firstRecordOffset = kListenStateBytes + state.indexSize;
    // A stored sentence past the course's sentences starts at sentence 0.
    course.savedSentence = state.currentSentence < state.sentenceCount ? state.currentSentence : 0;
    LoadSentence(course, course.savedSentence);
    return true;
}

bool CloseListenCourse(ListenCourse& course) {
    CourseFile* courseFile = course.courseFile;
    if (!IsCourseFileOpen(courseFile)) return true;
    bool saved = true;
    const std::uint16_t current = course.sentence.index;
    // Nothing is written when no sentence is loaded or it equals the stored one.
    if (current != kNoSentence && current != course.savedSentence) {
        std::array<std::uint8_t, 2> bytes{};
        StoreLe16(bytes, 0, current);
        // The write counts only once the seek, the write and Sync all succeed. A failure sets
        // writeFailed, and the file is closed either way.
        saved = SeekCourseBody(*courseFile, 0) &&
                WriteBytes(courseFile->file.get(), bytes.data(), bytes.size()) == bytes.size() &&
                courseFile->file->Sync();
        if (saved) course.savedSentence = current;
    }
    if (!saved) course.writeFailed = true;
    CloseCourseFile(*courseFile);
    return saved;
}

bool GetSentenceTimes(const ListenCourse& course, std::uint32_t sentence, AudioRange& range) {
    if (sentence >= course.state.sentenceCount || !course.courseFile) return false;
    // Times are in 100 ms units: a start of 125 is 12500 ms. The last sentence runs to
    // kToAudioEnd.
    range.startMs = TableStart(course, sentence) * kTenthMs;
    range.endMs = sentence + 1 < course.state.sentenceCount
                      ? TableStart(course, sentence + 1) * kTenthMs
                      : kToAudioEnd;
    return true;
}

bool LoadSentence(ListenCourse& course, std::uint32_t sentence) {
    if (sentence >= course.state.sentenceCount || !course.courseFile) return false;
    std::uint16_t current = course.sentence.index;
    if (sentence == current) return true;
    // Record offsets can only be found walking forward, so going back, or starting with no
    // sentence, restarts at the first record.
    if (current == kNoSentence || sentence < current) {
        current = 0;
        course.recordOffset = course.firstRecordOffset;
    }
    // Adds each skipped record's length: going from 2 to 5 adds the lengths of records 2, 3 and 4.
    for (; current < sentence; ++current) course.recordOffset += RecordLength(course, current);
    ReadRecord(course, current);
    return true;
}

bool StepSentence(ListenCourse& course, int how) {
    const std::uint16_t current = course.sentence.index;
    if (current == kNoSentence) return false;
    const std::uint32_t last = course.state.sentenceCount - 1u;
    switch (how) {
    // Each step refuses when it would not move, so kFirst on sentence 0 returns false.
    case sentence_step::kNext: return current < last && LoadSentence(course, current + 1u);
    case sentence_step::kPrevious: return current > 0 && LoadSentence(course, current - 1u);
    case sentence_step::kFirst: return current > 0 && LoadSentence(course, 0);
    case sentence_step::kLast: return current < last && LoadSentence(course, last);
    default: return false;
    }
}

bool HasTimedWords(const ListenCourse& course) {
    return (course.state.flags & listen_flags::kTimedWords) != 0;
}

std::u16string_view TimedText(const ListenCourse& course) {
    return course.state.flags == listen_flags::kTimedWordsInText1 ? course.sentence.text
                                                                  : course.sentence.translation;
}

void MeasureTimedWords(ListenCourse& course, TextPainter& painter) {
    const std::u16string_view text = TimedText(course);
    for (TimedWord& word : course.sentence.timedWords) {
        std::uint8_t hint = 0;
        // The substring stays inside the text because ParseTimedWords kept only words inside it.
        // Painter widths replace the stored ones, clamped to 16 bits.
        const int width = TextWidth(text.substr(word.first, word.length), painter, &hint);
        word.width = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    }
}

std::u16string_view ListenChapterTitle(const ListenCourse& course, std::size_t chapter) {
    if (chapter >= course.state.chapterCount) return {};
    std::size_t at = 0;
    // Titles lie back to back, so a title starts at the sum of the earlier lengths.
    for (std::size_t c = 0; c < chapter; ++c) at += ReadLe16(course.chapterTable, kChapterEntryBytes * c);
    return course.chapterTitles.substr(at, ReadLe16(course.chapterTable, kChapterEntryBytes * chapter));
}

std::uint16_t ListenChapterStart(const ListenCourse& course, std::size_t chapter) {
    if (chapter >= course.state.chapterCount || course.state.sentenceCount == 0) return 0;
    const std::uint16_t first = ReadLe16(course.chapterTable, kChapterEntryBytes * chapter + 2);
    // A chapter's first sentence is capped at the last sentence.
    return std::min<std::uint16_t>(first, course.state.sentenceCount - 1);
}

std::optional<CoursePicture> ListenPicture(const ListenCourse& course, std::size_t picture) {
    if (picture >= course.state.pictureCount) return std::nullopt;
    // A picture entry is two 32-bit values, at bytes 0 and 4 of the entry.
    return CoursePicture{ReadLe32(course.pictureTable, kCoursePictureBytes * picture),
                         ReadLe32(course.pictureTable, kCoursePictureBytes * picture + 4)};
}

}  // namespace vane
