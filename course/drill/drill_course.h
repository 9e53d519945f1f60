// Word-drill courseware: the words with their texts, phonetic bytes, notes and
// pictures, and the learner's progress kept in the same file (a state byte and
// a review word per word). The drill works inside the CourseFile's work area:
// the state bytes and a window of word records read from the file live there,
// placed as the handheld placed them, so that what fits is the same on every
// build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "course/course_picture.h"

namespace vane {

class Clock;
struct CourseFile;
struct PseudoRandom;

// The study lists; a word is in a list when the list's bit is set in its
// state byte.
namespace drill_list {
constexpr std::uint8_t kAllWords = 0;  // the quick-memorise view only
constexpr std::uint8_t kLearn = 0x10;
constexpr std::uint8_t kNotes = 0x20;
constexpr std::uint8_t kReview = 0x40;
constexpr std::uint8_t kNone = 255;
}  // namespace drill_list

// The bits of a word's state byte.
namespace drill_word_state {
constexpr std::uint8_t kCounter = 0x07;         // how far the word has come in its list
constexpr std::uint8_t kFinishedInPass = 0x08;  // finished in this pass through the notes
constexpr std::uint8_t kNew = 0x10;             // in the learn list
constexpr std::uint8_t kNote = 0x20;            // in the notes list
constexpr std::uint8_t kDue = 0x40;             // in the review list
}  // namespace drill_word_state

// What the learner did with a word (RecordDrillAnswer).
namespace drill_answer {
constexpr int kDidNotKnow = 0;
constexpr int kStartAgain = 1;
constexpr int kRight = 2;
constexpr int kFinished = 3;
constexpr int kSeen = 10;
}  // namespace drill_answer

// The waits of the review schedule, in minutes after a word's base minute,
// for stages 0 to 5; a word at stage 6 is never due again.
constexpr std::array<std::uint32_t, 6> kDrillReviewMinutes = {20, 480, 1440, 2880, 8640, 43200};

constexpr std::size_t kDrillStateBytes = 28;
constexpr std::uint16_t kDrillInitialised = 0x8000;
constexpr std::uint16_t kDrillPictureCountMask = 0x7FFF;
constexpr std::uint16_t kEmptyDrillWindow = 0xFFFF;
// The smallest word record: the length field and the counts.
constexpr std::size_t kDrillRecordHead = 12;

// The state block at body offset 0.
struct DrillState {
    // The quick-memorise positions of the all-words, learn, review and notes
    // lists: the word index of the first row shown.
    std::array<std::uint16_t, 4> savedPositions{};
    std::uint16_t flags = 0;  // kDrillInitialised, and the picture count
    std::uint16_t wordCount = 0;
    std::uint32_t progressOffset = 0;  // base-relative
    std::uint32_t recordsOffset = 0;   // base-relative
};

// The word records held in the window buffer: words first to last, read
// from the file in one piece, with two more starting points for finding a
// record inside it.
struct DrillWindow {
    std::uint64_t fileOffset = 0;  // base-relative offset of the first word's record
    std::uint16_t first = kEmptyDrillWindow;
    std::uint16_t last = 0;
    std::uint16_t third = 0;
    std::uint16_t twoThirds = 0;
    std::uint32_t thirdAt = 0;      // offsets of their records in the buffer
    std::uint32_t twoThirdsAt = 0;
};

struct DrillCourse {
    CourseFile* courseFile = nullptr;
    DrillState state;
    // Waits in minutes shifted left by 4, per stage; the last entry never comes.
    std::array<std::uint32_t, 7> schedule{};
    std::uint16_t learnCount = 0;
    std::uint16_t notesCount = 0;
    std::uint16_t reviewCount = 0;
    std::uint16_t leftInPass = 0;  // candidates of the current list not yet finished in this pass
    DrillWindow window;
    std::uint32_t loadMinute = 0;   // minutes since 1601
    std::uint32_t startMinute = 0;  // when the progress was last cleared
    std::uint8_t finishMask = 0;    // what a finished word keeps of its state
    std::uint8_t currentList = drill_list::kNone;
    std::uint8_t streak = 0;  // words taken in order since the last one taken from the gap
    std::uint16_t front = 0;  // the first candidate of the current list
    std::uint16_t gapPick = 0;
    bool takeCursorWord = false;
    std::uint16_t cursor = 0;  // the in-order position
    std::vector<CoursePicture> pictures;
    std::span<std::uint8_t> states;        // one byte per word, in the work area
    std::span<std::uint8_t> windowBuffer;  // the rest of the work area
};

// A word loaded for the screen; its texts are its own.
struct DrillWord {
    bool loaded = false;  // false: no word (the list is done)
    std::uint16_t index = 0;
    std::uint8_t state = 0;
    std::uint16_t picture = 0;  // the word has a picture when this is below the picture count
    std::u16string headword;
    std::u16string explanation;
    std::u16string example1;
    std::u16string translation1;
    std::u16string example2;  // empty: only one example
    std::u16string translation2;
    std::u16string notes;  // may hold line feeds
    std::vector<std::uint8_t> phonetic;  // codes of the phonetic font
    // The quiz's wrong choices (explanations at counter 3, headwords above);
    // fewer than three when the drill has too few other words.
    std::uint8_t choiceCount = 0;
    std::array<std::u16string, 3> choices;

