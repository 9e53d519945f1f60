// Exam papers: the index and titles, judging answers and the score,
// explanation groups, writing answers, the first line and the current paper
// back (close and reopen, both layouts), and damaged exams refused.
#include <gtest/gtest.h>

#include "course/course_header.h"
#include "tests/course/exam_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using testing::StoredExam;

// Puts the blank at the centre of line `line` of a FiveCharacterLines paper (offset 5 × line + 3),
// worth 5 points and in group 0 unless stated.
qelgen::ExamQuestionPlan Question(bool choice, std::uint8_t right, std::uint16_t line,
                                  std::uint8_t points = 5, std::uint8_t group = 0) {
    qelgen::ExamQuestionPlan question;
    question.choice = choice;
    question.right = right;
    question.blankOffset = static_cast<std::uint16_t>(5 * line + 3);
    question.points = points;
    question.group = group;
    return question;
}

// Two papers of 20 lines with three questions each, two pictures, a passage.
qelgen::ExamPlan TwoPapers() {
    qelgen::ExamPlan plan;
    plan.pictures = {{{1, 2, 3, 4}, 30}, {{5, 6}, 12}};
    plan.passages = {10, 25};
    for (const char16_t* title : {u"Paper one", u"第二卷"}) {
        qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(title, 20);
        paper.questions = {Question(true, 3, 1), Question(false, 2, 4), Question(true, 1, 9)};
        plan.papers.push_back(paper);
    }
    return plan;
}

// Loading only the index fills the picture, passage and title tables without reading a paper. A
// paper number past the count gives an empty title.
TEST(ExamIndex, HoldsTheTablesAndTitles) {
    StoredExam stored(testing::BuildExam(TwoPapers()));
    ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
    const ExamCourse& exam = stored.exam;
    EXPECT_EQ(exam.state.paperCount, 2);
    EXPECT_EQ(PaperTitle(exam, 0), u"Paper one");
    EXPECT_EQ(PaperTitle(exam, 1), u"第二卷");
    EXPECT_EQ(PaperTitle(exam, 2), u"");
    ASSERT_EQ(exam.pictures.size(), 2u);
    // The index must point at where the writer placed picture 1's bytes, and record its two-byte
    // length.
    EXPECT_EQ(exam.pictures[1].offset, stored.image.At("picture_1"));
    EXPECT_EQ(exam.pictures[1].size, 2u);
    EXPECT_EQ(exam.pictureHeights, (std::vector<std::uint8_t>{30, 12}));
    EXPECT_EQ(exam.passages, (std::vector<std::uint16_t>{10, 25}));
    EXPECT_FALSE(exam.paperLoaded);
}

// Choice question 0 (right answer C, record byte 0x0E) and true-or-false
// question 1 (right answer false).
struct JudgeCase {
    const char* name;
    std::uint16_t question;
    std::uint8_t answer;
    std::uint8_t state;
};

const JudgeCase kJudgeCases[] = {
    {"choice_answered_right", 0, 3, answer_state::kRight},
    {"choice_answered_wrong", 0, 2, answer_state::kWrong},
    {"choice_unanswered", 0, 0, answer_state::kUnanswered},
    {"false_answered_false", 1, 2, answer_state::kRight},
    {"false_answered_true", 1, 1, answer_state::kWrong},
};

class ExamJudging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(ExamJudging, ComparesTheAnswerWithTheRightOne) {
    const JudgeCase& c = GetParam();
    StoredExam stored(testing::BuildExam(TwoPapers()));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    EXPECT_EQ(stored.exam.questions[0].record, 0x0E);
    // A non-zero answer is accepted. Answer 0 is refused, yet the question still reads back as
    // unanswered with answer 0.
    EXPECT_EQ(SetAnswer(stored.exam, c.question, c.answer), c.answer != 0);
    const auto info = GetQuestionInfo(stored.exam, c.question);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->state, c.state);
    EXPECT_EQ(info->answer, c.answer);
    EXPECT_EQ(info->points, 5);
    // The info points at the question's own entry in exam.questions, not at a copy.
    EXPECT_EQ(info->entry, &stored.exam.questions[c.question]);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamJudging, ::testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only questions 0 to 2 exist, and answer 0 is refused even for an existing question.
