// Laying exam papers out by their op codes: text runs, lines kept open,
// pictures and passage markers, and streams that ask for what the paper
// does not hold; then where each answer blank lands and which passage a
// question belongs to.
#include <gtest/gtest.h>

#include <functional>

#include "tests/course/exam_fixtures.h"

namespace vane {
namespace {

using qelgen::ExamStream;

// One parameterised layout case: the exam plan to build (texts, picture and passage tables, op
// stream) and the exact lines, passage markers and picture placements expected once paper 0 is
// laid out.
struct OpStreamCase {
    const char* name;
    const char16_t* text1;
    const char16_t* text2;
    std::size_t pictures;  // each 10 pixels high, picture 0 as given below
    std::uint8_t firstPictureHeight;
    // The number of entries in the exam's passage table, each 7. A passage number n needs entries
    // n and n + 1. So Passage(2) works with 4 entries but ends the stream with 3.
    std::size_t passageValues;
    std::function<void(ExamStream&)> stream;
    std::vector<std::u16string> lines;
    std::vector<PassageMarker> markers;
    std::vector<PicturePlacement> placements;
    // When set, the number of markers the paper announces. In the case that sets 1, the second
    // op-7 marker ends the stream, so only the first marker and the lines before it survive.
    std::optional<std::uint16_t> markerCount = std::nullopt;
};

// Rows are 24 pixels high.
const OpStreamCase kOpStreamCases[] = {
    {"picture_of_30_pixels_takes_two_lines", u"HelloWorld", u"", 1, 30, 0,
     [](ExamStream& s) { s.Text1({5}).Picture(0).Text1({5}).End(); },
     {u"Hello", u"", u"", u"World"}, {}, {{0, 1, 2}}},
    {"picture_of_0_pixels_takes_one_line", u"HelloWorld", u"", 1, 0, 0,
     [](ExamStream& s) { s.Text1({5}).Picture(0).Text1({5}).End(); },
     {u"Hello", u"", u"World"}, {}, {{0, 1, 1}}},
    {"op_4_with_10_places_picture_265", u"HelloWorld", u"", 266, 10, 0,
     [](ExamStream& s) { s.Text1({5}).Picture(265).Text1({5}).End(); },  // op 4, operand 10
     {u"Hello", u"", u"World"}, {}, {{265, 1, 1}}},
    {"op_8_keeps_the_line_open_for_the_next_run", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.KeepLinesOpen().Text1({3}).Text1({2}).CloseLines().Text1({5}).End(); },
     {u"Hello", u"World"}, {}, {}},
    {"without_op_8_each_run_ends_its_line", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({3, 2}).Text1({5}).End(); },
     {u"Hel", u"lo", u"World"}, {}, {}},
    {"op_7_marks_without_ending_the_line", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.KeepLinesOpen().Text1({5}).NoPassage().Text1({5}).CloseLines().End(); },
     {u"HelloWorld"}, {{kNoPassage, 0}}, {}},
    {"text_2_after_text_1_starts_a_line_even_kept_open", u"Hello", u"你好", 0, 0, 0,
     [](ExamStream& s) { s.KeepLinesOpen().Text1({5}).Text2({2}).CloseLines().End(); },
     {u"Hello", u"你好"}, {}, {}},
    {"passage_marks_the_next_line", u"HelloWorld", u"", 0, 0, 4,
     [](ExamStream& s) { s.Text1({5}).Passage(2).Text1({5}).End(); },
     {u"Hello", u"World"}, {{2, 1}}, {}},
    {"op_6_names_passages_above_255", u"Hello", u"", 0, 0, 300,
     [](ExamStream& s) { s.Passage(258).Text1({5}).End(); },  // op 6, operand 3
     {u"Hello"}, {{258, 0}}, {}},
    {"an_unknown_op_ends_the_stream", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({5}).Raw(12).Text1({5}).End(); },
     {u"Hello"}, {}, {}},
    {"without_op_0_the_data_ends_it", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({5}).Text1({5}); },
     {u"Hello", u"World"}, {}, {}},
    {"a_picture_that_does_not_exist_ends_it", u"HelloWorld", u"", 1, 10, 0,
     [](ExamStream& s) { s.Text1({5}).Picture(1).Text1({5}).End(); },
     {u"Hello"}, {}, {}},
    {"a_passage_without_its_end_value_ends_it", u"HelloWorld", u"", 0, 0, 3,
     [](ExamStream& s) { s.Text1({5}).Passage(2).Text1({5}).End(); },
     {u"Hello"}, {}, {}},
    {"more_markers_than_announced_end_it", u"HelloWorld!", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({5}).NoPassage().Text1({5}).NoPassage().Text1({1}).End(); },
     {u"Hello", u"World"}, {{kNoPassage, 1}}, {}, 1},
    {"a_run_longer_than_text_1_ends_it", u"Hello", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({9}).End(); }, {}, {}, {}},
    {"text_2_runs_stop_before_the_explanations", u"", u"你好", 0, 0, 0,
     [](ExamStream& s) { s.Text2({2, 2}).End(); }, {u"你好"}, {}, {}},
    {"run_lengths_past_the_stream_end_it", u"HelloWorld", u"", 0, 0, 0,
     [](ExamStream& s) { s.Text1({5}).Raw(1).Raw(3).Raw(5); }, {u"Hello"}, {}, {}},
};

