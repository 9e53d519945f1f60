// Exam courseware made by the courseware writer, opened from memory, and
// laid out with a font of known metrics.
#pragma once

#include <memory>
#include <string>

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
