// The exam screen through its slots on the headless host: answering and the
// score, moving between questions, the passage button, word marking, papers
// written back and reopened, the picture cache, damaged exams, and painting
// in every profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "core/message_table.h"
#include "core/mode_switch.h"
#include "screens/exam/exam_geometry.h"
#include "screens/exam/exam_screen.h"
#include "screens/screen_lists.h"
#include "tests/course/course_fixtures.h"
#include "tests/profile_cases.h"
#include "tests/screens/exam_rig.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/demo_exam.h"
#include "ui/draw.h"
#include "ui/scroll_bar.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::ExamRig;
using testing::GrowingQuestionLines;
using testing::QuestionAtLine;

constexpr gfx::Colour kGreen = 0x00FF00;
constexpr gfx::Colour kRed = 0x0000FF;

// One choice question (right answer C) on line 1 and one true-or-false
// question (right answer true) on line 3, 5 points each.
qelgen::ExamPlan ScoringExam() {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"Paper", 8);
    paper.questions = {QuestionAtLine(true, 3, 1), QuestionAtLine(false, 1, 3)};
    plan.papers.push_back(paper);
    return plan;
}

// The box of the answer mark of the question on line.
gfx::Rect MarkBox(AppContext& ctx, std::uint32_t line) {
    const TextLayout& layout = ctx.mainLayout;
    const int y = layout.top + static_cast<int>(line - layout.firstVisibleLine) * layout.lineHeight;
    return {layout.left, y, layout.left + layout.width, y + layout.lineHeight};
}

TEST(ExamScreen, ScoresAndColoursTheAnswers) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ScoringExam()), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.ctx().screenMode, kExamScreen);
    ASSERT_EQ(rig.Current(), 0);
    rig.Digit(3);  // C, right
    rig.Key(vk::Right);
    ASSERT_EQ(rig.Current(), 1);
    rig.Digit(6);  // false, wrong
    EXPECT_EQ(rig.exam().answers, (std::vector<std::uint8_t>{3, 2}));

    rig.Digit(0);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"当前卷子共2道题,10分.\n\n您选了2道题,正确1道,得分5."});
    rig.RenderAll();
    EXPECT_GT(rig.CountPixels(MarkBox(rig.ctx(), 1), kGreen), 0);
    EXPECT_GT(rig.CountPixels(MarkBox(rig.ctx(), 3), kRed), 0);

    rig.Digit(0);
    rig.RenderAll();
    EXPECT_EQ(rig.BoxTexts().size(), 1u);
    EXPECT_EQ(rig.CountPixels(MarkBox(rig.ctx(), 1), kGreen), 0);
    EXPECT_EQ(rig.CountPixels(MarkBox(rig.ctx(), 3), kRed), 0);
}

TEST(ExamScreen, AnswerBytesAQuestionCannotHaveCountAsUnanswered) {
    qelgen::ExamPlan plan = ScoringExam();
    plan.papers[0].questions[0].answer = 5;  // a choice answers 1 to 4
    plan.papers[0].questions[1].answer = 3;  // true or false 1 or 2
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
    rig.Digit(0);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"当前卷子共2道题,10分.\n\n您选了0道题,正确0道,得分0."});
    rig.RenderAll();
    EXPECT_EQ(rig.CountPixels(MarkBox(rig.ctx(), 1), kRed), 0);
    EXPECT_EQ(rig.CountPixels(MarkBox(rig.ctx(), 3), kRed), 0);
}

// Questions on lines 1, 3, 5, 60 and 70 of an 80-line paper, all in one
// passage.
qelgen::ExamPlan LongPaper() {
    qelgen::ExamPlan plan;
    plan.passages = {10, 25};
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"Long", 80);
    paper.stream = {};
    paper.stream.Passage(0);
    for (int i = 0; i < 80; ++i) paper.stream.Text1({5});
    // Questions below the last marker have no passage: one closes it.
    paper.stream.NoPassage().End();
    for (const std::uint16_t line : {1, 3, 5, 60, 70}) paper.questions.push_back(QuestionAtLine(true, 1, line));
    plan.papers.push_back(paper);
    return plan;
}

struct NavigationCase {
    const char* name;
    int firstLine;  // -1: the end, where the view cannot move down
    int current;
    std::uint32_t key;
    int expected;  // -1: no question shown
    int expectedFirstLine;  // -1: the end, -2: one line below where it was
};

class ExamNavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(ExamNavigationTest, MovesTheCurrentQuestion) {
    const NavigationCase& c = GetParam();
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(LongPaper(), true), OpenCoursewareStatus::Opened);
    TextLayout& layout = rig.ctx().mainLayout;
    // Down scrolls while the page is full: it stops one line past the last full page.
    const int lastPage = static_cast<int>(layout.lineCount) - layout.linesPerPage + 1;
    ASSERT_GT(lastPage, 6);
    ASSERT_LT(lastPage, 60);
    const int first = c.firstLine < 0 ? lastPage : c.firstLine;
    ScrollTo(layout, first, first);
    SelectQuestion(rig.ctx(), c.current);
    ASSERT_EQ(rig.Current(), c.current);
    // The current question's passage plays: a change of question stops it.
    rig.Digit(7);
    ASSERT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    rig.Key(c.key);
    EXPECT_EQ(rig.Current(), c.expected);
    const int expectedFirst = c.expectedFirstLine == -1 ? lastPage
                              : c.expectedFirstLine == -2 ? first + 1
                                                          : c.expectedFirstLine;
    EXPECT_EQ(static_cast<int>(layout.firstVisibleLine), expectedFirst);
    const bool changed = c.expected >= 0 && c.expected != c.current;
    EXPECT_EQ(rig.ctx().playbackState == PlaybackState::Playing, !changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExamNavigationTest,
    ::testing::Values(
        NavigationCase{"right_moves_on", 0, 0, vk::Right, 1, 0},
        NavigationCase{"left_moves_back", 0, 2, vk::Left, 1, 0},
        NavigationCase{"left_on_the_first_stays", 0, 0, vk::Left, 0, 0},
        NavigationCase{"right_on_the_last_goes_to_the_first_in_view", -1, 4, vk::Right, 3, -1},
        NavigationCase{"right_to_a_question_out_of_view_shows_none", 0, 2, vk::Right, -1, 0},
        NavigationCase{"down_keeps_the_question_in_view", 0, 1, vk::Down, 1, 1},
        NavigationCase{"down_past_the_question_takes_the_first_in_view", 3, 1, vk::Down, 2, 4},
        NavigationCase{"up_takes_the_question_before_once_in_view", 3, 2, vk::Up, 1, 2},
        NavigationCase{"up_at_the_top_acts_as_left", 0, 2, vk::Up, 1, 0},
        NavigationCase{"up_at_the_top_on_the_first_does_nothing", 0, 0, vk::Up, 0, 0},
        NavigationCase{"down_at_the_bottom_acts_as_right", -1, 3, vk::Down, 4, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExamScreen, ATapOnTheTextTakesTheLastQuestionAtOrAboveIt) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(LongPaper()), OpenCoursewareStatus::Opened);
    const TextLayout& layout = rig.ctx().mainLayout;
    const int row4 = layout.top + 4 * layout.lineHeight + 1;
    EXPECT_EQ(rig.Tap(layout.left + 10, row4), kRepaint);
    EXPECT_EQ(rig.Current(), 1);
    EXPECT_EQ(rig.Tap(layout.left + 10, layout.top + 1), kNotHandled);  // no question at or above line 0
    EXPECT_EQ(rig.Current(), 1);
}

// A tap on any line from a question's blank line down to the next
// question's takes that question.
TEST(ExamScreen, ATapOnAQuestionsOwnLineTakesIt) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(LongPaper()), OpenCoursewareStatus::Opened);
    const TextLayout& layout = rig.ctx().mainLayout;
    const struct {
        int line;
        int question;
    } taps[] = {{3, 1}, {5, 2}, {1, 0}, {4, 1}, {2, 0}};
    for (const auto& tap : taps) {
        rig.Tap(layout.left + 10, layout.top + tap.line * layout.lineHeight + 1);
        EXPECT_EQ(rig.Current(), tap.question) << "line " << tap.line;
    }
}

// Up at the first question on the paper's first page changes nothing: the
// passage that plays keeps playing, and the passage button pauses it.
TEST(ExamScreen, UpAtTheFirstQuestionKeepsIt) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(LongPaper(), true), OpenCoursewareStatus::Opened);
    ASSERT_EQ(rig.Current(), 0);
    rig.Digit(7);
    ASSERT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    const std::size_t played = rig.source->played.size();
    for (int i = 0; i < 3; ++i) rig.Key(vk::Up);
    EXPECT_EQ(rig.Current(), 0);
    EXPECT_EQ(rig.ctx().mainLayout.firstVisibleLine, 0u);
    EXPECT_EQ(rig.ctx().playbackState, PlaybackState::Playing);
    EXPECT_EQ(rig.state().buttons[exam_button::kPassage], 1);
    rig.Digit(7);
    EXPECT_NE(rig.ctx().playbackState, PlaybackState::Playing);
    EXPECT_EQ(rig.source->played.size(), played) << "the passage was queued again";
}

// The results button shows and hides the results when tapped, although it
// draws as unusable while they are shown.
TEST(ExamScreen, TappingResultsAgainHidesThem) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ScoringExam()), OpenCoursewareStatus::Opened);
    rig.Digit(3);
    const ExamGeometry& g = ExamGeometryOf(ProfileId::Vga);
    const int y = g.buttonY + 10;
    rig.Tap(g.buttonX + 5, y);
    EXPECT_EQ(rig.state().resultsShown, 1);
    EXPECT_EQ(rig.state().buttons[exam_button::kResults], 0);
    rig.Tap(g.buttonX + 5, y);
    EXPECT_EQ(rig.state().resultsShown, 0);
    EXPECT_EQ(rig.state().buttons[exam_button::kResults], 1);
    EXPECT_EQ(rig.BoxTexts().size(), 1u);
    rig.RenderAll();
    EXPECT_EQ(rig.CountPixels(MarkBox(rig.ctx(), 1), kGreen), 0);
}

// The toolbar's edges: the first and last pixel columns of its nine buttons.
struct ToolbarEdge {
    const char* name;
    ProfileId profile;
    int x;
    bool results;      // button 0 taken: the score is told
    bool explanation;  // button 8 taken: the explanation is told
};

class ExamToolbarEdgeTest : public ::testing::TestWithParam<ToolbarEdge> {};

