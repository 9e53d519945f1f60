/*
 * Tests the word-drill screen end to end through DrillScreenRig. Each test builds a drill image,
 * opens it as the player does, and drives it with commands, keys and taps. It then checks the
 * screen's state, the back buffer's pixels, or the bytes saved to the file after Close. The state
 * byte an answer should leave comes from AfterAnswer, which replays that answer on the drill data
 * alone, so the screen is measured against the data layer rather than against fixed numbers. The
 * answer steps run as a table; the opening, quiz, notes and quick-view checks are single tests;
 * painting checks repeat across profiles.
 */
#include "screens/drill/drill_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mode_switch.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_state.h"
#include "tests/profile_cases.h"
#include "tests/screens/drill_screen_rig.h"
#include "tests/screens/golden_picture.h"
#include "tests/screens/phonetic_ink.h"
#include "tests/tools/demo_tree.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

using testing::BuildDrill;
using testing::DrillScreenRig;
using testing::kSomeMinute;
using testing::NumberedDrill;
using testing::StoredDrill;
namespace button = drill_button;

// The new-word bit of a state byte; tests OR a counter into it. In the cases below, counter 0 is a
// new word, 1 and 2 are recall words, and 3 and 4 are quiz words; for example, kNew | 3 opens in
// the quiz.
constexpr std::uint8_t kNew = drill_word_state::kNew;
// Marks a case that records no answer, so AfterAnswer returns the state byte exactly as loading
// leaves it.
constexpr int kNoAnswer = -1;

// Numbered words that all start in the same state byte.
qelgen::DrillPlan DrillAt(std::size_t words, std::uint8_t state) {
    qelgen::DrillPlan plan = NumberedDrill(words);
    for (auto& word : plan.words) word.state = state;
    return plan;
}

// The state byte the data gives a word of the learn list after an answer.
std::uint8_t AfterAnswer(const qelgen::DrillPlan& plan, std::uint16_t index, int answer) {
    // Builds the same image, loads it at kSomeMinute as the rig does, selects the learn list, and
    // applies the answer directly to the data. The byte this leaves is the one the screen should
    // have saved.
    StoredDrill stored(BuildDrill(plan));
    stored.Load(kSomeMinute);
    EXPECT_TRUE(SelectDrillList(stored.drill, drill_list::kLearn));
    if (answer != kNoAnswer) RecordDrillAnswer(stored.drill, index, answer);
    return stored.drill.states[index];
}

// Strong red only, reading the pixel as 0xRRGGBB: red above 200, green and blue below 80. For
// example, 0xFF2010 counts, but 0xC05050 does not, since 0xC0 is 192.
bool IsRed(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
}

// Counts red pixels in the box; its right and bottom edges are excluded.
int RedPixels(DrillScreenRig& rig, const gfx::Rect& box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += IsRed(rig.Pixel(x, y)) ? 1 : 0;
    return count;
}

// ---- The word view's state machine ---------------------------------------

enum class Act { kCommand, kKey, kTapShow, kTapNext, kTapGrade, kPickRight, kPickWrong, kTapRight };

// What value holds depends on act: a command id for kCommand, a virtual key for kKey, a grade
// button id for kTapGrade. The other acts ignore it.
struct Step {
    Act act;
    int value = 0;
};

// counter goes into the low bits of every word's state, next to kNew. revealed is checked only
// when answer is kNoAnswer.
struct AnswerCase {
    const char* name;
    int counter;
    std::vector<Step> steps;
    int answer;  // what the word's state byte shows afterwards, or kNoAnswer
    bool revealed;
};

// A wrong quiz slot other than the one of the next button.
int WrongSlot(const DrillScreen& d) {
    // Searches from the last slot down. It skips the right choice and the slot whose command id is
    // also the next button's, so picking it cannot act as a next. Returns -1 when nothing is left,
    // for example with one choice and rightChoice 0.
    for (int slot = d.choiceCount - 1; slot >= 0; --slot)
        if (slot != d.rightChoice && slot != button::kNextOrShow - button::kFirstChoice) return slot;
    return -1;
}

void Perform(DrillScreenRig& rig, const Step& step) {
    const DrillGeometry& g = DrillGeometryOf(rig.ctx().profile->id);
    const DrillScreen& d = rig.drill();
    // Ten pixels below the top of the button row, the height every tap on a button uses.
    const int row = g.buttonRow.top + 10;
    switch (step.act) {
    case Act::kCommand: rig.Command(static_cast<std::uint32_t>(step.value)); break;
    case Act::kKey: rig.Key(static_cast<std::uint32_t>(step.value)); break;
    case Act::kTapShow: rig.Tap(g.show.x + g.show.w / 2, row); break;
    case Act::kTapNext: rig.Tap(g.next.x + g.next.w / 2, row); break;
    // Grade buttons sit side by side from g.grades.x, one GradeWidth each, in the order of their
    // ids starting at kDidNotKnow. Five pixels in lands inside the wanted one.
    case Act::kTapGrade: rig.Tap(g.grades.x + (step.value - button::kDidNotKnow) * g.GradeWidth() + 5, row); break;
    case Act::kPickRight: rig.Command(static_cast<std::uint32_t>(button::kFirstChoice + d.rightChoice)); break;
    case Act::kPickWrong: rig.Command(static_cast<std::uint32_t>(button::kFirstChoice + WrongSlot(d))); break;
    // Quiz rows start at quizTop and lie quizStep apart. The tap lands 20 pixels into the choice
    // column and 5 into the row.
    case Act::kTapRight: rig.Tap(g.choiceX + 20, g.quizTop + d.rightChoice * g.quizStep + 5); break;
    }
}

class DrillAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Opens six words, all at the case's counter, and performs the steps. When an answer is expected,
// the byte saved on Close must match what AfterAnswer gives. When none is expected, the same word
// must still be shown, with the case's reveal state.
TEST_P(DrillAnswerTest, TheAnswerReachesTheFile) {
    const AnswerCase& c = GetParam();
    const qelgen::DrillPlan plan = DrillAt(6, static_cast<std::uint8_t>(kNew | c.counter));
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    ASSERT_EQ(rig.ctx().screenMode, kDrillScreen);
    DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.word.loaded);
    const std::uint16_t index = d.word.index;
    for (const Step& step : c.steps) Perform(rig, step);
    // Taken before Close, which leaves the screen and its word.
    const bool sameWord = d.word.loaded && d.word.index == index;
    if (c.answer == kNoAnswer) {
        EXPECT_TRUE(sameWord);
        EXPECT_EQ(d.revealed, c.revealed);
    }
    rig.Close();
    EXPECT_EQ(rig.FileState(index), AfterAnswer(plan, index, c.answer));
}

