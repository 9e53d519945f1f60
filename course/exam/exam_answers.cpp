// The learner's answers: storing and judging them, the passage a question
// belongs to, the score, and writing answers and the current paper back.
#include <algorithm>
#include <array>
#include <vector>

#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/course_header.h"
#include "course/course_record.h"
#include "course/exam/exam_course.h"
#include "ui/text_layout.h"

namespace vane {
namespace {

// Passage values are in units of 100 ms.
constexpr std::uint32_t kPassageUnitMs = 100;

// The marker at the question's line, else the one before the first marker
// below it; none when every marker lies above the question.
std::int16_t PassageOfLine(const ExamCourse& exam, std::uint32_t line) {
    for (std::size_t i = 0; i < exam.markers.size(); ++i) {
        const PassageMarker& marker = exam.markers[i];
        if (marker.line < line) continue;
        if (marker.line == line) return marker.passage;
        return i > 0 ? exam.markers[i - 1].passage : kNoPassage;
    }
    return kNoPassage;
}

// A choice answer is 1 to 4 (A to D), a true-or-false one 1 or 2; any other
// stored byte counts as no answer.
std::uint8_t StoredAnswer(const ExamCourse& exam, std::size_t question) {
    const std::uint8_t answer = exam.answers[question];
    const std::uint8_t highest = exam.questions[question].IsChoice() ? 4 : 2;
    return answer <= highest ? answer : 0;
}

}  // namespace

bool SetAnswer(ExamCourse& exam, std::uint16_t question, std::uint8_t answer) {
    if (answer == 0 || question >= exam.answers.size()) return false;
    exam.answers[question] = answer;
    return true;
}

std::optional<QuestionInfo> GetQuestionInfo(const ExamCourse& exam, std::uint16_t question) {
    if (question >= exam.questions.size()) return std::nullopt;
    const QuestionEntry& entry = exam.questions[question];
    QuestionInfo info;
    info.entry = &entry;
    info.answer = StoredAnswer(exam, question);
    info.points = exam.points[question];
    if (info.answer != 0)
        info.state = info.answer == entry.RightAnswer() ? answer_state::kRight : answer_state::kWrong;
    const std::int16_t passage = PassageOfLine(exam, entry.line);
    if (passage >= 0 && static_cast<std::size_t>(passage) + 1 < exam.passages.size()) {
        info.hasPassage = true;
        info.passageStartMs = exam.passages[static_cast<std::size_t>(passage)] * kPassageUnitMs;
        info.passageEndMs = exam.passages[static_cast<std::size_t>(passage) + 1] * kPassageUnitMs;
    }
    return info;
}

ExamScore ScoreExamPaper(const ExamCourse& exam) {
    ExamScore score;
    for (std::size_t q = 0; q < exam.questions.size(); ++q) {
        ++score.questions;
        score.totalPoints += exam.points[q];
        const std::uint8_t answer = StoredAnswer(exam, q);
        if (answer == 0) continue;
        ++score.answered;
        if (answer != exam.questions[q].RightAnswer()) continue;
        ++score.right;
        score.scoredPoints += exam.points[q];
    }
    return score;
}

// The paper's header with the new first line, and its answers: one record,
// as they lie at the paper's start.
bool SaveExamAnswers(ExamCourse& exam, const TextLayout& layout) {
    if (!exam.paperLoaded) return true;
    exam.paperLoaded = false;
    if (!exam.courseFile) return false;
    std::vector<std::uint8_t> record(exam.headerBytes.begin(), exam.headerBytes.end());
    const auto firstLine =
        static_cast<std::uint16_t>(std::min<std::uint32_t>(layout.firstVisibleLine, 0xFFFF));
    StoreLe16(record, 0, firstLine);
    record.insert(record.end(), exam.answers.begin(), exam.answers.end());
    return WriteCourseRecord(*exam.courseFile, exam.paperOffset, record);
}

bool CloseExam(ExamCourse& exam) {
    if (!exam.courseFile || !IsCourseFileOpen(exam.courseFile)) return true;
    std::array<std::uint8_t, 2> bytes{};
    StoreLe16(bytes, 0, exam.state.currentPaper);
    const bool saved = WriteCourseRecord(*exam.courseFile, kCourseHeaderSize, bytes);
    CloseCourseFile(*exam.courseFile);
    return saved;
}

}  // namespace vane