TEST_P(ExamToolbarEdgeTest, OnlyTheButtonsTakeTaps) {
    const ToolbarEdge& c = GetParam();
    qelgen::ExamPlan plan = ScoringExam();
    plan.papers[0].explanationGroups = {{u"Because."}};
    plan.papers[0].questions[0].group = 1;
    ExamRig rig(c.profile);
    ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
    ASSERT_NE(rig.state().buttons[exam_button::kExplanation], 0);
    const ExamGeometry& g = ExamGeometryOf(c.profile);
    rig.Tap(c.x, g.buttonY + g.sheet.button.height / 2);
    std::vector<std::u16string> told;
    if (c.results) told.push_back(u"当前卷子共2道题,10分.\n\n您选了0道题,正确0道,得分0.");
    if (c.explanation) told.push_back(u"Because.\n");
    EXPECT_EQ(rig.BoxTexts(), told);
    EXPECT_EQ(rig.state().resultsShown, c.results ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ExamToolbarEdgeTest,
    ::testing::Values(ToolbarEdge{"vga_left_of_the_first", ProfileId::Vga, 1, false, false},
                      ToolbarEdge{"vga_first_column", ProfileId::Vga, 2, true, false},
                      ToolbarEdge{"vga_last_column", ProfileId::Vga, 478, false, true},
                      ToolbarEdge{"vga_right_of_the_last", ProfileId::Vga, 479, false, false},
                      ToolbarEdge{"qvga_first_column", ProfileId::QvgaPocketPc, 21, true, false},
                      ToolbarEdge{"qvga_last_column", ProfileId::QvgaPocketPc, 218, false, true},
                      ToolbarEdge{"qvga_right_of_the_last", ProfileId::QvgaPocketPc, 219, false, false},
                      ToolbarEdge{"landscape_last_column", ProfileId::Landscape, 294, false, true},
                      ToolbarEdge{"landscape_right_of_the_last", ProfileId::Landscape, 295, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExamScreen, ToolbarTapsAnswer) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ScoringExam()), OpenCoursewareStatus::Opened);
    rig.Tap(2 + 53 * 2 + 20, 500);  // B
    EXPECT_EQ(rig.exam().answers[0], 2);
    rig.Tap(2 + 53 * 5 + 20, 500);  // true: not usable for a choice question
    EXPECT_EQ(rig.exam().answers[0], 2);
}

// A paper whose questions lie after a passage marker: passage 0 runs from
// 1 s to 2.5 s of the audio.
qelgen::ExamPlan PassageExam() {
    qelgen::ExamPlan plan;
    plan.passages = {10, 25};
    qelgen::ExamPaperPlan paper;
    paper.title = u"Listening";
    paper.text1 = u"L0( )L1( )L2( )";
    paper.stream.Passage(0).Text1({5}).Text1({5}).Text1({5}).End();
    paper.questions = {QuestionAtLine(true, 2, 0), QuestionAtLine(true, 3, 2)};
    plan.papers.push_back(paper);
    return plan;
}

TEST(ExamScreen, ThePassageButtonPlaysPausesAndAfterTheEndStartsAgain) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(PassageExam(), true), OpenCoursewareStatus::Opened);
    ASSERT_NE(rig.state().buttons[exam_button::kPassage], 0);
    rig.source->played.clear();
    rig.Digit(7);
    ASSERT_FALSE(rig.source->played.empty());
    EXPECT_EQ(rig.source->played.back(), (testing::PlayedRange{1000, 2500}));
    EXPECT_EQ(rig.state().buttons[exam_button::kPassage], 1);
    rig.Digit(7);
    EXPECT_EQ(rig.state().buttons[exam_button::kPassage], 2);
    rig.source->played.clear();
    rig.ctx().handlers.audioEvent(rig.ctx(), AudioEvent::End, 2500, PlaybackState::Stopped);
    rig.Digit(7);
    ASSERT_FALSE(rig.source->played.empty());
    EXPECT_EQ(rig.source->played.back(), (testing::PlayedRange{1000, 2500}));
}

TEST(ExamScreen, WithoutAudioThePassageButtonIsUnusable) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(PassageExam()), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.state().buttons[exam_button::kPassage], 0);
    EXPECT_EQ(rig.Digit(7), kHandled);
}

TEST(ExamScreen, WordMarkingTakesTheToolbarAwayAndGivesItBack) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ScoringExam(), true), OpenCoursewareStatus::Opened);
    rig.Command(cmd::kLookUp);
    ASSERT_EQ(rig.state().wordMarking, 1);
    for (int digit = 1; digit <= 8; ++digit) rig.Digit(digit);
    EXPECT_EQ(rig.exam().answers, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(rig.BoxTexts().empty());
    rig.Digit(0);
    EXPECT_EQ(rig.state().resultsShown, 1);
    rig.Digit(0);
    rig.ctx().activeSource = nullptr;  // as the pop-up dictionary leaves the player
    rig.Command(cmd::kLookUp);
    EXPECT_EQ(rig.state().wordMarking, 0);
    EXPECT_EQ(rig.Current(), 0);
    EXPECT_EQ(rig.state().buttons[exam_button::kChoiceA], 1);
    EXPECT_EQ(rig.state().buttons[exam_button::kResults], 1);
    EXPECT_EQ(rig.ctx().activeSource, rig.source);
    rig.Digit(1);
    EXPECT_EQ(rig.exam().answers[0], 1);
}

// Two long papers with a question each on line 2.
qelgen::ExamPlan TwoPapers() {
    qelgen::ExamPlan plan;
    for (const char16_t* title : {u"First paper", u"第二卷"}) {
        qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(title, 60);
        paper.questions = {QuestionAtLine(true, 1, 2), QuestionAtLine(false, 1, 30)};
        plan.papers.push_back(paper);
    }
    return plan;
}

TEST(ExamScreen, AnswersPlaceAndPaperAreWrittenBackAndReopened) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(TwoPapers()), OpenCoursewareStatus::Opened);
    rig.Digit(3);
    for (int i = 0; i < 3; ++i) rig.Key(vk::Down);
    ASSERT_EQ(rig.ctx().mainLayout.firstVisibleLine, 3u);
    EXPECT_EQ(ExamPaperTitles(rig.ctx()), (std::vector<std::u16string_view>{u"First paper", u"第二卷"}));
    ScreenListHooksOf(rig.ctx()).openExamPaper(rig.ctx(), 1);
    EXPECT_EQ(rig.exam().state.currentPaper, 1);
    EXPECT_EQ(rig.ctx().mainLayout.firstVisibleLine, 0u);
    rig.Key(vk::Down);
    rig.Key(vk::Down);
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);

    const std::vector<std::uint8_t> bytes = rig.FileBytes();
    EXPECT_EQ(bytes[rig.image.At("paper_0_answers")], 3);
    EXPECT_EQ(bytes[rig.image.At("paper_0")], 3);  // first line, low byte
    EXPECT_EQ(bytes[rig.image.At("paper_1")], 2);
    EXPECT_EQ(bytes[rig.image.At("current_paper")], 1);

    ASSERT_EQ(rig.ReopenExam(), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.exam().state.currentPaper, 1);
    EXPECT_EQ(rig.ctx().mainLayout.firstVisibleLine, 2u);
    OpenExamPaper(rig.ctx(), 0);
    EXPECT_EQ(rig.ctx().mainLayout.firstVisibleLine, 3u);
    EXPECT_EQ(rig.exam().answers[0], 3);
}