// A grade given before the show, or Return on an unanswered quiz, changes nothing. A new word
// counts as revealed from the start, so its ignored grade still leaves revealed true. A wrong quiz
// pick only reveals; the next act records kDidNotKnow, whether it is the next command, a tap, or
// any key.
const AnswerCase kAnswerCases[] = {
    {"new_word_next_command", 0, {{Act::kCommand, button::kNextOrShow}}, drill_answer::kSeen, false},
    {"new_word_enter", 0, {{Act::kKey, vk::Return}}, drill_answer::kSeen, false},
    {"new_word_next_tap", 0, {{Act::kTapNext}}, drill_answer::kSeen, false},
    {"new_word_grade_ignored", 0, {{Act::kCommand, button::kRight}}, kNoAnswer, true},
    {"recall_show", 1, {{Act::kCommand, button::kNextOrShow}}, kNoAnswer, true},
    {"recall_grade_before_show_ignored", 1, {{Act::kCommand, button::kRight}}, kNoAnswer, false},
    {"recall_enter_shows", 2, {{Act::kKey, vk::Return}}, kNoAnswer, true},
    {"recall_did_not_know", 1, {{Act::kCommand, button::kNextOrShow}, {Act::kCommand, button::kDidNotKnow}},
     drill_answer::kDidNotKnow, false},
    {"recall_start_again", 2, {{Act::kCommand, button::kNextOrShow}, {Act::kCommand, button::kNextOrShow}},
     drill_answer::kStartAgain, false},
    {"recall_right", 1, {{Act::kCommand, button::kNextOrShow}, {Act::kCommand, button::kRight}},
     drill_answer::kRight, false},
    {"recall_finished", 2, {{Act::kKey, vk::Return}, {Act::kCommand, button::kFinished}},
     drill_answer::kFinished, false},
    {"recall_taps", 1, {{Act::kTapShow}, {Act::kTapGrade, button::kRight}}, drill_answer::kRight, false},
    {"quiz_right", 3, {{Act::kPickRight}}, drill_answer::kRight, false},
    {"quiz_right_tap", 4, {{Act::kTapRight}}, drill_answer::kRight, false},
    {"quiz_enter_unanswered_ignored", 3, {{Act::kKey, vk::Return}}, kNoAnswer, false},
    {"quiz_wrong_shows_right", 3, {{Act::kPickWrong}}, kNoAnswer, true},
    {"quiz_wrong_then_next", 3, {{Act::kPickWrong}, {Act::kCommand, button::kNextOrShow}},
     drill_answer::kDidNotKnow, false},
    {"quiz_wrong_then_next_tap", 4, {{Act::kPickWrong}, {Act::kTapNext}}, drill_answer::kDidNotKnow, false},
    {"quiz_wrong_then_any_key", 4, {{Act::kPickWrong}, {Act::kKey, vk::Up}},
     drill_answer::kDidNotKnow, false},
};

// Each case is named by its own name field.
INSTANTIATE_TEST_SUITE_P(Steps, DrillAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What the word view shows ----------------------------------------------

bool IsInk(std::uint32_t pixel) {
    // Dark ink: all three channels below 128.
    return (pixel >> 16 & 0xFF) < 128 && (pixel >> 8 & 0xFF) < 128 && (pixel & 0xFF) < 128;
}

// Dark pixels in the row of a line of the main layout.
int InkInLine(DrillScreenRig& rig, std::uint32_t line) {
    // Counts dark pixels across the word view's clear area, in the row band of one layout line.
    const TextLayout& layout = rig.ctx().mainLayout;
    const DrillGeometry& g = DrillGeometryOf(rig.ctx().profile->id);
    const int top = layout.top + static_cast<int>(line - layout.firstVisibleLine) * layout.lineHeight;
    int count = 0;
    for (int y = top; y < top + layout.lineHeight; ++y)
        for (int x = g.wordClear.left; x < g.wordClear.right; ++x) count += IsInk(rig.Pixel(x, y)) ? 1 : 0;
    return count;
}

// reveal sends the show command before painting. explanation is whether red ink should appear in
// the word view.
struct ShownCase {
    const char* name;
    int counter;
    bool reveal;
    bool explanation;  // red text of the explanation drawn
};

class DrillShownTest : public ::testing::TestWithParam<std::tuple<ProfileId, ShownCase>> {};

// The phonetic goes with the headword: at counter 1 before the show
// command it is drawn, though the explanation below it is not.
TEST_P(DrillShownTest, ThePhoneticShowsWithTheHeadword) {
    const auto& [profile, c] = GetParam();
    DrillScreenRig rig(profile);
    ASSERT_EQ(rig.Open(BuildDrill(DrillAt(3, static_cast<std::uint8_t>(kNew | c.counter)))),
              OpenCoursewareStatus::Opened);
    DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.word.loaded);
    if (c.reveal) rig.Command(button::kNextOrShow);
    rig.RenderAll();
    // The phonetic section must exist, so the ink is counted in a line that is really there.
    const std::uint32_t phonetic = d.sections[drill_section::kPhonetic];
    ASSERT_NE(phonetic, kNoSection);
    EXPECT_GT(InkInLine(rig, phonetic), 0);
    const DrillGeometry& g = DrillGeometryOf(profile);
    // Any red pixel in the word view is taken as the explanation being drawn.
    EXPECT_EQ(RedPixels(rig, g.wordClear) > 0, c.explanation);
}