TEST(ExamAnswers, AnswersOutsideThePaperAreRefused) {
    StoredExam stored(testing::BuildExam(TwoPapers()));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    EXPECT_FALSE(SetAnswer(stored.exam, 3, 1));
    EXPECT_FALSE(SetAnswer(stored.exam, 0, 0));
    EXPECT_FALSE(GetQuestionInfo(stored.exam, 3));
}

// Worked through: 3 questions × 5 points = 15 in all. Two are answered, but only question 0 is
// right, so 5 points are scored.
TEST(ExamAnswers, TheScoreCountsQuestionsPointsAnswersAndRightOnes) {
    StoredExam stored(testing::BuildExam(TwoPapers()));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    SetAnswer(stored.exam, 0, 3);  // C, right
    SetAnswer(stored.exam, 1, 1);  // true, wrong
    const ExamScore score = ScoreExamPaper(stored.exam);
    EXPECT_EQ(score.questions, 3u);
    EXPECT_EQ(score.totalPoints, 15u);
    EXPECT_EQ(score.answered, 2u);
    EXPECT_EQ(score.right, 1u);
    EXPECT_EQ(score.scoredPoints, 5u);
}

// Group 0 means no explanations, and group n takes the paper's n-th group. Question 0 (group 2)
// gets "三三三" and question 1 (group 1) gets "一" and "二二". Group 3 names a group the paper lacks, so
// it is empty.
TEST(ExamAnswers, EachQuestionGetsTheTextsOfItsExplanationGroup) {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"P", 3);
    paper.text2 = u"中文";
    paper.explanationGroups = {{u"一", u"二二"}, {u"三三三"}};
    paper.questions = {Question(true, 1, 0, 1, 2), Question(true, 1, 1, 1, 1),
                       Question(true, 1, 2, 1, 0), Question(true, 1, 2, 1, 3)};
    plan.papers = {paper};
    StoredExam stored(testing::BuildExam(plan));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    const auto& q = stored.exam.questions;
    EXPECT_EQ(q[0].explanations, (std::vector<std::u16string_view>{u"三三三"}));
    EXPECT_EQ(q[1].explanations, (std::vector<std::u16string_view>{u"一", u"二二"}));
    EXPECT_TRUE(q[2].explanations.empty());
    EXPECT_TRUE(q[3].explanations.empty());  // a group the directory lacks
}

// Answers and the first line go back with the paper's header in one write
// when the paper is left; the current paper when the exam closes.
class ExamRoundTrip : public ::testing::TestWithParam<qelgen::Layout> {};