TEST(ExamScreen, ThePaperListOpensTheChosenPaper) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(TwoPapers()), OpenCoursewareStatus::Opened);
    rig.Command(exam_cmd::kChoosePaper);
    ASSERT_TRUE(rig.ctx().selectionPopup);
    rig.Key(vk::Down);
    rig.Key(vk::Return);
    EXPECT_FALSE(rig.ctx().selectionPopup);
    EXPECT_EQ(rig.exam().state.currentPaper, 1);
    EXPECT_EQ(rig.Current(), 0);
    EXPECT_EQ(rig.ctx().handlers.key, &ExamKey);
}

TEST(ExamScreen, TheMenuOffersThePaperListOnlyWithTwoPapers) {
    for (const std::size_t papers : {1u, 2u}) {
        qelgen::ExamPlan plan = TwoPapers();
        plan.papers.resize(papers);
        ExamRig rig;
        ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
        MenuItemStates states;
        ASSERT_EQ(rig.ctx().handlers.menuItems(rig.ctx(), states), 1);
        EXPECT_EQ(states.items[0].id, exam_cmd::kChoosePaper);
        EXPECT_EQ(states.items[0].state, papers == 2 ? command_state::kEnabled : command_state::kDisabled);
    }
}

TEST(ExamScreen, AnExamWithoutPapersShowsAnEmptyScreen) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(qelgen::ExamPlan{}), OpenCoursewareStatus::Opened);
    for (int digit = 0; digit <= 8; ++digit) rig.Digit(digit);
    rig.Key(vk::Down);
    rig.Tap(100, 100);
    rig.RenderAll();
    EXPECT_TRUE(rig.BoxTexts().empty());
    EXPECT_EQ(rig.state().buttons, (std::array<std::uint8_t, exam_button::kCount>{}));
    EXPECT_TRUE(ExamPaperTitles(rig.ctx()).empty());
}

TEST(ExamScreen, TheBlanksHighlightStaysInItsLine) {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"Edges", 4);
    qelgen::ExamQuestionPlan atEnd = QuestionAtLine(true, 1, 0);
    atEnd.blankOffset = 4;  // the last character of line 0
    paper.questions = {atEnd};
    plan.papers.push_back(paper);
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
    const WordSpans& spans = rig.state().spans;
    ASSERT_EQ(spans.lineIndex, 0);
    ASSERT_EQ(spans.wordCount, 2);
    EXPECT_EQ(spans.words[1].start, 3);
    EXPECT_EQ(spans.words[1].start + spans.words[1].length, spans.lineLength);
    rig.RenderAll();
}

TEST(ExamScreen, ExplanationsOfAnyLengthAreShownWhole) {
    qelgen::ExamPlan plan = ScoringExam();
    const std::u16string longText(255, u'解');
    plan.papers[0].explanationGroups = {{longText, longText}};
    plan.papers[0].questions[0].group = 1;
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
    rig.Digit(8);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{longText + u"\n" + longText + u"\n"});
}

// Eleven pictures, one between every three lines: more than the cache holds
// fit on a page and beyond.
qelgen::ExamPlan ElevenPictures() {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"Pictures";
    for (unsigned p = 0; p < 11; ++p) {
        plan.pictures.push_back({qelgen::CheckerPng(8, 4, 0x112233, 0x445566), 4});
        paper.text1 += u"Pic( )";
        paper.stream.Text1({6}).Picture(p);
    }
    paper.text1 += u"End..";
    paper.stream.Text1({5});
    for (int i = 0; i < 40; ++i) {
        paper.text1 += u"Tail.";
        paper.stream.Text1({5});
    }
    paper.stream.End();
    plan.papers.push_back(paper);
    return plan;
}

TEST(ExamScreen, ThePictureCacheNeverDropsAPictureInView) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ElevenPictures()), OpenCoursewareStatus::Opened);
    const ExamCourse& exam = rig.exam();
    ASSERT_EQ(exam.placements.size(), 11u);
    const TextLayout& layout = rig.ctx().mainLayout;
    int checked = 0;
    for (int step = 0; step < 40; ++step) {
        rig.RenderAll();
        std::size_t inView = 0;
        for (const PicturePlacement& placement : exam.placements) {
            if (placement.line >= layout.firstVisibleLine + layout.linesPerPage ||
                placement.line + placement.lineCount < layout.firstVisibleLine)
                continue;
            ++inView;
            const auto& cache = rig.ctx().examScreen->cache;
            const bool cached = std::any_of(cache.begin(), cache.end(), [&](const PictureSlot& slot) {
                return slot.used && slot.picture == placement.picture && slot.image.IsLoaded();
            });
            // Only more pictures in view than slots can leave one out.
            if (inView <= kPictureSlots) {
                EXPECT_TRUE(cached) << "picture " << placement.picture << " step " << step;
                ++checked;
            }
        }
        rig.Key(vk::Down);
    }
    EXPECT_GT(checked, 60);
}

TEST(ExamScreen, PicturesScrolledInByTheScrollBarAreShown) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(ElevenPictures()), OpenCoursewareStatus::Opened);
    TextLayout& layout = rig.ctx().mainLayout;
    const std::uint32_t last = rig.exam().placements.back().line;
    // At the start the eleventh picture waits: ten in view fill the cache.
    // The scroll bar then moves the view straight to it.
    ScrollTo(layout, last, last);
    rig.RenderAll();
    const auto& cache = rig.ctx().examScreen->cache;
    EXPECT_TRUE(std::any_of(cache.begin(), cache.end(), [&](const PictureSlot& slot) {
        return slot.used && slot.picture == 10 && slot.image.IsLoaded();
    }));
}