    std::uint8_t Counter() const { return state & drill_word_state::kCounter; }
};

// How LoadDrillProgress treats the stored progress.
enum class DrillProgressLoad { kLoad, kClear };

enum class DrillLoadResult {
    kLoaded,
    kNotSaved,  // loaded, but a write that belongs to loading failed: the file lacks it
    kRefused,   // damaged, or too large for the work area: nothing was written
};

// The waits of stages 0 to 5 (kDrillReviewMinutes); stage 6 never comes.
void SetReviewIntervals(DrillCourse& drill, std::span<const std::uint32_t, 6> minutes);

// Reads the state block and the picture table of the open courseware and
// places the state bytes and the window in its work area, after checking
// the word and picture counts and the offsets against the file and the work
// area. Reads only; false when the drill is refused.
bool OpenDrillCourse(DrillCourse& drill, CourseFile& courseFile);
// Reads the start minute, the state bytes and the review words of an opened
// drill without changing anything. False on damage or a short read.
bool ReadDrillProgress(DrillCourse& drill, std::vector<std::uint32_t>& reviewWords);

// Opens the drill and loads its progress (clearing it when asked or when it
// was never initialised), marks the words that are due and counts the lists;
// seeds the generator from the clock. Due marks go to the file at once,
// together with the review words they belong to.
DrillLoadResult LoadDrillProgress(DrillCourse& drill, CourseFile& courseFile,
                                  DrillProgressLoad how, Clock& clock, PseudoRandom& random);
// Writes the list positions and the state bytes back, stamps the words
// learned since loading with their base minute, and closes the file. True
// when everything was written (or no file was open).
bool SaveDrillState(DrillCourse& drill);

// The number of words in the learn, notes or review list; the word count
// for any other code.
std::uint16_t DrillListCount(const DrillCourse& drill, std::uint8_t list);

// The count of the current list and the candidates left in this pass.
std::array<std::uint16_t, 2> GetDrillListCounts(const DrillCourse& drill);

// Makes a list current at its first candidate. False for a code other than
// learn, notes and review, for a list without candidates, or when the first
// word cannot be loaded.
bool SelectDrillList(DrillCourse& drill, std::uint8_t list);
// Brings a word into the window and fills word from it; false when it cannot
// be (a damaged record, or too little room).
bool LoadDrillWord(DrillCourse& drill, DrillWord& word, std::uint16_t index);
// The next word of the current list, with its quiz choices at counter 3 and
// above. False when the list has no further candidate (in the review list
// the review count becomes 0) or the word cannot be loaded.
bool AdvanceDrillWord(DrillCourse& drill, DrillWord& word, PseudoRandom& random);
// Applies an answer (drill_answer) to a word's state.
void RecordDrillAnswer(DrillCourse& drill, std::uint16_t index, int answer);
// True when the word went into, or out of, the notes list.
bool AddDrillNote(DrillCourse& drill, std::uint16_t index);
bool RemoveDrillNote(DrillCourse& drill, std::uint16_t index);

}  // namespace vane