// A new word shows its explanation at once; a recall word hides it until the show command.
const ShownCase kShownCases[] = {
    {"new_word", 0, false, true},
    {"recall_before_show", 1, false, false},
    {"recall_after_show", 1, true, true},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrillShownTest,
    ::testing::Combine(::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc), ::testing::ValuesIn(kShownCases)),
    [](const auto& info) {
        // ProfileCaseName takes a TestParamInfo; index 0 is given because the name comes from the
        // profile alone.
        return testing::ProfileCaseName(::testing::TestParamInfo<ProfileId>(std::get<0>(info.param), 0)) + "_" +
               std::get<1>(info.param).name;
    });

// A button acts only when the pen is lifted on the button it went down on.
TEST(DrillButtons, ReleasingOnAnotherButtonActivatesNothing) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(DrillAt(4, kNew | 1))), OpenCoursewareStatus::Opened);
    DrillScreen& d = rig.drill();
    rig.Command(button::kNextOrShow);  // show: the grade buttons come
    ASSERT_TRUE(d.revealed);
    const std::uint16_t index = d.word.index;
    const DrillGeometry& g = DrillGeometryOf(ProfileId::Vga);
    const int row = g.buttonRow.top + 10;
    // Grades are counted from 1 here, one GradeWidth per column, 5 pixels into the column. The
    // final check treats column 3 as kRight.
    const auto pen = [&](UiEventKind kind, int grade) {
        UiEvent event;
        event.kind = kind;
        event.a = static_cast<std::uint32_t>(g.grades.x + (grade - 1) * g.GradeWidth() + 5);
        event.b = row;
        rig.device.host.Deliver(event);
    };
    // Down on the first grade, up on the third: no answer, and the word and its reveal stay.
    pen(UiEventKind::PenDown, 1);
    pen(UiEventKind::PenUp, 3);
    EXPECT_TRUE(d.word.loaded);
    EXPECT_EQ(d.word.index, index);
    EXPECT_TRUE(d.revealed);
    // Down and up on the same grade answers.
    pen(UiEventKind::PenDown, 3);
    pen(UiEventKind::PenUp, 3);
    // An answer moves the screen to another word.
    EXPECT_NE(d.word.index, index);
    rig.Close();
    // The saved byte must equal the one kRight leaves in the data.
    EXPECT_EQ(rig.FileState(index), AfterAnswer(DrillAt(4, kNew | 1), index, drill_answer::kRight));
}

// ---- Opening --------------------------------------------------------------

// Two words learned long ago and due now, two new ones.
qelgen::DrillPlan DrillWithDueWords() {
    // The drill starts 200 minutes before the open. Words 0 and 1 are not new, with review set to
    // 100 << 4, which the opening tests find due. Words 2 and 3 stay as NumberedDrill leaves them.
    qelgen::DrillPlan plan = NumberedDrill(4);
    plan.startMinute = kSomeMinute - 200;
    for (std::size_t i = 0; i < 2; ++i) {
        plan.words[i].state = 0x00;
        plan.words[i].review = 100u << 4;
    }
    return plan;
}

TEST(DrillOpening, DueWordsAskWhetherToReview) {
    // Yes must choose the review list and no the learn list; a word is loaded either way.
    for (const bool yes : {true, false}) {
        DrillScreenRig rig;
        // The answer the test device gives the next question box.
        rig.device.host.questionAnswers = {yes};
        ASSERT_EQ(rig.Open(BuildDrill(DrillWithDueWords())), OpenCoursewareStatus::Opened);
        EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"有可以复习的单词,复习吗?"});
        EXPECT_EQ(rig.drill().course.currentList, yes ? drill_list::kReview : drill_list::kLearn);
        EXPECT_TRUE(rig.drill().word.loaded);
    }
}

// Pixels of a box that differ from colour: what was drawn over its ground.
int InkIn(DrillScreenRig& rig, const gfx::Rect& box, gfx::Colour colour) {
    // Counts pixels in the box that differ from the given colour, that is, what was painted over
    // that ground.
    const std::uint32_t ground = gfx::PixelFromColour(colour);
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += rig.Pixel(x, y) != ground ? 1 : 0;
    return count;
}

// While the review question stands over the screen no list is chosen: the
// header names none and counts nothing, and no list's end text shows.
TEST(DrillOpening, BehindTheReviewQuestionNoListIsNamedOrCounted) {
    DrillScreenRig rig;
    const DrillGeometry& g = DrillGeometryOf(rig.ctx().profile->id);
    std::vector<int> inkWhileAsked;
    // Runs while the box is up. It repaints everything and counts ink in the header's label and
    // count, against skin colour 2, and in the list area, against the background brush.
    rig.device.host.onBoxShown = [&](const MessageBoxRequest&) {
        rig.RenderAll();
        const AppContext& ctx = rig.ctx();
        inkWhileAsked = {InkIn(rig, g.label, ctx.skinColours[2]), InkIn(rig, g.count, ctx.skinColours[2]),
                         InkIn(rig, g.listClear, ctx.backgroundBrush)};
    };
    rig.device.host.questionAnswers = {true};
    ASSERT_EQ(rig.Open(BuildDrill(DrillWithDueWords())), OpenCoursewareStatus::Opened);
    // While the question is up, nothing is painted in any of the three.
    EXPECT_EQ(inkWhileAsked, (std::vector<int>{0, 0, 0}));
    rig.RenderAll();
    // Once it is answered, the header names and counts the chosen list.
    EXPECT_GT(InkIn(rig, g.label, rig.ctx().skinColours[2]), 0);
    EXPECT_GT(InkIn(rig, g.count, rig.ctx().skinColours[2]), 0);
}

// A drill with no due word asks no question and opens on the learn list.
TEST(DrillOpening, NoDueWordAsksNothing) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(4))), OpenCoursewareStatus::Opened);
    EXPECT_TRUE(rig.BoxTexts().empty());
    EXPECT_EQ(rig.drill().course.currentList, drill_list::kLearn);
}