TEST(ExamScreen, AFailedSaveIsToldOnce) {
    ExamRig rig;
    ASSERT_EQ(rig.OpenExam(TwoPapers()), OpenCoursewareStatus::Opened);
    rig.Digit(2);
    // The medium stops taking writes while the exam is open.
    using Store = testing::WritableMemoryFile::Store;
    const auto store = std::make_shared<Store>(Store{rig.FileBytes()});
    store->failWrites = true;
    rig.ctx().courseFile->file = std::make_unique<testing::WritableMemoryFile>(store);
    OpenExamPaper(rig.ctx(), 1);
    OpenExamPaper(rig.ctx(), 0);
    SwitchMode(rig.ctx(), kHomeScreen, 0, 0);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"保存数据时出现错误!\n可能没有空间了!"});
    EXPECT_EQ(store->bytes, rig.FileBytes());
}

constexpr gfx::Pixel kCheckerA = 0x208040;
constexpr gfx::Pixel kCheckerB = 0x40A060;

// Pictures of whole rows and of parts of rows, each between a text line
// above it and one below it, after a number of lines, and lines to scroll by.
qelgen::ExamPlan PicturesBetweenLines(const std::vector<int>& heights, int width = 100, int linesBefore = 0) {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"Heights";
    for (int i = 0; i < linesBefore; ++i) {
        paper.text1 += u"Lead.";
        paper.stream.Text1({5});
    }
    for (std::size_t p = 0; p < heights.size(); ++p) {
        plan.pictures.push_back(
            {qelgen::CheckerPng(width, heights[p], kCheckerA, kCheckerB), static_cast<std::uint8_t>(heights[p])});
        paper.text1 += u"Above";
        paper.stream.Text1({5}).Picture(static_cast<unsigned>(p));
        paper.text1 += u"Below";
        paper.stream.Text1({5});
    }
    for (int i = 0; i < 12; ++i) {
        paper.text1 += u"Tail.";
        paper.stream.Text1({5});
    }
    paper.stream.End();
    plan.papers.push_back(paper);
    return plan;
}

class ExamPictureTest : public ::testing::TestWithParam<ProfileId> {};

// A picture is centred in the lines the paper keeps for it and stays in
// them: whole, and nothing of it on the line below, whether its height is
// a whole number of rows or not.
TEST_P(ExamPictureTest, APictureStaysInItsReservedLines) {
    ExamRig rig(GetParam());
    const int row = rig.ctx().fontMetrics[0].cjkLineHeight;
    const std::vector<int> heights = {row, 2 * row, row + 1, 2 * row - 3, 5};
    ASSERT_EQ(rig.OpenExam(PicturesBetweenLines(heights)), OpenCoursewareStatus::Opened);
    TextLayout& layout = rig.ctx().mainLayout;
    ASSERT_EQ(layout.lineHeight, row);
    const gfx::Pixel background = gfx::PixelFromColour(rig.ctx().backgroundBrush);
    const gfx::Surface& screen = *rig.ctx().shell.backBuffer;
    const int column = screen.width / 2;  // through the pictures, clear of the text
    const auto& placements = rig.exam().placements;
    ASSERT_EQ(placements.size(), heights.size());
    for (std::size_t p = 0; p < placements.size(); ++p) {
        const PicturePlacement& placement = placements[p];
        const int h = heights[p];
        SCOPED_TRACE(::testing::Message() << "height " << h << " row " << row);
        ASSERT_EQ(placement.lineCount, (h + row - 1) / row);
        ScrollTo(layout, placement.line - 1, placement.line - 1);
        rig.RenderAll();
        const int bandTop = layout.top + static_cast<int>(placement.line - layout.firstVisibleLine) * row;
        const int bandBottom = bandTop + placement.lineCount * row;
        ASSERT_GE(bandTop - row, layout.top);  // the line above and the line below are in view
        ASSERT_LE(bandBottom + row, layout.top + layout.height);
        int first = -1;
        int last = -1;
        // From the line above the picture's lines to the line below them.
        for (int y = bandTop - row; y < bandBottom + row; ++y) {
            if (screen.At(column, y) == background) continue;
            if (first < 0) first = y;
            last = y;
        }
        EXPECT_EQ(first, bandTop + (placement.lineCount * row - h) / 2);
        EXPECT_EQ(last - first + 1, h);
        EXPECT_LT(last, bandBottom);
    }
}

