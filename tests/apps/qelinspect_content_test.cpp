// qelinspect's content of word drills and exams: every text the writer put
// in, the learner's state, and the judged answers, read without writing;
// damaged content refused.
#include <gtest/gtest.h>

#include <string>

#include "apps/qelinspect/inspect.h"
#include "tests/course/drill_fixtures.h"
#include "tests/course/exam_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

// The inspection of a courseware held in memory, which logs any write.
struct Inspected {
    // The store is shared between the temporary StoredCourseFile and this result, so the log of
    // writes is still readable after the file is gone.
    std::shared_ptr<testing::StoredCourse> store;
    Inspection inspection;
};

// The file wrapper is destroyed on return; only the shared store, with its write log, outlives it.
Inspected InspectStored(const qelgen::Image& image) {
    Inspected inspected{std::make_shared<testing::StoredCourse>(image.bytes), {}};
    testing::StoredCourseFile file(inspected.store);
    inspected.inspection = InspectCourseware(file, "course.qel");
    return inspected;
}

// On failure, prints both the missing part and the whole output, so a mismatch inside long JSON
// can be found.
void ExpectHas(const std::string& out, const std::string& part) {
    EXPECT_NE(out.find(part), std::string::npos) << part << "\nin\n" << out;
}

TEST(QelinspectDrill, GivesEveryWordWithItsStateWithoutWriting) {
    // Word 1 gets a quoted headword, a two-line note, Chinese text, a picture, state 0x61, and
    // review 100 << 4 | 2. The expected output splits that review value back into base minute 100
    // and stage 2.
    qelgen::DrillPlan plan = testing::NumberedDrill(2, false);
    plan.startMinute = 5000;
    plan.positions = {0, 1, 0, 0};
    plan.words[1].headword = u"say \"hi\"";
    plan.words[1].notes = u"one\ntwo";
    plan.words[1].example2 = u"Hi!";
    plan.words[1].translation2 = u"嗨！";
    plan.words[1].state = 0x61;
    plan.words[1].review = 100 << 4 | 2;
    plan.words[1].picture = 0;
    plan.pictures = {{1, 2, 3}};
    const auto [store, inspection] = InspectStored(testing::BuildDrill(plan));

    EXPECT_TRUE(InspectionSucceeded(inspection));
    // Inspection must only read; an uninitialised drill would otherwise be a candidate for being
    // set up on open.
    EXPECT_TRUE(store->writes.empty());  // an uninitialised drill stays as it is
    const std::string json = FormatJson(inspection);
    ExpectHas(json, "\"content\":{\"word_count\":2,\"picture_count\":1,\"initialised\":false,"
                    "\"start_minute\":5000,\"list_positions\":[{\"position\":0},{\"position\":1},"
                    "{\"position\":0},{\"position\":0}],\"pictures\":[{\"offset\":");
    ExpectHas(json, "{\"index\":1,\"headword\":\"say \\\"hi\\\"\",\"phonetic\":\"w@:d\","
                    "\"explanation\":\"\\u89e3\\u91ca1\"");
    ExpectHas(json, "\"example2\":\"Hi!\",\"translation2\":\"\\u55e8\\uff01\",\"notes\":\"one\\u000atwo\","
                    "\"has_picture\":true,\"picture\":0,\"state\":97,\"in_learn\":false,\"in_notes\":true,"
                    "\"in_review\":true,\"finished_in_pass\":false,\"counter\":1,\"learned\":true,"
                    "\"review_base_minute\":100,\"review_stage\":2}");
    // Word 0 keeps the fixture defaults: no notes, no picture and state 16.
    ExpectHas(json, "\"notes\":\"\",\"has_picture\":false,\"state\":16");
    const std::string text = FormatText(inspection);
    ExpectHas(text, "  content.word_count  2\n");
    ExpectHas(text, "  content.words[1].headword  say \"hi\"\n  content.words[1].phonetic  w@:d\n");
    ExpectHas(text, "  content.words[1].notes  one\\ntwo\n");
    ExpectHas(text, "  content.words[1].review_base_minute  100\n  content.words[1].review_stage  2\n");
}