// Empty fixture; each case comes in through GetParam.
class ExamOpStream : public ::testing::TestWithParam<OpStreamCase> {};

// Builds a one-paper exam from the case, lays paper 0 out with 24-pixel rows, then compares every
// line's text and every marker and placement field by field.
TEST_P(ExamOpStream, LaysThePaperOut) {
    const OpStreamCase& c = GetParam();
    qelgen::ExamPlan plan;
    for (std::size_t i = 0; i < c.pictures; ++i)
        plan.pictures.push_back({{}, static_cast<std::uint8_t>(i == 0 ? c.firstPictureHeight : 10)});
    plan.passages.assign(c.passageValues, 7);
    qelgen::ExamPaperPlan paper;
    paper.title = u"P";
    paper.text1 = c.text1;
    paper.text2 = c.text2;
    // Each paper gets one explanation group. The text-2 case then has explanation text after text
    // 2, and a run reaching past text 2 is expected to be dropped rather than read into it.
    paper.explanationGroups = {{u"解释"}};
    // The case's lambda writes its op codes into the paper's stream; cases that skip End leave the
    // stream to run out.
    c.stream(paper.stream);
    // Most cases leave this as nullopt, so the count goes unchecked.
    paper.markerCount = c.markerCount;
    plan.papers = {paper};
    testing::StoredExam stored(testing::BuildExam(plan));

    // 24-pixel rows, matching the heights the picture cases are worked out from.
    ASSERT_TRUE(stored.LoadAndLayOut(0, 24));

    std::vector<std::u16string> lines;
    for (std::uint32_t line = 0; line < stored.metric.layout.lineCount; ++line)
        lines.push_back(stored.Line(line));
    EXPECT_EQ(lines, c.lines);
    // Sizes are asserted before the loops index both vectors, so a short result cannot be read out
    // of range.
    ASSERT_EQ(stored.exam.markers.size(), c.markers.size());
    for (std::size_t i = 0; i < c.markers.size(); ++i) {
        EXPECT_EQ(stored.exam.markers[i].passage, c.markers[i].passage) << i;
        EXPECT_EQ(stored.exam.markers[i].line, c.markers[i].line) << i;
    }
    ASSERT_EQ(stored.exam.placements.size(), c.placements.size());
    for (std::size_t i = 0; i < c.placements.size(); ++i) {
        EXPECT_EQ(stored.exam.placements[i].picture, c.placements[i].picture) << i;
        EXPECT_EQ(stored.exam.placements[i].line, c.placements[i].line) << i;
        EXPECT_EQ(stored.exam.placements[i].lineCount, c.placements[i].lineCount) << i;
    }
}

// Each case's name becomes the test name. This is why the names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExamOpStream, ::testing::ValuesIn(kOpStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines L0 to L4; a passage marker before line 1 and a marker without a
// passage (op 7) before line 3.
testing::StoredExam PassagePaper() {
    // Passage 4 reads entries 4 and 5 (50 and 90), which come back as 5000 and 9000 ms. The four
    // zeros only pad the table up to index 4.
    qelgen::ExamPlan plan;
    plan.passages = {0, 0, 0, 0, 50, 90};
    qelgen::ExamPaperPlan paper;
    paper.title = u"P";
    paper.text1 = u"L0( )L1( )L2( )L3( )L4( )";
    paper.stream.Text1({5}).Passage(4).Text1({5}).Text1({5}).NoPassage().Text1({5}).Text1({5}).End();
    for (std::uint16_t line = 0; line < 5; ++line) {
        qelgen::ExamQuestionPlan question;
        question.blankOffset = static_cast<std::uint16_t>(5 * line + 3);
        paper.questions.push_back(question);
    }
    plan.papers = {paper};
    return testing::StoredExam(testing::BuildExam(plan));
}