// A picture is centred across the view and stays inside it: one narrower
// than the view with as much room on its left as on its right, and one
// wider than the view, or than the screen, cut to it. At the end of a page
// none covers the frame or the scroll mark beside the view.
TEST_P(ExamPictureTest, APictureIsCentredInTheViewAndKeptInsideIt) {
    const ScreenProfile& profile = GetProfile(GetParam());
    const ExamGeometry& g = ExamGeometryOf(GetParam());
    ASSERT_LT(g.viewWidth, profile.screenWidth - 4);
    const struct {
        int width;
        int left;
        int right;  // the columns the picture takes
    } cases[] = {
        {40, g.viewLeft + (g.viewWidth - 40) / 2, g.viewLeft + (g.viewWidth - 40) / 2 + 40},
        {profile.screenWidth - 4, g.viewLeft, g.viewLeft + g.viewWidth},
        {profile.screenWidth + 20, g.viewLeft, g.viewLeft + g.viewWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width);
        ExamRig rig(GetParam());
        const int row = rig.ctx().fontMetrics[0].cjkLineHeight;
        ASSERT_EQ(rig.OpenExam(PicturesBetweenLines({2 * row}, c.width, 20)), OpenCoursewareStatus::Opened);
        TextLayout& layout = rig.ctx().mainLayout;
        const PicturePlacement& placement = rig.exam().placements.at(0);
        // The picture's lines end the page.
        const std::uint32_t first = placement.line + placement.lineCount - layout.linesPerPage;
        ASSERT_TRUE(ScrollTo(layout, first, first));
        ASSERT_EQ(layout.linesShown, layout.linesPerPage);
        rig.RenderAll();
        const gfx::Surface& screen = *rig.ctx().shell.backBuffer;
        const int bandTop = layout.top + static_cast<int>(placement.line - first) * row;
        int left = screen.width;
        int right = 0;
        int rows = 0;
        for (int y = bandTop; y < bandTop + 2 * row; ++y) {
            bool inRow = false;
            for (int x = 0; x < screen.width; ++x) {
                if (screen.At(x, y) != kCheckerA && screen.At(x, y) != kCheckerB) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                inRow = true;
            }
            rows += inRow ? 1 : 0;
        }
        EXPECT_EQ(rows, 2 * row);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // The frame on either side, and the down mark where there is no scroll bar.
        if (g.frame.right > 0) {
            EXPECT_EQ(screen.At(g.frame.left, bandTop), gfx::PixelFromColour(g.framePen));
            EXPECT_EQ(screen.At(g.frame.right - 1, bandTop), gfx::PixelFromColour(g.framePen));
        }
        if (!profile.hasScrollBar) {
            const int markX = layout.left + layout.width;
            const int markY = layout.top + layout.height - 12;
            const gfx::Pixel background = gfx::PixelFromColour(rig.ctx().backgroundBrush);
            int drawn = 0;
            for (int y = markY; y < markY + 12; ++y)
                for (int x = markX; x < markX + 12; ++x) drawn += screen.At(x, y) != background ? 1 : 0;
            EXPECT_GT(drawn, 0) << "no down mark";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExamPictureTest, testing::AllProfileIds(), testing::ProfileCaseName);

class ExamCommandLineTest : public ::testing::TestWithParam<ProfileId> {};

// Started with an exam on its command line, before its scroll bar is set
// up, the player places and shows the bar as for an exam opened from home.
TEST_P(ExamCommandLineTest, TheScrollBarStandsAsWhenOpenedFromHome) {
    const ProfileId profile = GetParam();
    ExamRig fromHome(profile);
    ASSERT_EQ(fromHome.OpenExam(ScoringExam()), OpenCoursewareStatus::Opened);
    const headless::ScrollBarRecord& home = fromHome.device.host.scrollBar;
    const ExamGeometry& g = ExamGeometryOf(profile);
    ASSERT_EQ(home.y, g.scrollBarY);
    ASSERT_EQ(home.height, g.scrollBarHeight);
    ASSERT_TRUE(home.visible);

    testing::TestDevice device(profile);
    std::vector<std::uint8_t> config(config::kSize, 0);
    config[0] = config::kMarker;
    testing::WriteHostFile(device.ConfigPath(), config);
    const std::filesystem::path exam = device.DataFolder() / "exam.qel";
    testing::WriteHostFile(exam, testing::BuildExam(ScoringExam()).bytes);
    ASSERT_TRUE(SetUpMainWindow(device.ctx, device.files.Map().ToDevice(exam)));
    EXPECT_EQ(device.ctx.screenMode, kExamScreen);
    EXPECT_EQ(device.host.scrollBar.y, home.y);
    EXPECT_EQ(device.host.scrollBar.height, home.height);
    EXPECT_TRUE(device.host.scrollBar.visible);
    TearDownMainWindow(device.ctx);
}

INSTANTIATE_TEST_SUITE_P(ScrollBarProfiles, ExamCommandLineTest,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc), testing::ProfileCaseName);

class ExamScrollBarPagingTest : public ::testing::TestWithParam<ProfileId> {};

// The bar's page area pages the paper down to its last full page, where the
// bar's thumb stops, and back up to its top: every step moves the view one
// way or leaves it, the thumb stands at the first line shown and the view
// is never left part empty. Pages start from the top and from a line below
// it, so that in one of the two the last full page is not a whole number
// of pages down.
TEST_P(ExamScrollBarPagingTest, PagesStopWhereTheBarStops) {
    ExamRig rig(GetParam());
    ASSERT_EQ(rig.OpenExam(GrowingQuestionLines()), OpenCoursewareStatus::Opened);
    const TextLayout& layout = rig.ctx().mainLayout;
    const ScrollBarState& bar = rig.device.host.scrollBar.state;
    const std::uint32_t last = layout.lineCount - layout.linesPerPage;
    ASSERT_GT(layout.lineCount, 3u * layout.linesPerPage);
    ASSERT_EQ(bar.maximum, static_cast<int>(last));
    const auto scroll = [&](std::uint32_t code) {
        UiEvent event;
        event.kind = UiEventKind::ScrollBar;
        event.a = code;
        rig.device.host.Deliver(event);
    };
    for (const std::uint32_t start : {0u, 1u}) {
        scroll(scroll_code::kTop);
        if (start == 1) scroll(scroll_code::kLineDown);
        ASSERT_EQ(layout.firstVisibleLine, start);
        for (const std::uint32_t code : {scroll_code::kPageDown, scroll_code::kPageUp}) {
            const bool down = code == scroll_code::kPageDown;
            for (int step = 0; step < 60; ++step) {
                SCOPED_TRACE(::testing::Message()
                             << "from " << start << (down ? " down" : " up") << " step " << step);
                const std::uint32_t before = layout.firstVisibleLine;
                scroll(code);
                EXPECT_TRUE(down ? layout.firstVisibleLine >= before : layout.firstVisibleLine <= before);
                EXPECT_LE(layout.firstVisibleLine, last);
                EXPECT_EQ(layout.linesShown, layout.linesPerPage);
                EXPECT_EQ(bar.position, static_cast<int>(layout.firstVisibleLine));
            }
            EXPECT_EQ(layout.firstVisibleLine, down ? last : 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScrollBarProfiles, ExamScrollBarPagingTest,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc), testing::ProfileCaseName);

// Answers of every mark, right and wrong: A right on line 1, B wrong on
// line 3, C right on 5, D wrong on 7, true right on 9, false wrong on 11.
qelgen::ExamPlan EveryMark() {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper = testing::FiveCharacterLines(u"Marks", 12);
    const struct {
        bool choice;
        std::uint8_t right, answer;
    } marks[] = {{true, 1, 1}, {true, 1, 2}, {true, 3, 3}, {true, 1, 4}, {false, 1, 1}, {false, 1, 2}};
    std::uint16_t line = 1;
    for (const auto& mark : marks) {
        qelgen::ExamQuestionPlan question = QuestionAtLine(mark.choice, mark.right, line);
        question.answer = mark.answer;
        paper.questions.push_back(question);
        line += 2;
    }
    plan.papers.push_back(paper);
    return plan;
}

bool Near(gfx::Pixel pixel, gfx::Colour colour) {
    const gfx::Pixel wanted = gfx::PixelFromColour(colour);
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>(pixel >> shift & 0xFF);
        const int b = static_cast<int>(wanted >> shift & 0xFF);
        if (std::abs(a - b) > 90) return false;
    }
    return true;
}

// Blanks in a passage (text 1) and in the questions after its lines
// (text 2), line after line, so that their questions take turns between
// the two texts. Every answer is A, and right.
qelgen::ExamPlan BlanksInPassageAndQuestions() {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"Passage";
    for (int pair = 0; pair < 3; ++pair) {
        for (const bool inText2 : {false, true}) {
            const std::u16string_view line = inText2 ? u"他每天( )上学。" : u"Tom ( ) to school.";
            std::u16string& text = inText2 ? paper.text2 : paper.text1;
            qelgen::ExamQuestionPlan question;
            question.blankInText2 = inText2;
            question.right = 1;
            question.answer = 1;
            question.blankOffset = static_cast<std::uint16_t>(text.size() + line.find(u"( )") + 1);
            paper.questions.push_back(question);
            text += line;
            const std::vector<std::uint8_t> run = {static_cast<std::uint8_t>(line.size())};
            if (inText2)
                paper.stream.Text2(run);
            else
                paper.stream.Text1(run);
        }
    }
    paper.stream.End();
    plan.papers.push_back(paper);
    return plan;
}

// A question's mark as drawn in its colour on the question's line: the
// inside of its blank (from after the opening bracket to the closing one),
// the mark's pixels inside and outside it, and the columns they take.
struct DrawnMark {
    bool choice = false;  // "A" to "D"
    int open = 0;
    int close = 0;
    int inside = 0;
    int outside = 0;
    int left = std::numeric_limits<int>::max();
    int right = -1;
};

DrawnMark FindMark(AppContext& ctx, const QuestionEntry& question, gfx::Colour colour) {
    DrawnMark mark;
    mark.choice = question.IsChoice();
    const TextLayout& layout = ctx.mainLayout;
    LinePosition position;
    if (!PositionOfLine(layout, question.line, position)) {
        ADD_FAILURE() << "no line " << question.line;
        return mark;
    }
    const std::u16string_view text(position.text, position.count);
    EXPECT_EQ(text.substr(question.column - 1, 1), u"(") << "line " << question.line;
    EXPECT_EQ(text.substr(question.column + 1, 1), u")") << "line " << question.line;
    TextDrawing measuring = BeginTextDrawing(ctx, 0);
    std::uint8_t hint = 0;
    mark.open = layout.left + TextWidth(text.substr(0, question.column), ctx.textPainter, &hint);
    mark.close = layout.left + TextWidth(text.substr(0, question.column + 1), ctx.textPainter, &hint);
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    const int top = layout.top + static_cast<int>(question.line - layout.firstVisibleLine) * layout.lineHeight;
    for (int y = top; y < top + layout.lineHeight; ++y) {
        for (int x = layout.left; x < layout.left + layout.width; ++x) {
            if (!Near(screen.At(x, y), colour)) continue;
            ++(x >= mark.open && x < mark.close ? mark.inside : mark.outside);
            mark.left = std::min(mark.left, x);
            mark.right = std::max(mark.right, x);
        }
    }
    return mark;
}

// The marks of the answered questions in view, with the results shown.
std::vector<DrawnMark> MarksShown(ExamRig& rig) {
    rig.Digit(0);
    EXPECT_EQ(rig.state().resultsShown, 1);
    rig.RenderAll();
    const TextLayout& layout = rig.ctx().mainLayout;
    std::vector<DrawnMark> marks;
    for (std::size_t q = 0; q < rig.exam().questions.size(); ++q) {
        const QuestionEntry& question = rig.exam().questions[q];
        if (question.line >= layout.firstVisibleLine + layout.linesShown) continue;  // the smallest screen
        const std::optional<QuestionInfo> info = GetQuestionInfo(rig.exam(), static_cast<std::uint16_t>(q));
        if (!info || info->state == answer_state::kUnanswered) continue;
        marks.push_back(FindMark(rig.ctx(), question, info->state == answer_state::kRight ? kGreen : kRed));
    }
    return marks;
}

class ExamMarkTest : public ::testing::TestWithParam<ProfileId> {};

// With the results shown every mark is drawn in its colour between its
// blank's brackets, none of it over the closing one: marks of every kind,
// and marks of blanks in both texts of a paper.
TEST_P(ExamMarkTest, MarksStayInsideTheirBlanks) {
    const struct {
        const char* name;
        qelgen::ExamPlan plan;
    } papers[] = {{"every mark", EveryMark()}, {"passage and questions", BlanksInPassageAndQuestions()}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        ExamRig rig(GetParam());
        ASSERT_EQ(rig.OpenExam(paper.plan), OpenCoursewareStatus::Opened);
        const std::vector<DrawnMark> marks = MarksShown(rig);
        EXPECT_GE(marks.size(), 5u);
        for (std::size_t m = 0; m < marks.size(); ++m) {
            EXPECT_GT(marks[m].inside, 0) << "mark " << m;
            EXPECT_EQ(marks[m].outside, 0) << "mark " << m;
        }
    }
}

// A letter stands in the middle of its blank: as much room on its left as
// on its right, to a pixel or two of the glyph's own sides. (The thin,
// smoothed strokes of "√" and "×" do not give their extent so exactly.)
TEST_P(ExamMarkTest, LettersAreCentredInTheirBlanks) {
    ExamRig rig(GetParam());
    ASSERT_EQ(rig.OpenExam(EveryMark()), OpenCoursewareStatus::Opened);
    const std::vector<DrawnMark> marks = MarksShown(rig);
    ASSERT_GE(marks.size(), 4u);
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const DrawnMark& mark = marks[m];
        if (!mark.choice) continue;
        ASSERT_GT(mark.inside, 0) << "mark " << m;
        const int leftRoom = mark.left - mark.open;
        const int rightRoom = mark.close - 1 - mark.right;
        EXPECT_LE(std::abs(leftRoom - rightRoom), 2)
            << "mark " << m << ": " << leftRoom << " left, " << rightRoom << " right";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExamMarkTest, testing::AllProfileIds(), testing::ProfileCaseName);

class ExamBlankLayoutTest : public ::testing::TestWithParam<ProfileId> {};

// However long its line, a blank stays whole between its brackets on one
// line, and every line, measured as it is drawn with its blank widened,
// fits the view.
TEST_P(ExamBlankLayoutTest, NoLineBreaksInsideABlank) {
    ExamRig rig(GetParam());
    ASSERT_EQ(rig.OpenExam(GrowingQuestionLines()), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    const TextLayout& layout = ctx.mainLayout;
    ASSERT_GT(layout.lineCount, rig.exam().questions.size());  // some lines wrap
    for (const QuestionEntry& question : rig.exam().questions) {
        LinePosition position;
        ASSERT_TRUE(PositionOfLine(layout, question.line, position));
        const std::u16string_view text(position.text, position.count);
        ASSERT_GE(question.column, 1);
        EXPECT_EQ(text.substr(question.column - 1, 3), u"( )") << "line " << question.line;
    }
    TextDrawing measuring = BeginTextDrawing(ctx, 0);
    for (std::uint32_t line = 0; line < layout.lineCount; ++line) {
        LinePosition position;
        ASSERT_TRUE(PositionOfLine(layout, line, position));
        std::u16string_view text(position.text, position.count);
        while (!text.empty() && text.back() == u' ') text.remove_suffix(1);  // a word's space may overhang
        std::uint8_t hint = 0;
        EXPECT_LE(TextWidth(text, ctx.textPainter, &hint), layout.width) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExamBlankLayoutTest, testing::AllProfileIds(), testing::ProfileCaseName);

std::vector<std::u16string> examWordsLookedUp;
void RecordExamLookUp(AppContext&, std::u16string_view word) { examWordsLookedUp.emplace_back(word); }

class ExamWordMarkingTest : public ::testing::TestWithParam<ProfileId> {};

// Marking words along a question's line steps from the word before its
// blank to the word after it: the blank is no word to look up.
TEST_P(ExamWordMarkingTest, StepsOverTheBlank) {
    qelgen::ExamPlan plan;
    qelgen::ExamPaperPlan paper;
    paper.title = u"Marking";
    paper.text1 = u"1. Tom ( ) to school.Next line.";
    qelgen::ExamQuestionPlan question;
    question.right = 1;
    question.blankOffset = 8;
    paper.questions = {question};
    paper.stream.Text1({21}).Text1({10}).End();
    plan.papers.push_back(paper);
    ExamRig rig(GetParam());
    ASSERT_EQ(rig.OpenExam(plan), OpenCoursewareStatus::Opened);
    rig.Command(cmd::kLookUp);
    const std::int32_t line = rig.state().spans.lineIndex;
    ASSERT_EQ(line, 0);
    rig.ctx().textViewHooks.lookUpWord = RecordExamLookUp;
    examWordsLookedUp.clear();
    for (int step = 0; step < 10 && rig.state().spans.lineIndex == line; ++step) {
        rig.Key(vk::Return);
        rig.Key(vk::Right);
    }
    EXPECT_EQ(examWordsLookedUp, (std::vector<std::u16string>{u"Tom", u"to", u"school"}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExamWordMarkingTest, testing::AllProfileIds(), testing::ProfileCaseName);

class ExamPaintTest : public ::testing::TestWithParam<ProfileId> {};

TEST_P(ExamPaintTest, TheDemoExamPaintsAndAnswers) {
    ExamRig rig(GetParam());
    ASSERT_EQ(rig.OpenExam(qelgen::DemoExam(), true), OpenCoursewareStatus::Opened);
    rig.RenderAll();
    const std::vector<gfx::Pixel> before = rig.Pixels();
    ASSERT_GE(rig.Current(), 0);
    rig.Digit(2);
    rig.Key(vk::Down);
    rig.Key(vk::Right);
    rig.Digit(7);
    rig.Command(cmd::kLookUp);
    rig.Key(vk::Right);
    rig.Command(cmd::kLookUp);
    rig.Digit(0);
    rig.RenderAll();
    EXPECT_NE(rig.Pixels(), before);
    EXPECT_EQ(rig.exam().answers[0], 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExamPaintTest, testing::AllProfileIds(), testing::ProfileCaseName);

}  // namespace
}  // namespace vane
