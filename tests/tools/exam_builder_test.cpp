// The exam builder against the format tables, byte by byte, so that the
// exam's round trips stand on a writer known to be right.
#include <gtest/gtest.h>

#include "tools/qelgen/container.h"
#include "tools/qelgen/exam_builder.h"

namespace vane::qelgen {
namespace {

TEST(QelgenExam, ABodyMatchesTheTablesByteForByte) {
    ExamPlan plan;
    plan.pictures = {{{0x07}, 30}};
    plan.passages = {5, 9};
    ExamPaperPlan paper;
    paper.title = u"T";
    paper.text1 = u"ab";
    paper.text2 = u"中";
    paper.explanationGroups = {{u"x"}};
    ExamQuestionPlan question;
    question.blankInText2 = true;
    question.right = 3;
    question.group = 1;
    question.answer = 2;
    question.points = 5;
    paper.questions = {question};
    paper.stream.Text1({2}).Passage(0).Text2({1}).Picture(0).End();
    plan.papers = {paper};
    CoursewarePlan course;
    course.courseType = 6;
    course.encoding = 2;  // text 1 in 8 bits
    const Image image = BuildCourseware(course, [&](ByteWriter& out) { WriteExamBody(out, plan); });

    const Bytes body(image.bytes.begin() + 292, image.bytes.end());
    const Bytes expected = {
        // state block: current paper, B, P, S, index size 18, T 2, paper 0 at
        // 330, reserved
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x12, 0x00, 0x02, 0x00,
        0x4A, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // index: picture at 376 of 1 byte, passages, paper size 46, title,
        // title length, picture height
        0x78, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x09, 0x00,
        0x2E, 0x00, 'T', 0x00, 0x01, 0x1E,
        // paper header: first line, Q, text units, explanation index, G,
        // reserved, C1, D, markers, placements
        0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x17, 0x00, 0x01, 0x00, 0x01, 0x00,
        // answer
        0x02,
        // question record: text 2, choice, right 3; group 1; offset 0
        0x0F, 0x01, 0x00, 0x00,
        // text table, points, directory
        0x2D, 0x4E, 'x', 0x00, 0x05, 0x01, 0x01, 0x01,
        // stream
        0x01, 0x01, 0x02, 0x05, 0x00, 0x02, 0x01, 0x01, 0x03, 0x00, 0x00,
        // text 1 in 8 bits, then the picture
        'a', 'b', 0x07,
    };
    EXPECT_EQ(body, expected);
}

TEST(QelgenExam, PicturesAndPassagesAbove255UseTheirHighOps) {
    ExamStream stream;
    stream.Picture(255).Picture(265).Passage(256).NoPassage();
    EXPECT_EQ(stream.Ops(), (Bytes{3, 255, 4, 10, 6, 1, 7}));
    EXPECT_EQ(stream.Placements(), 2);
    EXPECT_EQ(stream.Markers(), 2);
}

}  // namespace
}  // namespace vane::qelgen