TEST(DrillOpening, AWordLearnedComesBackForReviewTwentyMinutesLater) {
    DrillScreenRig rig;
    // A single recall word, which the show and finished commands take off the learn list.
    ASSERT_EQ(rig.Open(BuildDrill(DrillAt(1, kNew | 1))), OpenCoursewareStatus::Opened);
    rig.Command(button::kNextOrShow);
    rig.Command(button::kFinished);  // finished: the word leaves the learn list
    EXPECT_FALSE(rig.drill().word.loaded);
    rig.Close();
    // At 19 minutes it is not due yet: reopening asks nothing.
    testing::SetMinute(rig.device.host.clock, kSomeMinute + 19);
    ASSERT_EQ(rig.Reopen(), OpenCoursewareStatus::Opened);
    EXPECT_TRUE(rig.BoxTexts().empty());
    rig.Close();
    // At 21 minutes it is due: the question comes, and yes leads to the review list with word 0.
    testing::SetMinute(rig.device.host.clock, kSomeMinute + 21);
    rig.device.host.questionAnswers = {true};
    ASSERT_EQ(rig.Reopen(), OpenCoursewareStatus::Opened);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"有可以复习的单词,复习吗?"});
    EXPECT_EQ(rig.drill().course.currentList, drill_list::kReview);
    ASSERT_TRUE(rig.drill().word.loaded);
    EXPECT_EQ(rig.drill().word.index, 0);
}

TEST(DrillOpening, ClearingAsksThenMakesEveryWordNew) {
    DrillScreenRig rig;
    // The review question is answered no, so the drill opens on the learn list with two words due.
    rig.device.host.questionAnswers = {false};
    ASSERT_EQ(rig.Open(BuildDrill(DrillWithDueWords())), OpenCoursewareStatus::Opened);
    rig.device.host.questionAnswers = {false};
    // The first clear is declined: both words stay due.
    rig.Command(drill_cmd::kClearRecords);
    EXPECT_EQ(rig.drill().course.reviewCount, 2);
    rig.device.host.questionAnswers = {true};
    // The second clear is accepted.
    rig.Command(drill_cmd::kClearRecords);
    ASSERT_EQ(rig.BoxTexts().size(), 3u);  // the review question, then clearing asked twice
    EXPECT_EQ(rig.BoxTexts()[2], u"清除记录将删除学习、复习、笔记等信息！是否继续？");
    EXPECT_EQ(rig.drill().course.currentList, drill_list::kLearn);
    EXPECT_EQ(rig.drill().course.learnCount, 4);
    rig.Close();
    // Every saved byte is exactly kNew, so the counter bits are cleared as well.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rig.FileState(i), kNew) << i;
}

// ---- The quiz ----------------------------------------------------------------

// The text of a quiz slot's first line.
std::u16string SlotText(DrillScreenRig& rig, std::size_t slot) {
    // Finds the slot's section line in the main layout and copies that line's characters.
    const DrillScreen& d = rig.drill();
    LinePosition position;
    EXPECT_TRUE(PositionOfLine(rig.ctx().mainLayout, d.sections[drill_section::kFirstChoice + slot], position));
    return std::u16string(position.text, position.count);
}

TEST(DrillQuiz, TheRightAnswerSitsInItsSlotAndTurnsRedAfterAWrongPick) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(DrillAt(6, kNew | 3))), OpenCoursewareStatus::Opened);
    DrillScreen& d = rig.drill();
    // Six words give the quiz four choices.
    ASSERT_EQ(d.choiceCount, 4);
    EXPECT_EQ(SlotText(rig, d.rightChoice), d.word.explanation);
    const DrillGeometry& g = DrillGeometryOf(ProfileId::Vga);
    const auto rowBox = [&](int slot) {
        const int top = g.quizTop + slot * g.quizStep;
        return gfx::Rect{g.choiceX, top, g.choiceX + g.choiceWidth, top + g.quizHeight};
    };
    // Before a wrong pick, the right slot shows no red.
    EXPECT_EQ(RedPixels(rig, rowBox(d.rightChoice)), 0);
    rig.Command(static_cast<std::uint32_t>(button::kFirstChoice + WrongSlot(d)));
    EXPECT_TRUE(d.revealed);
    // After a wrong pick, only the right slot turns red; the wrongly picked slot stays uncoloured.
    EXPECT_GT(RedPixels(rig, rowBox(d.rightChoice)), 0);
    EXPECT_EQ(RedPixels(rig, rowBox(WrongSlot(d))), 0);
}

class SmallQuizTest : public ::testing::TestWithParam<int> {};

// Runs with one to four words, so there are fewer wrong choices to offer.
TEST_P(SmallQuizTest, OffersOnlyTheChoicesThereAre) {
    const int words = GetParam();
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(DrillAt(static_cast<std::size_t>(words), kNew | 3))),
              OpenCoursewareStatus::Opened);
    DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.word.loaded);
    // The data give the wrong choices they can find; the quiz offers those.
    EXPECT_EQ(d.choiceCount, d.word.choiceCount + 1);
    EXPECT_LE(d.choiceCount, words);
    ASSERT_LT(d.rightChoice, d.choiceCount);
    EXPECT_EQ(SlotText(rig, d.rightChoice), d.word.explanation);
    // Slots past the choices take no key and no tap.
    const std::uint16_t index = d.word.index;
    const DrillGeometry& g = DrillGeometryOf(ProfileId::Vga);
    // Command and tap on every slot from choiceCount up to 3. Neither may reveal or change the
    // word.
    for (int slot = d.choiceCount; slot < 4; ++slot) {
        rig.Command(static_cast<std::uint32_t>(button::kFirstChoice + slot));
        rig.Tap(g.choiceX + 20, g.quizTop + slot * g.quizStep + 5);
        EXPECT_FALSE(d.revealed);
        EXPECT_EQ(d.word.index, index);
    }
    // Paints the short quiz once more after the ignored presses.
    rig.RenderAll();
}

INSTANTIATE_TEST_SUITE_P(Words, SmallQuizTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return std::to_string(info.param) + "_words"; });

// ---- Notes, header -------------------------------------------------------------

TEST(DrillNotes, AddingTwiceTellsOnceAndRemovingInTheNotesListMovesOn) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(3))), OpenCoursewareStatus::Opened);
    // The second add of the same word must give no second box.
    rig.Command(drill_cmd::kAddNote);
    rig.Command(drill_cmd::kAddNote);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"添加笔记成功!"});
    rig.Command(drill_cmd::kNotes);
    DrillScreen& d = rig.drill();
    ASSERT_EQ(d.course.currentList, drill_list::kNotes);
    ASSERT_TRUE(d.word.loaded);
    // Removing the only note inside the notes list leaves nothing to show there.
    rig.Command(drill_cmd::kDeleteNote);
    EXPECT_EQ(rig.BoxTexts().back(), u"删除笔记成功!");
    EXPECT_FALSE(d.word.loaded);  // no note is left
    EXPECT_EQ(d.course.notesCount, 0);
}