TEST(QelinspectDrill, ADamagedRecordRefusesTheContent) {
    qelgen::Image image = testing::BuildDrill(testing::NumberedDrill(3));
    // Zeroing the field named record_2 damages one word record, and that is enough for the whole
    // content to be refused.
    qelgen::SetU16(image, "record_2", 0);
    const Inspection inspection = InspectStored(image).inspection;
    EXPECT_FALSE(InspectionSucceeded(inspection));
    ExpectHas(FormatJson(inspection), "\"content\":null,\"content_error\":\"damaged course data\"}");
}

TEST(QelinspectExam, GivesPapersTextsAndJudgedAnswers) {
    qelgen::ExamPlan plan;
    plan.currentPaper = 0;
    // Passage values 12 and 34 come out as start_ms 1200 and 3400.
    plan.passages = {12, 34};
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"Paper \"A\"", 2);
    paper.text2 = u"中文";
    paper.explanationGroups = {{u"为什么"}};
    // A choice question answered with its right choice 3, printed as "C". Group 1 selects the
    // paper's only explanation group, whose text then appears under the question.
    qelgen::ExamQuestionPlan right;
    right.right = 3;
    right.answer = 3;
    right.points = 4;
    right.group = 1;
    // A true/false question whose right value 2 prints as "false" and answer 1 as "true", so it is
    // judged wrong. The third question, left at defaults, stays unanswered.
    qelgen::ExamQuestionPlan wrong;
    wrong.choice = false;
    wrong.right = 2;
    wrong.answer = 1;
    wrong.blankOffset = 8;
    paper.questions = {right, wrong, qelgen::ExamQuestionPlan{}};
    plan.papers = {paper};
    const auto [store, inspection] = InspectStored(testing::BuildExam(plan));

    EXPECT_TRUE(InspectionSucceeded(inspection));
    EXPECT_TRUE(store->writes.empty());
    const std::string json = FormatJson(inspection);
    ExpectHas(json, "\"content\":{\"paper_count\":1,\"current_paper\":0,\"pictures\":[],"
                    "\"passages\":[{\"start_ms\":1200},{\"start_ms\":3400}],\"papers\":[{\"index\":0,"
                    "\"title\":\"Paper \\\"A\\\"\",\"first_line\":0,\"question_count\":3,"
                    "\"text1\":\"L0( )L1( )\",\"text2\":\"\\u4e2d\\u6587\","
                    "\"explanation_groups\":[{\"texts\":[{\"text\":\"\\u4e3a\\u4ec0\\u4e48\"}]}]");
    ExpectHas(json, "{\"number\":1,\"kind\":\"choice\",\"blank_text\":1,\"blank_offset\":0,"
                    "\"right\":\"C\",\"points\":4,\"answered\":true,\"answer\":\"C\",\"judged\":\"right\","
                    "\"explanations\":[{\"text\":\"\\u4e3a\\u4ec0\\u4e48\"}]}");
    ExpectHas(json, "{\"number\":2,\"kind\":\"true_false\",\"blank_text\":1,\"blank_offset\":8,"
                    "\"right\":\"false\",\"points\":1,\"answered\":true,\"answer\":\"true\",\"judged\":\"wrong\"");
    ExpectHas(json, "\"answered\":false,\"judged\":\"unanswered\"");
    // Score over the three questions: 6 total points (4 + 1 + 1), two answered, one right, earning
    // its 4 points.
    ExpectHas(json, "\"score\":[{\"questions\":3,\"total_points\":6,\"answered\":2,\"right\":1,\"points\":4}]}]}");
    const std::string text = FormatText(inspection);
    ExpectHas(text, "  content.papers[0].questions[1].answer  true\n"
                    "  content.papers[0].questions[1].judged  wrong\n");
    ExpectHas(text, "  content.papers[0].score[0].right  1\n  content.papers[0].score[0].points  4\n");
}

TEST(QelinspectExam, ADamagedPaperRefusesTheContent) {
    qelgen::ExamPlan plan;
    plan.papers = {testing::FiveCharacterLines(u"P", 2), testing::FiveCharacterLines(u"Q", 2)};
    qelgen::Image image = testing::BuildExam(plan);
    // Only the second paper is damaged, yet the whole content is refused, not just that paper.
    qelgen::SetU16(image, "paper_1_text1_chars", 900);
    const Inspection inspection = InspectStored(image).inspection;
    EXPECT_FALSE(InspectionSucceeded(inspection));
    const std::string json = FormatJson(inspection);
    ExpectHas(json, "\"content\":null,\"content_error\":\"damaged course data\"}");
}

}  // namespace
}  // namespace vane
