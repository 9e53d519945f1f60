#include "apps/qelinspect/exam_printer.h"

#include <cstdio>

#include "apps/qelinspect/text_output.h"
#include "course/exam_course.h"

namespace vane {
namespace {

constexpr unsigned kPassageUnitMs = 100;

std::string Line(const std::string& label, const std::string& value, int indent = 2) {
    char head[48];
    std::snprintf(head, sizeof head, "%*s%-*s", indent, "", 18 - indent, label.c_str());
    return head + value + "\n";
}

// A for 1 to D for 4 in a choice question, true and false otherwise.
std::string AnswerName(const QuestionEntry& question, std::uint8_t answer) {
    if (question.IsChoice() && answer >= 1 && answer <= 4) return std::string(1, static_cast<char>('A' + answer - 1));
    if (!question.IsChoice() && (answer == 1 || answer == 2)) return answer == 1 ? "true" : "false";
    return std::to_string(answer);
}

const char* Judged(std::uint8_t state) {
    switch (state) {
    case answer_state::kRight: return "right";
    case answer_state::kWrong: return "wrong";
    default: return "unanswered";
    }
}

std::string JsonTexts(const std::vector<std::u16string_view>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + JsonString(texts[i]);
    return out + "]";
}

struct Output {
    std::string text;
    std::string json;
};

void AddQuestion(Output& out, const ExamCourse& exam, std::uint16_t q) {
    const QuestionInfo info = *GetQuestionInfo(exam, q);
    const QuestionEntry& question = *info.entry;
    const std::string right = AnswerName(question, question.RightAnswer());
    const std::string answer = info.answer ? AnswerName(question, info.answer) : "";
    out.text += Line("question " + std::to_string(q + 1),
                     std::string(question.IsChoice() ? "choice" : "true or false") + ", blank in text " +
                         (question.BlankInText2() ? "2" : "1") + " at " +
                         std::to_string(question.blankOffset) + ", right " + right + ", " +
                         std::to_string(info.points) + " points",
                     4);
    out.text += Line("answer", (info.answer ? answer + ", " : "") + Judged(info.state), 6);
    for (const std::u16string_view explanation : question.explanations)
        out.text += Line("explanation", PrintableText(explanation), 6);
    out.json += std::string(q ? "," : "") + "{\"number\":" + std::to_string(q + 1) +
                ",\"kind\":\"" + (question.IsChoice() ? "choice" : "true_false") +
                "\",\"blank_text\":" + (question.BlankInText2() ? "2" : "1") +
                ",\"blank_offset\":" + std::to_string(question.blankOffset) + ",\"right\":\"" +
                right + "\",\"points\":" + std::to_string(info.points) + ",\"answer\":" +
                (info.answer ? "\"" + answer + "\"" : "null") + ",\"judged\":\"" +
                Judged(info.state) + "\",\"explanations\":" + JsonTexts(question.explanations) + "}";
}

void AddPaper(Output& out, ExamCourse& exam, std::uint16_t paper) {
    const std::u16string_view title = PaperTitle(exam, paper);
    out.text += Line("paper " + std::to_string(paper), PrintableText(title));
    out.json += std::string(paper ? "," : "") + "{\"index\":" + std::to_string(paper) +
                ",\"title\":" + JsonString(title);
    if (!ReadExamPaper(exam, paper)) {
        out.text += Line("refused", "its counts, sizes or explanations do not fit", 4);
        out.json += ",\"error\":\"its counts, sizes or explanations do not fit\"}";
        return;
    }
    const std::u16string_view text2 =
        std::u16string_view(exam.textTable).substr(0, exam.paper.explanationIndex);
    out.text += Line("first line", std::to_string(exam.paper.firstLine), 4);
    out.text += Line("questions", std::to_string(exam.questions.size()), 4);
    out.text += Line("text 1", PrintableText(exam.text1), 4);
    out.text += Line("text 2", PrintableText(text2), 4);
    out.json += ",\"first_line\":" + std::to_string(exam.paper.firstLine) +
                ",\"question_count\":" + std::to_string(exam.questions.size()) +
                ",\"text1\":" + JsonString(exam.text1) + ",\"text2\":" + JsonString(text2) +
                ",\"explanation_groups\":[";
    for (std::size_t g = 0; g < exam.explanationGroups.size(); ++g) {
        for (const std::u16string_view text : exam.explanationGroups[g])
            out.text += Line("group " + std::to_string(g + 1), PrintableText(text), 4);
        out.json += (g ? "," : "") + JsonTexts(exam.explanationGroups[g]);
    }
    out.json += "],\"questions\":[";
    for (std::uint16_t q = 0; q < exam.questions.size(); ++q) AddQuestion(out, exam, q);
    const ExamScore score = ScoreExamPaper(exam);
    out.text += Line("score", std::to_string(score.questions) + " questions of " +
                                  std::to_string(score.totalPoints) + " points; " +
                                  std::to_string(score.answered) + " answered, " +
                                  std::to_string(score.right) + " right, " +
                                  std::to_string(score.scoredPoints) + " points",
                     4);
    out.json += "],\"score\":{\"questions\":" + std::to_string(score.questions) +
                ",\"total_points\":" + std::to_string(score.totalPoints) +
                ",\"answered\":" + std::to_string(score.answered) +
                ",\"right\":" + std::to_string(score.right) +
                ",\"points\":" + std::to_string(score.scoredPoints) + "}}";
}

}  // namespace

CourseContent InspectExam(CourseFile& courseFile) {
    CourseContent content;
    ExamCourse exam;
    if (!LoadExamIndex(exam, courseFile)) {
        content.error = "the index does not fit its size, the file or the work area";
        return content;
    }
    const ExamState& state = exam.state;
    Output out;
    out.text += Line("papers", std::to_string(state.paperCount));
    out.text += Line("current paper", std::to_string(state.currentPaper));
    out.text += Line("pictures", std::to_string(exam.pictures.size()));
    out.json = ",\"exam\":{\"paper_count\":" + std::to_string(state.paperCount) +
               ",\"current_paper\":" + std::to_string(state.currentPaper) + ",\"pictures\":[";
    for (std::size_t i = 0; i < exam.pictures.size(); ++i) {
        const CoursePicture& picture = exam.pictures[i];
        out.text += Line("picture " + std::to_string(i),
                         "offset " + std::to_string(picture.offset) + ", " +
                             std::to_string(picture.size) + " bytes, " +
                             std::to_string(exam.pictureHeights[i]) + " pixels high");
        out.json += std::string(i ? "," : "") + "{\"offset\":" + std::to_string(picture.offset) +
                    ",\"size\":" + std::to_string(picture.size) +
                    ",\"height\":" + std::to_string(exam.pictureHeights[i]) + "}";
    }
    std::string passages;
    out.json += "],\"passage_table_ms\":[";
    for (std::size_t i = 0; i < exam.passages.size(); ++i) {
        const std::string ms = std::to_string(exam.passages[i] * kPassageUnitMs);
        passages += (i ? " " : "") + ms;
        out.json += (i ? "," : "") + ms;
    }
    out.text += Line("passage table", passages.empty() ? "empty" : passages + " ms");
    out.json += "],\"papers\":[";
    bool refused = false;
    for (std::uint16_t paper = 0; paper < state.paperCount; ++paper) {
        AddPaper(out, exam, paper);
        refused = refused || !exam.paperLoaded;
    }
    if (refused) content.error = "a paper does not fit";
    content.text = out.text;
    content.json = out.json + "]}";
    return content;
}

}  // namespace vane