// ---- The quick-memorise view ------------------------------------------------------

TEST(DrillQuickView, MarksKnownWordsAndLeavesIntoTheList) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(5))), OpenCoursewareStatus::Opened);
    // Opens the quick view on five new words, one row each.
    rig.Command(drill_cmd::kQuickLearn);
    DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.quick);
    EXPECT_EQ(d.quick->rowCount, 5);
    // Marks row 0 as known, row 1 as a note, and row 2 as known. Rows 3 and 4 are left alone.
    rig.Command(button::kKnownButton);  // known: row 0
    rig.Key(vk::Down);
    EXPECT_EQ(d.quick->currentRow, 1);
    rig.Command(button::kNoteButton);  // note: row 1
    rig.Key(vk::Down);
    rig.Command(button::kKnownButton);  // known: row 2
    rig.Command(drill_cmd::kShowWord);
    // The list button leaves the quick view for the learn list. The two known words left it, so 3
    // words remain, and one word holds a note.
    rig.Command(button::kListButton);
    EXPECT_FALSE(d.quick);
    EXPECT_EQ(d.course.currentList, drill_list::kLearn);
    EXPECT_EQ(d.course.learnCount, 3);
    EXPECT_EQ(d.course.notesCount, 1);
    ASSERT_TRUE(d.word.loaded);
    rig.Close();
    // Known words are saved without kNew; the note word keeps kNew and gains kNote; untouched word
    // 3 keeps exactly kNew.
    EXPECT_EQ(rig.FileState(0) & kNew, 0);
    EXPECT_EQ(rig.FileState(1), kNew | drill_word_state::kNote);
    EXPECT_EQ(rig.FileState(2) & kNew, 0);
    EXPECT_EQ(rig.FileState(3), kNew);
    // The first byte of the drill mode's stored settings holds the quick display chosen by
    // kShowWord.
    EXPECT_EQ(rig.StoredSettings(kDrillScreen)[0], quick_display::kWords);
}

TEST(DrillQuickView, TheCurrentRowFollowsTheCursorNotThePaint) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(5))), OpenCoursewareStatus::Opened);
    rig.Command(drill_cmd::kQuickAll);
    DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.quick);
    const DrillGeometry& g = DrillGeometryOf(ProfileId::Vga);
    const int rowHeight = d.quick->rowList.lineHeight;
    // Two pixels into the fourth row below viewTop, which is row 3 when rows start there at
    // rowHeight each.
    rig.Tap(20, g.viewTop + 3 * rowHeight + 2);
    EXPECT_EQ(d.quick->currentRow, 3);
    const std::uint8_t marks = d.quick->rows[3].marks;
    rig.RenderAll();
    rig.RenderAll();
    // Two full paints later the current row is still 3, so painting does not move it.
    EXPECT_EQ(d.quick->currentRow, 3);
    rig.Tap(20, g.viewTop + 3 * rowHeight + 2);  // a second tap shows the row's explanation
    // XOR: the second tap flips only the show-explanation mark of the row.
    EXPECT_EQ(d.quick->rows[3].marks, marks ^ quick_mark::kShowExplanation);
    rig.Command(drill_cmd::kAddNote);
    // The note goes to row 3's word.
    EXPECT_TRUE(d.course.states[3] & drill_word_state::kNote);
}

TEST(DrillQuickView, AnotherDrillChosenUnderTheQuickViewLeavesConsistentSlots) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(5))), OpenCoursewareStatus::Opened);
    rig.Command(drill_cmd::kQuickAll);
    ASSERT_TRUE(rig.drill().quick);
    rig.Command(cmd::kChooseCourseware);
    ASSERT_TRUE(rig.ctx().selectionPopup);
    // The list picks another drill: the screen's courseware changes under the list.
    ASSERT_EQ(rig.Open(BuildDrill(NumberedDrill(3)), "other.qel"), OpenCoursewareStatus::Opened);
    EXPECT_FALSE(rig.drill().quick);
    EXPECT_EQ(rig.drill().course.state.wordCount, 3);
    EXPECT_EQ(rig.ctx().screenMode, kDrillScreen);
    rig.RenderAll();
    // Return after the change must act on the new drill's three words and load one of them.
    rig.Key(vk::Return);
    rig.RenderAll();
    EXPECT_TRUE(rig.drill().word.loaded);
}

// ---- Nothing left behind ---------------------------------------------------------

// Pixels other than the background in the strip between the header and the
// word view and in the margin left of the word view: the drill draws
// nothing there, so nothing of an earlier word can stay there.
int DrillPaintOutsideTheWordView(DrillScreenRig& rig) {
    // The two strips are the band between the header's bottom and the word view's top, and the
    // margin left of the word view down its whole height. Each pixel there that differs from the
    // background brush counts.
    const DrillGeometry& g = DrillGeometryOf(rig.ctx().profile->id);
    const gfx::Pixel background = gfx::PixelFromColour(rig.ctx().backgroundBrush);
    const gfx::Rect strips[] = {
        {g.fullClear.left, g.header.bottom, g.fullClear.right, g.wordClear.top},
        {g.fullClear.left, g.wordClear.top, g.wordClear.left, g.wordClear.bottom},
    };
    int count = 0;
    for (const gfx::Rect& strip : strips)
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) count += rig.Pixel(x, y) != background ? 1 : 0;
    return count;
}

class DrillLeftoverTest : public ::testing::TestWithParam<ProfileId> {};