// Each question's blank maps back to the line it sits on, at column 3. The entry keeps a pointer
// into that line's text.
TEST(ExamQuestions, BlanksFindTheirLineAndColumn) {
    testing::StoredExam stored = PassagePaper();
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    for (std::uint16_t q = 0; q < 5; ++q) {
        const QuestionEntry& entry = stored.exam.questions[q];
        EXPECT_EQ(entry.line, q);
        EXPECT_EQ(entry.column, 3);
        ASSERT_NE(entry.lineText, nullptr);
        // lineText is a bare pointer with no length, so exactly the line's five characters are
        // copied out to compare.
        EXPECT_EQ(std::u16string(entry.lineText, 5), stored.Line(q));
    }
}

// A question belongs to a passage only from that passage's marker down to the next marker. The
// op-7 marker ends the passage without starting another.
TEST(ExamQuestions, APassageCoversTheLinesFromItsMarkerToTheNext) {
    testing::StoredExam stored = PassagePaper();
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    const struct {
        const char* where;
        bool hasPassage;
    } expected[] = {
        {"above the first marker", false},
        {"at the passage's marker", true},
        {"between the markers", true},
        {"at the op-7 marker", false},
        {"below the last marker", false},
    };
    for (std::uint16_t q = 0; q < 5; ++q) {
        const auto info = GetQuestionInfo(stored.exam, q);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->hasPassage, expected[q].hasPassage) << expected[q].where;
        if (info->hasPassage) {
            EXPECT_EQ(info->passageStartMs, 5000u);
            EXPECT_EQ(info->passageEndMs, 9000u);
        }
    }
    // The paper has only questions 0 to 4, so question 5 yields no info.
    EXPECT_FALSE(GetQuestionInfo(stored.exam, 5));
}

// Two five-character lines hold offsets 0 to 9. Offset 10 is one past the text, so the question
// gets kNoQuestionLine and no passage.
TEST(ExamQuestions, ABlankBeyondItsTextHasNoLine) {
    qelgen::ExamPlan plan;
    plan.papers = {testing::FiveCharacterLines(u"P", 2)};
    qelgen::ExamQuestionPlan question;
    question.blankOffset = 10;
    plan.papers[0].questions = {question};
    testing::StoredExam stored(testing::BuildExam(plan));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    EXPECT_EQ(stored.exam.questions[0].line, kNoQuestionLine);
    const auto info = GetQuestionInfo(stored.exam, 0);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->hasPassage);
}

// The stored first line is restored when it names an existing line. With 30 lines the last is 29,
// so 30 falls back to the top.
TEST(ExamLayout, APaperOpensAtTheFirstLineItWasLeftAt) {
    qelgen::ExamPlan plan;
    plan.papers = {testing::FiveCharacterLines(u"P", 30)};
    plan.papers[0].firstLine = 12;
    testing::StoredExam stored(testing::BuildExam(plan));
    ASSERT_TRUE(stored.LoadAndLayOut(0));
    EXPECT_EQ(stored.metric.layout.firstVisibleLine, 12u);

    plan.papers[0].firstLine = 30;  // past the last line: the top
    testing::StoredExam past(testing::BuildExam(plan));
    ASSERT_TRUE(past.LoadAndLayOut(0));
    EXPECT_EQ(past.metric.layout.firstVisibleLine, 0u);
}

// Text 1 breaks at words, or at any character when the encoding says so;
// 8-bit text reads as Latin-1.
TEST(ExamLayout, TextOneWrapsAsTheEncodingSays) {
    // The two images differ only in bit 0x80 of the encoding byte, which switches word breaking to
    // character breaking.
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"P";
    paper.text1 = u"caf\u00E9 words wrap here at the edge";
    // One run covers the whole text, so any line break comes from the 50-pixel width alone.
    paper.stream.Text1({static_cast<std::uint8_t>(paper.text1.size())}).End();
    plan.papers = {paper};
    testing::StoredExam words(testing::BuildExam(plan, qelgen::Layout::Plain, std::nullopt, 0x02));
    // The width is set before laying out, since LoadAndLayOut reads it from the same layout.
    words.metric.layout.width = 50;
    ASSERT_TRUE(words.LoadAndLayOut(0));
    EXPECT_EQ(words.Line(0), u"caf\u00E9 ");
    testing::StoredExam characters(testing::BuildExam(plan, qelgen::Layout::Plain, std::nullopt, 0x82));
    characters.metric.layout.width = 50;
    ASSERT_TRUE(characters.LoadAndLayOut(0));
    EXPECT_TRUE(characters.Line(0).starts_with(u"caf\u00E9 w"));
}

}  // namespace
}  // namespace vane
