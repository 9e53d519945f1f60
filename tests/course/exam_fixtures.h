// Exam courseware made by the courseware writer, opened from memory, and
// laid out with a font of known metrics.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "course/exam/exam_course.h"
#include "tests/course/stored_course.h"
#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/exam_builder.h"
#include "tools/qelgen/media.h"

namespace vane::testing {

inline qelgen::Image BuildExam(const qelgen::ExamPlan& exam,
                               qelgen::Layout layout = qelgen::Layout::Plain,
                               std::optional<std::uint32_t> workSize = std::nullopt,
                               std::uint8_t encoding = 3) {
    qelgen::CoursewarePlan plan;
    plan.courseType = 6;
    plan.title = u"Exam";
    plan.layout = layout;
    plan.workSize = workSize;
    plan.encoding = encoding;
    if (layout == qelgen::Layout::Embedded) plan.prefix = qelgen::SilentMp3(2);
    return qelgen::BuildCourseware(plan, [&](qelgen::ByteWriter& out) { qelgen::WriteExamBody(out, exam); });
}

// A paper of text 1 laid out in runs of five characters, each on a line of
// its own ("L0( )", "L1( )", ...): a blank "( )" centred at 5 x line + 3.
inline qelgen::ExamPaperPlan FiveCharacterLines(std::u16string title, std::size_t lines) {
    qelgen::ExamPaperPlan paper;
    paper.title = std::move(title);
    for (std::size_t i = 0; i < lines; ++i) {
        const char digit = static_cast<char>('0' + i % 10);
        paper.text1 += std::u16string{u'L', static_cast<char16_t>(digit), u'(', u' ', u')'};
        paper.stream.Text1({5});
    }
    paper.stream.End();
    return paper;
}

// Question lines of growing length, each a run of its own with a blank
// near its end: somewhere along them a line fills up at the blank. They
// fill several pages in every profile.
inline qelgen::ExamPlan GrowingQuestionLines() {
    constexpr std::u16string_view kWords =
        u"Tom and his little brother walked along the wide river every single morning before the "
        u"school bell rang out";
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"Growing";
    for (std::size_t length = 8; length <= kWords.size(); ++length) {
        const std::u16string line = std::u16string(kWords.substr(0, length)) + u" ( ) now.";
        qelgen::ExamQuestionPlan question;
        question.right = 1;
        question.points = 1;
        question.blankOffset = static_cast<std::uint16_t>(paper.text1.size() + line.find(u"( )") + 1);
        paper.questions.push_back(question);
        paper.text1 += line;
        paper.stream.Text1({static_cast<std::uint8_t>(line.size())});
    }
    paper.stream.End();
    plan.papers.push_back(paper);
    return plan;
}

// An exam courseware in memory, its work object and a layout to lay its
// papers out with.
struct StoredExam {
    explicit StoredExam(const qelgen::Image& image, bool embedded = false)
        : image(image), store(std::make_shared<StoredCourse>(image.bytes)), embedded(embedded) {
        Reopen();
    }

    void Reopen() { courseFile = OpenStoredCourse(store, embedded); }

    bool LoadAndLayOut(std::uint16_t paper, int rowHeight = 16) {
        return courseFile && LoadExamIndex(exam, *courseFile) && ReadExamPaper(exam, paper) &&
               LayoutExamPaper(exam, metric.layout, rowHeight, metric.painter);
    }

    std::u16string Line(std::uint32_t line) const { return metric.Line(line); }

    qelgen::Image image;
    std::shared_ptr<StoredCourse> store;
    bool embedded;
    std::unique_ptr<CourseFile> courseFile;
    ExamCourse exam;
    MetricLayout metric{240};
};

}  // namespace vane::testing
