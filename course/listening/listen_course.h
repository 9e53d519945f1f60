// Listening courseware: a sequence of sentences, each with its time in the
// companion audio, its text, translation, notes, an optional picture and
// optionally timed words; sentences are grouped into chapters. The state
// block and the index area are read at load, one sentence record at a time
// as the learner moves, and the current sentence is written back at close.
//
// The index area and the current record live in the courseware's work area,
// behind the 28-byte state and the view's fields as the handheld laid them
// out, so the courseware's work size bounds what fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "course/audio_range.h"
#include "course/course_picture.h"

namespace vane {

struct CourseFile;
struct TextPainter;

constexpr std::uint16_t kNoSentence = 0xFFFF;
constexpr std::uint16_t kNoPicture = 0xFFFF;
constexpr std::size_t kListenStateBytes = 28;
// The state block and the view's fields in front of the index area.
constexpr std::size_t kListenViewBytes = kListenStateBytes + 56;

namespace listen_flags {
constexpr std::uint8_t kTimedWords = 0x10;
constexpr std::uint8_t kTimedWordsInText1 = 0x11;  // the whole flags byte
}  // namespace listen_flags

struct ListenState {
    std::uint16_t currentSentence = 0;
    std::uint16_t sentenceCount = 0;
    std::uint8_t flags = 0;
    std::uint8_t chapterCount = 0;
    std::uint16_t indexSize = 0;
    std::uint16_t pictureCount = 0;
    std::uint8_t itemCount = 0;
};

// A word highlighted while its sentence plays.
struct TimedWord {
    std::uint8_t first = 0;   // first character in the timed text
    std::uint8_t length = 0;  // characters
    std::uint16_t width = 0;  // pixels, filled by MeasureTimedWords
    std::uint32_t durationMs = 0;
    std::uint32_t startMs = 0;  // a position in the companion audio
};

// The current sentence. Its texts point into the course's record buffer and
// change with the next sentence loaded.
struct ListenSentence {
    std::uint16_t index = kNoSentence;
    std::uint16_t startTenths = 0;            // 100 ms units
    std::uint16_t nextStartTenths = 0xFFFF;   // 0xFFFF for the last sentence
    std::u16string_view text;                 // text 1, the sentence
    std::u16string_view translation;          // text 2
    std::u16string_view notes;                // text 3, its lines back to back
    std::span<const std::uint8_t> noteLines;  // characters of each note line
    std::span<const std::uint8_t> items;      // (a + b) 2-byte items, not interpreted
    std::uint16_t picture = kNoPicture;  // a value not below the picture count: none
    // Timed words that lie inside the timed text; entries that do not are left out.
    std::vector<TimedWord> timedWords;
    // The record did not hold what its counts say, or could not be read:
    // the sentence shows empty, its times still hold.
    bool damaged = false;
};

struct ListenCourse {
    CourseFile* courseFile = nullptr;
    ListenState state;
    // The current sentence as the file holds it (0 when the stored one was
    // out of range): closing writes only a change.
    std::uint16_t savedSentence = 0;
    // The picture the listening screen has loaded; the screen keeps it.
    std::uint16_t loadedPicture = kNoPicture;
    std::span<const std::uint8_t> sentenceTable;  // 4 bytes a sentence
    std::span<const std::uint8_t> pictureTable;   // 8 bytes a picture
    std::span<const std::uint8_t> chapterTable;   // 4 bytes a chapter
    std::u16string_view chapterTitles;            // every title back to back
    std::span<std::uint8_t> recordBuffer;
    std::uint64_t firstRecordOffset = 0;  // body offsets
    std::uint64_t recordOffset = 0;       // of the current sentence's record
    ListenSentence sentence;
    // A write back that failed or fell short; the screen reports it once.
    bool writeFailed = false;
};

// Reads the state block and the index area of the open courseware and loads
// the stored current sentence (sentence 0 when it is out of range; none in a
// course without sentences). False, with nothing loaded, when they cannot be
// read, the index area is smaller than the tables it must hold or does not
// fit the work area.
bool LoadListenCourse(CourseFile& courseFile, ListenCourse& course);

// Writes the current sentence back when it changed, synced, and closes the
// file. False when that write failed or fell short (writeFailed is set).
bool CloseListenCourse(ListenCourse& course);

// The sentence's range in the companion audio: its start, and the next
// sentence's start or kToAudioEnd for the last. False for no such sentence.
bool GetSentenceTimes(const ListenCourse& course, std::uint32_t sentence, AudioRange& range);

// Makes a sentence current: moving back starts again from the first record,
// moving on walks from the current one. False for no such sentence, leaving
// the current one as it was.
bool LoadSentence(ListenCourse& course, std::uint32_t sentence);

namespace sentence_step {
constexpr int kNext = 1;
constexpr int kPrevious = -1;
constexpr int kFirst = -2;
constexpr int kLast = 2;
}  // namespace sentence_step

// Moves by a sentence_step; false when it would not move.
bool StepSentence(ListenCourse& course, int how);

bool HasTimedWords(const ListenCourse& course);
// The text the timed words index: the sentence when the flags byte is
// exactly 0x11, else the translation.
std::u16string_view TimedText(const ListenCourse& course);
// Fills the width of each timed word of the current sentence with the
// painter's measure in its current font.
void MeasureTimedWords(ListenCourse& course, TextPainter& painter);

// A chapter's title, and its first sentence (a first sentence beyond the
// course is taken as its last sentence). Empty and 0 for no such chapter.
std::u16string_view ListenChapterTitle(const ListenCourse& course, std::size_t chapter);
std::uint16_t ListenChapterStart(const ListenCourse& course, std::size_t chapter);

// Where a picture's bytes lie; nullopt for no such picture.
std::optional<CoursePicture> ListenPicture(const ListenCourse& course, std::size_t picture);

}  // namespace vane
