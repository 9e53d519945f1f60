// Exam courseware: papers of two-language text with numbered questions whose
// answer blanks lie in the text, pictures between lines and passages whose
// audio lies in the companion file; the learner's answers and the first line
// shown are kept in each paper, the current paper in the state block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "course/course_picture.h"

namespace vane {

struct CourseFile;
struct TextLayout;
struct TextPainter;

constexpr std::size_t kExamStateBytes = 20;
constexpr std::size_t kPaperHeaderBytes = 20;
constexpr std::uint32_t kNoQuestionLine = 0xFFFFFFFF;
constexpr std::int16_t kNoPassage = -1;

// The state block at body offset 0.
struct ExamState {
    std::uint16_t currentPaper = 0;
    std::uint16_t paperCount = 0;
    std::uint16_t pictureCount = 0;
    std::uint16_t passageUnits = 0;  // 16-bit values of the passage table
    std::uint16_t indexSize = 0;     // bytes of the index area behind the state block
    std::uint16_t titleBytes = 0;
    std::uint32_t firstPaperOffset = 0;  // base-relative
};

struct PaperHeader {
    std::uint16_t firstLine = 0;  // the first line shown when the paper was last left
    std::uint16_t questionCount = 0;
    std::uint16_t textUnits = 0;         // of the text table
    std::uint16_t explanationIndex = 0;  // where the explanation texts begin in the table
    std::uint16_t directoryBytes = 0;
    std::uint16_t text1Chars = 0;
    std::uint16_t dataBytes = 0;
    std::uint16_t markerCount = 0;  // passage markers the layout stream makes
    std::uint16_t placementCount = 0;  // picture placements the layout stream makes
};

// Byte 0 of a question record.
namespace question_bits {
constexpr std::uint8_t kBlankInText2 = 0x01;
constexpr std::uint8_t kChoice = 0x02;  // A to D; otherwise true (1) or false (2)
}  // namespace question_bits

struct QuestionEntry {
    std::uint8_t record = 0;  // byte 0: question_bits and the right answer in bits 2 to 7
    std::uint8_t group = 0;   // explanation group, 1 based; 0 none
    std::uint16_t blankOffset = 0;  // character offset of the answer blank in its text
    std::vector<std::u16string_view> explanations;  // into the paper's text table
    // Where the layout put the blank: its line and its column in the line.
    std::uint32_t line = kNoQuestionLine;
    std::uint8_t column = 0;
    const char16_t* lineText = nullptr;

    bool BlankInText2() const { return (record & question_bits::kBlankInText2) != 0; }
    bool IsChoice() const { return (record & question_bits::kChoice) != 0; }
    std::uint8_t RightAnswer() const { return record >> 2; }
};

struct PassageMarker {
    std::int16_t passage = kNoPassage;  // index into the passage table
    std::uint32_t line = 0;
};

struct PicturePlacement {
    std::uint16_t picture = 0;
    std::uint32_t line = 0;
    std::uint8_t lineCount = 0;  // blank lines kept for the picture, at most 255
};

struct ExamCourse {
    ExamCourse() = default;
    // The questions and the layout point into the paper's texts: an exam
    // stays where it was made.
    ExamCourse(const ExamCourse&) = delete;
    ExamCourse& operator=(const ExamCourse&) = delete;

    CourseFile* courseFile = nullptr;
    ExamState state;
    std::vector<CoursePicture> pictures;
    std::vector<std::uint16_t> passages;
    std::vector<std::uint16_t> paperSizes;
    std::u16string titles;  // back to back
    std::vector<std::uint8_t> titleLengths;
    std::vector<std::uint8_t> pictureHeights;

    // The current paper.
    bool paperLoaded = false;
    std::uint32_t paperOffset = 0;  // base-relative
    std::array<std::uint8_t, kPaperHeaderBytes> headerBytes{};
    PaperHeader paper;
    std::vector<std::uint8_t> answers;  // 0 none, 1 to 4 for A to D, 1 true, 2 false
    std::vector<QuestionEntry> questions;
    std::u16string textTable;  // text 2, then the explanation texts
    std::u16string text1;
    std::vector<std::uint8_t> points;
    // The explanation texts group by group, into the text table.
    std::vector<std::vector<std::u16string_view>> explanationGroups;
    std::vector<std::uint8_t> stream;  // the layout op codes
    std::vector<PassageMarker> markers;
    std::vector<PicturePlacement> placements;
};

// What GetQuestionInfo tells of a question.
namespace answer_state {
constexpr std::uint8_t kUnanswered = 0;
constexpr std::uint8_t kRight = 1;
constexpr std::uint8_t kWrong = 2;
}  // namespace answer_state

struct QuestionInfo {
    std::uint8_t state = answer_state::kUnanswered;
    std::uint8_t points = 0;
    std::uint8_t answer = 0;
    bool hasPassage = false;
    std::uint32_t passageStartMs = 0;  // the passage's audio in the companion file
    std::uint32_t passageEndMs = 0;
    const QuestionEntry* entry = nullptr;
};

// The counts of the results: questions and their points, answered
// questions, right answers and their points.
struct ExamScore {
    unsigned questions = 0;
    unsigned totalPoints = 0;
    unsigned answered = 0;
    unsigned right = 0;
    unsigned scoredPoints = 0;
};

// Reads the state block and the index area of the open courseware, checking
// the counts against the index size, the file and the work area; a current
// paper beyond the papers becomes the first one. No paper is loaded. False
// when the exam is refused.
bool LoadExamIndex(ExamCourse& exam, CourseFile& courseFile);
// The title of a paper; empty for a paper that does not exist.
std::u16string_view PaperTitle(const ExamCourse& exam, std::uint16_t paper);
// Makes a paper current; false, with no paper loaded, for a paper that does
// not exist or whose counts, sizes and directory do not fit.
bool ReadExamPaper(ExamCourse& exam, std::uint16_t paper);
// Lays the current paper out into layout (whose geometry, widths and line
// table the caller set up) by its op codes, records its markers and picture
// placements, finds every blank's line, and shows the paper's first line.
// False when the line table could not grow: what was laid out stays.
bool LayoutExamPaper(ExamCourse& exam, TextLayout& layout, int rowHeight, TextPainter& painter);
// Writes the first line shown and the answers of the current paper back and
// leaves no paper loaded. True when written, or when no paper was loaded.
bool SaveExamAnswers(ExamCourse& exam, const TextLayout& layout);
// Stores an answer; false for answer 0 or a question that does not exist.
bool SetAnswer(ExamCourse& exam, std::uint16_t question, std::uint8_t answer);
// An answer byte a question cannot have (above 4 for a choice, above 2 for
// true or false) reads as no answer, here and in the score.
std::optional<QuestionInfo> GetQuestionInfo(const ExamCourse& exam, std::uint16_t question);
ExamScore ScoreExamPaper(const ExamCourse& exam);
// Writes the current paper number and closes the file. True when written,
// or when no file was open.
bool CloseExam(ExamCourse& exam);

}  // namespace vane
