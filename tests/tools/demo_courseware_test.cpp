// The demo library's word drill and exam read back through the player's
// readers: every word loads, every blank sits in its "( )", every question
// lands on a line, and the passages and pictures are placed.
#include <gtest/gtest.h>

#include "tests/course/drill_fixtures.h"
#include "tests/course/exam_fixtures.h"
#include "tests/tools/demo_tree.h"

namespace vane {
namespace {

// Each test gets its own temporary folder with the demo library placed in it. Read returns the
// bytes of a file in the library's Verbanta folder as an image.
class DemoCourseware : public ::testing::Test {
protected:
    DemoCourseware() { EXPECT_TRUE(testing::PlaceDemoTree(temp.Path())); }

    qelgen::Image Read(const char* name) const {
        return {testing::ReadHostFile(temp.Path() / "My Documents" / "Verbanta" / name), {}};
    }

    testing::TempFolder temp;
};

// All 80 words must load with a headword, an explanation and a phonetic. At least three must carry
// notes, and exactly one must have a picture index inside the drill's picture list.
TEST_F(DemoCourseware, TheDrillHasEightyWordsWithNotesAndAPicture) {
    testing::StoredDrill stored(Read("drill.qel"));
    ASSERT_EQ(stored.Load(testing::kSomeMinute), DrillLoadResult::kLoaded);
    ASSERT_EQ(stored.drill.state.wordCount, 80);
    EXPECT_EQ(stored.drill.learnCount, 80);
    std::size_t notes = 0;
    std::size_t pictures = 0;
    for (std::uint16_t i = 0; i < 80; ++i) {
        DrillWord word;
        ASSERT_TRUE(LoadDrillWord(stored.drill, word, i)) << i;
        EXPECT_FALSE(word.headword.empty() || word.explanation.empty() || word.phonetic.empty()) << i;
        notes += !word.notes.empty();
        pictures += word.picture < stored.drill.pictures.size();
    }
    EXPECT_GE(notes, 3u);
    EXPECT_EQ(pictures, 1u);
}

TEST_F(DemoCourseware, TheExamsBlanksPassagesAndPicturesAreWhereTheyBelong) {
    testing::StoredExam stored(Read("exam.qel"));
    ASSERT_TRUE(LoadExamIndex(stored.exam, *stored.courseFile));
    ASSERT_EQ(stored.exam.state.paperCount, 2);
    std::size_t passages = 0;
    for (std::uint16_t paper = 0; paper < 2; ++paper) {
        ASSERT_TRUE(stored.LoadAndLayOut(paper)) << paper;
        EXPECT_FALSE(stored.exam.placements.empty()) << paper;
        for (std::uint16_t q = 0; q < stored.exam.questions.size(); ++q) {
            const QuestionEntry& question = stored.exam.questions[q];
            const std::u16string_view text = question.BlankInText2()
                                                 ? std::u16string_view(stored.exam.textTable)
                                                 : std::u16string_view(stored.exam.text1);
            // blankOffset points one past the opening bracket. So the three characters from
            // blankOffset - 1 must be the bracketed blank: in the table text when BlankInText2
            // holds, and in text1 otherwise.
            EXPECT_EQ(text.substr(question.blankOffset - 1, 3), u"( )") << paper << " " << q;
            EXPECT_NE(question.line, kNoQuestionLine) << paper << " " << q;
            passages += GetQuestionInfo(stored.exam, q)->hasPassage;
        }
        // Answers are saved for each paper after its layout.
        EXPECT_TRUE(SaveExamAnswers(stored.exam, stored.metric.layout));
    }
    // Passages are counted over the questions of both papers together.
    EXPECT_GE(passages, 3u);
}

}  // namespace
}  // namespace vane