// A word returning at counter 2 (its explanation at the view's top), a quiz
// asking an explanation and one asking a headword, then the end text: after
// every step, full paint or not, the header's edge and the left margin hold
// only the background.
TEST_P(DrillLeftoverTest, TheHeaderEdgeAndLeftMarginStayClean) {
    DrillScreenRig rig(GetParam());
    qelgen::DrillPlan plan = NumberedDrill(5);
    // Counters per word: two recall words at 2, two quiz words at 4, and one at 3.
    const std::uint8_t counters[] = {2, 4, 3, 2, 4};
    for (std::size_t i = 0; i < plan.words.size(); ++i) {
        plan.words[i].state = static_cast<std::uint8_t>(kNew | counters[i]);
        plan.words[i].explanation = u"解释解释, 释义" + testing::Number16(i);
        plan.words[i].example1 = u"jewel, jam and just" + testing::Number16(i);
        plan.words[i].translation1 = u"例句" + testing::Number16(i);
    }
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    DrillScreen& d = rig.drill();
    std::vector<int> seen;
    // At most 40 steps; the loop ends as soon as no word is loaded.
    for (int step = 0; step < 40 && d.word.loaded; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step << " counter " << int{d.word.Counter()}
                                          << (d.revealed ? " revealed" : ""));
        seen.push_back(d.word.Counter());
        EXPECT_EQ(DrillPaintOutsideTheWordView(rig), 0);
        // An unrevealed quiz gets a wrong pick and an unrevealed word gets the show command. Once
        // revealed, a quiz word or a counter-0 word gets the next command and any other word gets
        // finished.
        if (InQuiz(d) && !d.revealed)
            Perform(rig, {Act::kPickWrong});
        else if (!d.revealed)
            rig.Command(button::kNextOrShow);  // show
        else
            // next; finished
            rig.Command(InQuiz(d) || d.word.Counter() == 0 ? button::kNextOrShow : button::kFinished);
        EXPECT_EQ(DrillPaintOutsideTheWordView(rig), 0);
    }
    EXPECT_FALSE(d.word.loaded);  // the end text
    EXPECT_EQ(DrillPaintOutsideTheWordView(rig), 0);
    rig.RenderAll();
    EXPECT_EQ(DrillPaintOutsideTheWordView(rig), 0);
    EXPECT_GE(std::count(seen.begin(), seen.end(), 2), 4);  // before and after the show
    EXPECT_GE(std::count(seen.begin(), seen.end(), 4), 4);  // before and after the wrong pick
    // The word at counter 3 is seen before and after its wrong pick.
    EXPECT_GE(std::count(seen.begin(), seen.end(), 3), 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrillLeftoverTest, testing::AllProfileIds(), testing::ProfileCaseName);

// ---- Painting in every profile ------------------------------------------------------

class DrillPaintTest : public ::testing::TestWithParam<ProfileId> {};

TEST_P(DrillPaintTest, EveryViewPaints) {
    DrillScreenRig rig(GetParam());
    qelgen::DrillPlan plan = NumberedDrill(6);
    // Word 0 gets two lines of notes and a second example, so those sections are painted too.
    plan.words[0].notes = u"a note\nsecond line";
    plan.words[0].example2 = u"Second example.";
    plan.words[0].translation2 = u"第二";
    // Words 3, 4 and 5 start at counters 3, 4 and 5.
    for (std::size_t i = 3; i < 6; ++i) plan.words[i].state = kNew | static_cast<std::uint8_t>(i);
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    // At most twelve rounds of a full paint, Return, Down and a choice command, cycling through
    // the four slots, until no word is loaded.
    for (int i = 0; i < 12 && rig.drill().word.loaded; ++i) {
        rig.RenderAll();
        rig.Key(vk::Return);
        rig.Key(vk::Down);
        rig.Command(static_cast<std::uint32_t>(button::kFirstChoice + i % 4));
    }
    rig.Command(drill_cmd::kQuickAll);
    rig.RenderAll();
    rig.Command(drill_cmd::kShowExplanation);
    rig.Key(vk::Down);
    rig.Key(vk::Return);
    rig.RenderAll();
    rig.Command(drill_cmd::kQuickReview);
    rig.RenderAll();
    rig.Command(drill_cmd::kReview);
    rig.RenderAll();
    // After the review list is chosen, no word is loaded.
    EXPECT_FALSE(rig.drill().word.loaded);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrillPaintTest, testing::AllProfileIds(), testing::ProfileCaseName);

// ---- The phonetic ---------------------------------------------------------------

class DrillPhoneticTest : public ::testing::TestWithParam<ProfileId> {};

// A phonetic of fifty symbols, wider than the view in every profile,
// painted by the screen in black: it inks nothing right of the view, where
// the scroll marks stand, and its rows, read one after the other, give every
// symbol once and in order between the two delimiters.
TEST_P(DrillPhoneticTest, ALongPhoneticContinuesOnTheNextLinesInsideTheView) {
    DrillScreenRig rig(GetParam());
    const std::vector<std::uint8_t> phonetic = testing::FiftyPhoneticSymbols();
    qelgen::DrillPlan plan = DrillAt(3, kNew);
    for (auto& word : plan.words) word.phonetic = phonetic;
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    const DrillScreen& d = rig.drill();
    ASSERT_TRUE(d.word.loaded);
    rig.RenderAll();
    const AppContext& ctx = rig.ctx();
    const TextLayout& layout = ctx.mainLayout;
    const DrillGeometry& g = DrillGeometryOf(GetParam());
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    // The view's right edge; the scroll marks stand between it and the clear area's right.
    const int viewRight = g.viewLeft + g.viewWidth;
    const gfx::Pixel black = gfx::PixelFromColour(0);
    int rightmost = -1;
    // The scroll marks' squares left out.
    for (int y = g.viewTop + 12; y < g.viewTop + g.viewHeight - 12; ++y)
        for (int x = viewRight; x < g.wordClear.right; ++x)
            if (screen.At(x, y) == black) rightmost = std::max(rightmost, x);
    EXPECT_EQ(rightmost, -1);

    const std::uint32_t first = d.sections[drill_section::kPhonetic];
    const std::uint32_t explanation = d.sections[drill_section::kExplanation];
    // Every line from the phonetic down to the explanation must be on screen for the reading
    // below.
    ASSERT_GE(first, layout.firstVisibleLine);
    ASSERT_LE(explanation, layout.firstVisibleLine + layout.linesShown);
    std::vector<int> read;
    // Collects the inked black columns line by line, in order, across the clear area.
    for (std::uint32_t line = first; line < explanation; ++line) {
        const int top = layout.top + static_cast<int>(line - layout.firstVisibleLine) * layout.lineHeight;
        const std::vector<int> columns = testing::InkedColumns(
            screen, {g.wordClear.left, top, g.wordClear.right, top + layout.lineHeight}, black);
        read.insert(read.end(), columns.begin(), columns.end());
    }
    // The columns read must equal those of the phonetic drawn on one line, so no symbol is lost,
    // repeated or reordered.
    EXPECT_EQ(read, testing::OneLineColumns(rig.ctx().textPainter, phonetic));
}

