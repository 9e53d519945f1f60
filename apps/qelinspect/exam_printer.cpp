/*
 * Turns an exam course into facts: LoadExamIndex reads the index, giving the paper count, current
 * paper, pictures and passages, and then each paper is read in turn. PaperFacts reads the exam's
 * text table, first text, questions and explanation groups right after ReadExamPaper for that
 * paper, so the papers are handled strictly one at a time on the same ExamCourse. Stored answers
 * and their judgments come from GetQuestionInfo, and the totals from ScoreExamPaper. Any refused
 * paper yields nullopt for the whole exam.
 */
#include "apps/qelinspect/exam_printer.h"

#include <string>
#include <vector>

#include "course/exam/exam_course.h"

namespace vane {
namespace {

// Passage starts are stored in units of this many milliseconds, so a stored 37 is printed as
// start_ms 3700.
constexpr unsigned kPassageUnitMs = 100;

// A for 1 to D for 4 in a choice question, true and false otherwise.
std::u16string AnswerName(const QuestionEntry& question, std::uint8_t answer) {
    // Choice answers 1 to 4 become letters by offset from 'A': answer 3 gives "C".
    if (question.IsChoice() && answer >= 1 && answer <= 4) return std::u16string(1, u'A' + answer - 1);
    if (!question.IsChoice() && (answer == 1 || answer == 2)) return answer == 1 ? u"true" : u"false";
    // A value outside the named range is printed as its decimal number, e.g. a choice answer 7
    // prints "7".
    const std::string digits = std::to_string(answer);
    return std::u16string(digits.begin(), digits.end());
}

// Only the right and wrong states are named; every other state value reads as unanswered.
const char16_t* Judged(std::uint8_t state) {
    switch (state) {
    case answer_state::kRight: return u"right";
    case answer_state::kWrong: return u"wrong";
    default: return u"unanswered";
    }
}

Facts QuestionFacts(const ExamCourse& exam, std::uint16_t q) {
    const QuestionInfo info = *GetQuestionInfo(exam, q);
    const QuestionEntry& question = *info.entry;
    Facts facts;
    // Questions are numbered from one in the output: q 0 becomes number 1.
    facts.Add("number", std::uint64_t{q} + 1);
    facts.Add("kind", std::u16string_view(question.IsChoice() ? u"choice" : u"true_false"));
    // The blank lies in the second text when BlankInText2 holds, giving 2; otherwise 1.
    facts.Add("blank_text", std::uint64_t{question.BlankInText2() ? 2u : 1u});
    facts.Add("blank_offset", std::uint64_t{question.blankOffset});
    facts.Add("right", AnswerName(question, question.RightAnswer()));
    facts.Add("points", std::uint64_t{info.points});
    facts.Add("answered", info.answer != 0);
    // An answer of zero means none is stored, so "answer" appears only for a nonzero value.
    if (info.answer) facts.Add("answer", AnswerName(question, info.answer));
    facts.Add("judged", std::u16string_view(Judged(info.state)));
    facts.Add("explanations", TextList(question.explanations));
    return facts;
}

Facts ScoreFacts(const ExamScore& score) {
    Facts facts;
    facts.Add("questions", std::uint64_t{score.questions});
    facts.Add("total_points", std::uint64_t{score.totalPoints});
    facts.Add("answered", std::uint64_t{score.answered});
    facts.Add("right", std::uint64_t{score.right});
    facts.Add("points", std::uint64_t{score.scoredPoints});
    return facts;
}

std::optional<Facts> PaperFacts(ExamCourse& exam, std::uint16_t paper) {
    Facts facts;
    facts.Add("index", std::uint64_t{paper});
    // The index and title are added before the paper is read, from PaperTitle alone.
    facts.Add("title", PaperTitle(exam, paper));
    if (!ReadExamPaper(exam, paper)) return std::nullopt;
    // text2 is the part of the text table before explanationIndex; substr stops at the table's end
    // when that index lies beyond it.
    const std::u16string_view text2 = std::u16string_view(exam.textTable).substr(0, exam.paper.explanationIndex);
    facts.Add("first_line", std::uint64_t{exam.paper.firstLine});
    facts.Add("question_count", std::uint64_t{exam.questions.size()});
    facts.Add("text1", std::u16string_view(exam.text1));
    facts.Add("text2", text2);
    std::vector<Facts> groups;
    for (const auto& group : exam.explanationGroups) {
        Facts entry;
        entry.Add("texts", TextList(group));
        groups.push_back(std::move(entry));
    }
    facts.Add("explanation_groups", std::move(groups));
    std::vector<Facts> questions;
    for (std::uint16_t q = 0; q < exam.questions.size(); ++q) questions.push_back(QuestionFacts(exam, q));
    facts.Add("questions", std::move(questions));
    // The score is wrapped in a one-entry list because nested facts can only be held as lists.
    std::vector<Facts> score;
    score.push_back(ScoreFacts(ScoreExamPaper(exam)));
    facts.Add("score", std::move(score));
    return facts;
}

}  // namespace

std::optional<Facts> ExamFacts(CourseFile& courseFile) {
    ExamCourse exam;
    if (!LoadExamIndex(exam, courseFile)) return std::nullopt;
    const ExamState& state = exam.state;
    Facts facts;
    facts.Add("paper_count", std::uint64_t{state.paperCount});
    facts.Add("current_paper", std::uint64_t{state.currentPaper});
    std::vector<Facts> pictures;
    // pictures and pictureHeights are read by the same index, so picture i takes height i.
    for (std::size_t i = 0; i < exam.pictures.size(); ++i) {
        Facts picture;
        picture.Add("offset", std::uint64_t{exam.pictures[i].offset});
        picture.Add("size", std::uint64_t{exam.pictures[i].size});
        picture.Add("height", std::uint64_t{exam.pictureHeights[i]});
        pictures.push_back(std::move(picture));
    }
    facts.Add("pictures", std::move(pictures));
    std::vector<Facts> passages;
    for (const auto passage : exam.passages) {
        Facts entry;
        entry.Add("start_ms", std::uint64_t{passage} * kPassageUnitMs);
        passages.push_back(std::move(entry));
    }
    facts.Add("passages", std::move(passages));
    std::vector<Facts> papers;
    // Papers are read in index order; the first refused one discards the facts of those already
    // read.
    for (std::uint16_t paper = 0; paper < state.paperCount; ++paper) {
        std::optional<Facts> entry = PaperFacts(exam, paper);
        if (!entry) return std::nullopt;
        papers.push_back(std::move(*entry));
    }
    facts.Add("papers", std::move(papers));
    return facts;
}

}  // namespace vane