TEST_P(ExamRoundTrip, AnswersFirstLinesAndTheCurrentPaperSurviveClosing) {
    const bool embedded = GetParam() == qelgen::Layout::Embedded;
    StoredExam stored(testing::BuildExam(TwoPapers(), GetParam()), embedded);
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    EXPECT_TRUE(SetAnswer(stored.exam, 0, 3));
    EXPECT_TRUE(SetAnswer(stored.exam, 2, 4));
    ScrollTo(stored.metric.layout, 7, 7);
    ASSERT_TRUE(SaveExamAnswers(stored.exam, stored.metric.layout));
    // The in-memory store records every write, so both the count and where each write landed can
    // be checked.
    ASSERT_EQ(stored.store->writes.size(), 1u);
    EXPECT_EQ(stored.store->writes[0].at, stored.image.At("paper_0"));
    // The header plus one answer byte for each of the paper's three questions.
    EXPECT_EQ(stored.store->writes[0].size, kPaperHeaderBytes + 3);
    EXPECT_FALSE(stored.exam.paperLoaded);
    // A save with no paper loaded returns true and writes nothing.
    EXPECT_TRUE(SaveExamAnswers(stored.exam, stored.metric.layout));  // nothing loaded: nothing written
    EXPECT_EQ(stored.store->writes.size(), 1u);

    ASSERT_TRUE(ReadExamPaper(stored.exam, 1));
    ASSERT_TRUE(LayoutExamPaper(stored.exam, stored.metric.layout, 16, stored.metric.painter));
    EXPECT_TRUE(SetAnswer(stored.exam, 1, 2));
    ASSERT_TRUE(SaveExamAnswers(stored.exam, stored.metric.layout));
    ASSERT_TRUE(CloseExam(stored.exam));
    // Closing closes the course file. The last write is the two-byte current paper number.
    EXPECT_FALSE(IsCourseFileOpen(stored.courseFile.get()));
    EXPECT_EQ(stored.store->writes.back().at, stored.image.At("current_paper"));
    EXPECT_EQ(stored.store->writes.back().size, 2u);

    // Reopens over the same store, so everything read back is what the writes left there.
    stored.Reopen();
    ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
    EXPECT_EQ(stored.exam.state.currentPaper, 1);
    ASSERT_TRUE(ReadExamPaper(stored.exam, 0));
    ASSERT_TRUE(LayoutExamPaper(stored.exam, stored.metric.layout, 16, stored.metric.painter));
    EXPECT_EQ(stored.metric.layout.firstVisibleLine, 7u);
    // Question 1 of paper 0 was never answered, so it stays 0.
    EXPECT_EQ(stored.exam.answers, (std::vector<std::uint8_t>{3, 0, 4}));
    EXPECT_EQ(GetQuestionInfo(stored.exam, 0)->state, answer_state::kRight);
    EXPECT_EQ(GetQuestionInfo(stored.exam, 2)->state, answer_state::kWrong);
    ASSERT_TRUE(ReadExamPaper(stored.exam, 1));
    EXPECT_EQ(stored.exam.answers, (std::vector<std::uint8_t>{0, 2, 0}));
    // Paper 1 was laid out fresh and never scrolled, so its saved first line is 0.
    EXPECT_EQ(stored.exam.paper.firstLine, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExamRoundTrip,
                         ::testing::Values(qelgen::Layout::Plain, qelgen::Layout::Embedded),
                         [](const auto& info) {
                             // These strings name the two test instances.
                             return info.param == qelgen::Layout::Plain ? "plain" : "embedded";
                         });

// The store takes only 10 bytes, fewer than the header and answers. Both the save and the close
// report the failure, and the file is still closed.
TEST(ExamAnswers, AWriteThatFallsShortIsReported) {
    StoredExam stored(testing::BuildExam(TwoPapers()));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    stored.store->writableBytes = 10;
    EXPECT_FALSE(SaveExamAnswers(stored.exam, stored.metric.layout));
    EXPECT_FALSE(CloseExam(stored.exam));
    EXPECT_FALSE(IsCourseFileOpen(stored.courseFile.get()));
}

// A picture entry whose size runs past the file is zeroed, offset included, instead of failing the
// index load. Picture 1 is left as it was.
TEST(ExamIndex, APictureReachingPastTheFileIsNoPicture) {
    qelgen::Image image = testing::BuildExam(TwoPapers());
    qelgen::SetU32(image, "index", 0x00FFFFFF, 4);  // picture 0's size
    StoredExam stored(image);
    ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
    EXPECT_EQ(stored.exam.pictures[0].offset, 0u);
    EXPECT_EQ(stored.exam.pictures[0].size, 0u);
    EXPECT_EQ(stored.exam.pictures[1].size, 2u);
}

TEST(ExamIndex, ACurrentPaperNotBelowThePaperCountBecomesTheFirst) {
    // 2 equals the paper count, and 7 and 0xFFFF exceed it. Each falls back to paper 0.
    for (const std::uint16_t stored_number : {2, 7, 0xFFFF}) {
        qelgen::Image image = testing::BuildExam(TwoPapers());
        qelgen::SetU16(image, "current_paper", stored_number);
        StoredExam stored(image);
        ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
        EXPECT_EQ(stored.exam.state.currentPaper, 0) << stored_number;
    }
}

// With no papers, the index still loads but paper 0 cannot be read. Laying out with nothing loaded
// still succeeds.
TEST(ExamIndex, AnExamWithoutPapersHasNoPaperToRead) {
    StoredExam stored(testing::BuildExam({}));
    ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
    EXPECT_FALSE(ReadExamPaper(stored.exam, 0));
    EXPECT_FALSE(stored.exam.paperLoaded);
    EXPECT_TRUE(LayoutExamPaper(stored.exam, stored.metric.layout, 16, stored.metric.painter));
}

// Damage found when the index is loaded, or when a paper is read; either
// way nothing is read past what holds it and nothing is written.
struct ExamDamageCase {
    const char* name;
    void (*damage)(qelgen::Image& image);
    bool indexLoads;
    std::optional<std::uint32_t> workSize = std::nullopt;
};

void Set16(qelgen::Image& image, const char* mark, std::uint16_t value) {
    qelgen::SetU16(image, mark, value);
}

// The byte distance between two marks in the image, cut to 16 bits. Subtracting one from it gives
// a size exactly one byte too short.
std::uint16_t Distance16(const qelgen::Image& image, const char* from, const char* to) {
    return static_cast<std::uint16_t>(image.At(to) - image.At(from));
}

// The first six cases damage the index, so LoadExamIndex fails. The other ten leave the index
// whole and damage paper 0, so only ReadExamPaper fails.
const ExamDamageCase kExamDamageCases[] = {
    {"index_tables_beyond_the_index_size", [](qelgen::Image& i) { Set16(i, "index_size", 20); }, false},
    {"index_tables_one_byte_beyond_the_index_size",
     [](qelgen::Image& i) { Set16(i, "index_size", Distance16(i, "index", "index_end") - 1); }, false},
    {"papers_beyond_the_file", [](qelgen::Image& i) { Set16(i, "paper_sizes", 0xFFFF); }, false},
    {"first_paper_beyond_the_file",
     [](qelgen::Image& i) { qelgen::SetU32(i, "first_paper", 0x7FFFFFFF); }, false},
    {"titles_longer_than_their_bytes", [](qelgen::Image& i) { qelgen::SetU8(i, "title_lengths", 200); },
     false},
    {"index_beyond_the_file", [](qelgen::Image& i) { Set16(i, "index_size", 0xFFF0); }, false},
    {"paper_larger_than_the_work_area", [](qelgen::Image&) {}, true, 500},
    {"questions_beyond_the_paper_data",
     [](qelgen::Image& i) { Set16(i, "paper_0_questions", 400); }, true},
    {"text_table_beyond_the_paper_data",
     [](qelgen::Image& i) { Set16(i, "paper_0_text_units", 2000); }, true},
    {"explanations_beyond_the_text_table",
     [](qelgen::Image& i) { qelgen::SetU8(i, "paper_0_directory", 90, 3); }, true},
    {"directory_counts_beyond_its_bytes",
     [](qelgen::Image& i) { qelgen::SetU8(i, "paper_0_directory", 60); }, true},
    {"explanation_index_beyond_the_text_table",
     [](qelgen::Image& i) { qelgen::SetU16(i, "paper_0", 900, 6); }, true},
    {"fixed_data_one_byte_beyond_the_paper_data",
     [](qelgen::Image& i) { Set16(i, "paper_0_data_bytes", Distance16(i, "paper_0_data", "paper_0_stream") - 1); },
     true},
    {"text_1_beyond_the_paper", [](qelgen::Image& i) { Set16(i, "paper_0_text1_chars", 3000); }, true},
    {"paper_data_beyond_the_paper", [](qelgen::Image& i) { Set16(i, "paper_0_data_bytes", 4000); },
     true},
    {"paper_smaller_than_its_header",
     [](qelgen::Image& i) { Set16(i, "paper_sizes", 10); }, true},
};

class ExamDamage : public ::testing::TestWithParam<ExamDamageCase> {};

// Paper 0 gets an explanation group with question 0 pointing at it, so the explanation directory
// and index exist for the damage cases to corrupt.
TEST_P(ExamDamage, IsRefusedWithNothingWritten) {
    const ExamDamageCase& c = GetParam();
    qelgen::ExamPlan plan = TwoPapers();
    plan.papers[0].explanationGroups = {{u"解释", u"再解释"}};
    plan.papers[0].questions[0].group = 1;
    qelgen::Image image = testing::BuildExam(plan, qelgen::Layout::Plain, c.workSize);
    c.damage(image);
    StoredExam stored(image);
    // The course file itself still opens; only the exam loaders are expected to notice the damage.
    ASSERT_TRUE(stored.courseFile);
    EXPECT_EQ(LoadExamIndex(stored.exam, *stored.courseFile), c.indexLoads);
    EXPECT_FALSE(ReadExamPaper(stored.exam, 0));
    EXPECT_FALSE(stored.exam.paperLoaded);
    EXPECT_TRUE(stored.exam.questions.empty());
    // Nothing was loaded, so saving succeeds and must leave the store without a single write.
    EXPECT_TRUE(SaveExamAnswers(stored.exam, stored.metric.layout));
    EXPECT_TRUE(stored.store->writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamDamage, ::testing::ValuesIn(kExamDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