// A phonetic that fits its line paints the word view as it always has.
TEST_P(DrillPhoneticTest, AShortPhoneticPaintsAsBefore) {
    DrillScreenRig rig(GetParam());
    qelgen::DrillPlan plan = DrillAt(3, kNew);
    // Seven phonetic bytes that fit on one line.
    for (auto& word : plan.words) word.phonetic = {'`', 'w', '@', ':', ',', 'd', 'J'};
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    ASSERT_TRUE(rig.drill().word.loaded);
    rig.RenderAll();
    // Compares the word view with a stored picture named after the profile.
    testing::ExpectGoldenPicture(
        testing::Cut(*rig.ctx().shell.backBuffer, DrillGeometryOf(GetParam()).wordClear),
        "phonetic_drill_" + testing::ProfileCaseName(::testing::TestParamInfo<ProfileId>(GetParam(), 0)));
}

// A headword and an explanation of a line and more, centred across the word
// view: their blue and red ink stays left of the scroll marks, and the
// first line of each still reaches within a character of the view's edge.
TEST_P(DrillPhoneticTest, LongCentredLinesStayInsideTheView) {
    DrillScreenRig rig(GetParam());
    qelgen::DrillPlan plan = DrillAt(3, kNew);
    for (auto& word : plan.words) {
        word.headword = u"中华人民共和国全国人民代表大会常务委员会中华人民共和国全国人民代表大会";
        word.explanation = u"全国人民代表大会常务委员会是全国人民代表大会的常设机关，在全国人民代表大会闭会期间行使职权";
    }
    ASSERT_EQ(rig.Open(BuildDrill(plan)), OpenCoursewareStatus::Opened);
    ASSERT_TRUE(rig.drill().word.loaded);
    rig.RenderAll();
    const DrillGeometry& g = DrillGeometryOf(GetParam());
    const gfx::Surface& screen = *rig.ctx().shell.backBuffer;
    const int viewRight = g.viewLeft + g.viewWidth;
    const int character = rig.ctx().fontMetrics[0].cjkWidth;
    // Red is the explanation's ink and blue the headword's.
    for (const gfx::Colour colour : {gfx::Colour{0xFF0000}, gfx::Colour{0x0000FF}}) {
        SCOPED_TRACE(colour);
        const gfx::Pixel ink = gfx::PixelFromColour(colour);
        int rightmost = -1;
        for (int y = g.viewTop; y < g.viewTop + g.viewHeight; ++y)
            for (int x = g.wordClear.left; x < g.wordClear.right; ++x)
                if (screen.At(x, y) == ink) rightmost = std::max(rightmost, x);
        // Each colour stays left of the view's edge, yet reaches within two character widths of
        // it.
        EXPECT_LT(rightmost, viewRight);
        EXPECT_GE(rightmost, viewRight - 2 * character);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrillPhoneticTest, testing::AllProfileIds(), testing::ProfileCaseName);

}  // namespace
}  // namespace vane

namespace vane {
namespace {

using testing::DrillScreenRig;

// ---- Saving --------------------------------------------------------------------

// The courseware's file that refuses every write from now on.
class RefusingFile final : public File {
public:
    // Reads, seeks and size go to the wrapped file; each write reports 0 bytes and each sync
    // fails.
    explicit RefusingFile(FileHandle inner) : inner_(std::move(inner)) {}
    std::size_t Read(void* buffer, std::size_t count) override { return inner_->Read(buffer, count); }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override { return inner_->Seek(offset); }
    std::optional<std::uint64_t> Size() override { return inner_->Size(); }
    bool Sync() override { return false; }

private:
    FileHandle inner_;
};

TEST(DrillSaving, AFailedSaveIsReportedOnceAndTheFileKeepsItsBytes) {
    DrillScreenRig rig;
    ASSERT_EQ(rig.Open(testing::BuildDrill(testing::NumberedDrill(4))), OpenCoursewareStatus::Opened);
    const std::vector<std::uint8_t> before = rig.FileBytes();
    // The show command changes the drill, so Close has something to save.
    rig.Command(button::kNextOrShow);
    CourseFile& course = *rig.ctx().courseFile;
    // Swapped in after opening, so only the save meets the refusal.
    course.file = std::make_unique<RefusingFile>(std::move(course.file));
    rig.Close();
    // One box is shown for the failed save.
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::u16string>{u"保存数据时出现错误!\n可能没有空间了!"});
    // The file on disk is left exactly as it was opened.
    EXPECT_EQ(rig.FileBytes(), before);
}

// ---- The demo's drill in the player ---------------------------------------------------

TEST(DemoDrill, OpensAndSpeaksInBothViews) {
    testing::TestDevice device;
    ASSERT_TRUE(testing::PlaceDemoTree(device.temp.Path()));
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(device.files.Map().ToDevice(device.DataFolder() / "Verbanta" / "drill.qel"),
                              kCourseRefSlot, ref));
    ref.kind = 1;
    ASSERT_EQ(OpenCourseware(ctx, ref, 0), OpenCoursewareStatus::Opened);
    RenderBackBuffer(ctx);
    ASSERT_EQ(ctx.screenMode, kDrillScreen);
    DrillScreen& d = *ctx.drillScreen;
    ASSERT_TRUE(d.word.loaded);
    // The demo drill holds 80 words.
    EXPECT_EQ(d.course.state.wordCount, 80);
    // Presses a digit key and then repaints the whole screen.
    const auto digit = [&](std::uint32_t n) {
        UiEvent key;
        key.kind = UiEventKind::KeyDown;
        key.a = vk::Digit0 + n;
        device.host.Deliver(key);
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
    };
    // The voice library holds only some of the drill's words: the next ones
    // until one of them is ready.
    for (int i = 0; i < 80 && d.word.loaded && ctx.pronunciationRange.end == 0; ++i) digit(2);
    ASSERT_GT(ctx.pronunciationRange.end, 0u);
    ASSERT_TRUE(ctx.voiceLibraryAudio);
    // Cleared so that only digit 5 can set the source that is checked next.
    ctx.activeSource = nullptr;
    digit(5);
    EXPECT_EQ(ctx.activeSource, ctx.voiceLibraryAudio.get());

    UiEvent event;
    event.kind = UiEventKind::Command;
    event.a = drill_cmd::kQuickAll;
    device.host.Deliver(event);
    RenderBackBuffer(ctx);
    ASSERT_TRUE(d.quick);
    event.kind = UiEventKind::KeyDown;
    event.a = vk::Down;
    // In the quick view, Down moves from row to row until one with a ready pronunciation is
    // reached, at most 80 times.
    for (int i = 0; i < 80 && ctx.pronunciationRange.end == 0; ++i) device.host.Deliver(event);
    ASSERT_GT(ctx.pronunciationRange.end, 0u);
    ctx.activeSource = nullptr;
    digit(5);
    EXPECT_EQ(ctx.activeSource, ctx.voiceLibraryAudio.get());
    TearDownMainWindow(ctx);
}

}  // namespace
}  // namespace vane

namespace vane {
namespace {

// A word's picture takes its lines below the explanation and is drawn there;
// a picture entry past the file leaves the word without one.
TEST(DrillPicture, ShownBelowTheExplanationAndDamagedEntriesLeftOut) {
    qelgen::DrillPlan plan = testing::NumberedDrill(2);
    // One 40 by 30 checker picture, used by both words.
    plan.pictures = {qelgen::CheckerPng(40, 30, 0xFF0000, 0x00FF00)};
    for (auto& word : plan.words) word.picture = 0;
    qelgen::Image image = testing::BuildDrill(plan);
    {
        testing::DrillScreenRig rig;
        ASSERT_EQ(rig.Open(image), OpenCoursewareStatus::Opened);
        const DrillScreen& d = rig.drill();
        ASSERT_TRUE(d.picture.IsLoaded());
        // The picture's section falls between the explanation and the examples.
        EXPECT_GT(d.sections[drill_section::kPicture], d.sections[drill_section::kExplanation]);
        EXPECT_NE(d.sections[drill_section::kPicture], kNoSection);
        EXPECT_GT(d.sections[drill_section::kExamples], d.sections[drill_section::kPicture]);
    }
    // The picture's size reaches past the end of the file.
    const std::size_t table = image.At("picture_table");
    // Sets all four bytes at offsets 4 to 7 of the table's first entry to 0xFF.
    for (std::size_t i = 4; i < 8; ++i) image.bytes[table + i] = 0xFF;
    testing::DrillScreenRig rig;
    ASSERT_EQ(rig.Open(image), OpenCoursewareStatus::Opened);
    EXPECT_FALSE(rig.drill().picture.IsLoaded());
    EXPECT_EQ(rig.drill().sections[drill_section::kPicture], kNoSection);
    // A word without its picture must still paint.
    rig.RenderAll();
}

}  // namespace
}  // namespace vane

namespace vane {
namespace {

class DrillPictureRowsTest : public ::testing::TestWithParam<ProfileId> {};

// The drill keeps a line more than a picture's height needs and centres the
// picture in them: a picture of whole rows has half a row above and below.
TEST_P(DrillPictureRowsTest, APictureIsCentredInItsLinesAndAHalfRowSpare) {
    testing::DrillScreenRig rig(GetParam());
    // A drill without pictures is opened first to learn the main layout's line height.
    ASSERT_EQ(rig.Open(testing::BuildDrill(testing::NumberedDrill(1)), "plain.qel"), OpenCoursewareStatus::Opened);
    const int row = rig.ctx().mainLayout.lineHeight;
    ASSERT_GT(row, 0);
    // One picture exactly two rows high and one five pixels taller.
    const int heights[] = {2 * row, 2 * row + 5};
    const char* names[] = {"whole.qel", "part.qel"};
    for (std::size_t i = 0; i < 2; ++i) {
        const int h = heights[i];
        SCOPED_TRACE(::testing::Message() << "height " << h << " row " << row);
        qelgen::DrillPlan plan = testing::NumberedDrill(1);
        plan.pictures = {qelgen::CheckerPng(40, h, 0x208040, 0x40A060)};
        plan.words[0].picture = 0;
        ASSERT_EQ(rig.Open(testing::BuildDrill(plan), names[i]), OpenCoursewareStatus::Opened);
        rig.RenderAll();
        const TextLayout& layout = rig.ctx().mainLayout;
        ASSERT_EQ(layout.lineHeight, row);
        // The picture's band starts on the line after its section line.
        const std::uint32_t line = rig.drill().sections[drill_section::kPicture] + 1;
        ASSERT_EQ(layout.firstVisibleLine, 0u);
        // One line more than the picture's whole rows. For example, with rows of 20, a 40-pixel
        // picture gets 3 lines (60 pixels) and starts 10 down; a 45-pixel picture also gets 3
        // lines and starts (60 - 45) / 2 = 7 down.
        const int lines = h / row + 1;
        const int bandTop = layout.top + static_cast<int>(line) * row;
        ASSERT_LE(bandTop + lines * row, layout.top + layout.height);
        const gfx::Pixel background = gfx::PixelFromColour(rig.ctx().backgroundBrush);
        // A column down the middle of the screen, through the centred picture.
        const int column = rig.ctx().profile->screenWidth / 2;
        int first = -1;
        int count = 0;
        for (int y = bandTop; y < bandTop + lines * row; ++y) {
            if (rig.Pixel(column, y) == background) continue;
            if (first < 0) first = y;
            ++count;
        }
        EXPECT_EQ(first, bandTop + (lines * row - h) / 2);
        // Every pixel of the picture in that column differs from the background, so the count
        // equals the picture's height.
        EXPECT_EQ(count, h);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrillPictureRowsTest, ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc),
                         testing::ProfileCaseName);

}  // namespace
}  // namespace vane
