// The exam screen's commands: results and score, answers, the passage
// audio, explanations, the paper list and word marking; its menu state and
// the player's events.
#include <array>

#include "audio/playback.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/number_format.h"
#include "screens/exam/exam_state.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

// Message-table entry that is formatted with the five score values, in the order ToggleResults
// lists them.
constexpr int kScoreMessage = 18;

int ToggleResults(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return kHandled;
    ExamScreenState& s = ExamStateOf(ctx);
    // Both areas change: the answer marks take their right or wrong colours from resultsShown, and
    // the results button changes its look.
    ctx.repaintFlags |= repaint::kExamTextArea | repaint::kExamToolbar;
    s.resultsShown = s.resultsShown ? 0 : 1;
    // The results button is usable only while results are hidden; ToolbarPen still lets a tap
    // through when it is 0, so the same button hides them again.
    s.buttons[exam_button::kResults] = s.resultsShown ? 0 : 1;
    if (!s.resultsShown) return kRepaint;
    const ExamScore score = ScoreExamPaper(screen->course);
    const std::array<std::uint32_t, 5> values = {score.questions, score.totalPoints, score.answered,
                                                 score.right, score.scoredPoints};
    ShowMessage(ctx, FormatSimple(MessageText(ctx.settings, kScoreMessage), values), kMessageInfo);
    return kRepaint;
}

int Answer(AppContext& ctx, CommandId id) {
    ExamScreen* screen = PaperShown(ctx);
    const ExamScreenState& s = ExamStateOf(ctx);
    // SelectQuestion makes usable only the buttons of the current question's kind, so a choice id
    // never answers a true/false question, and the reverse.
    if (!screen || !s.questionShown || !s.buttons[id]) return kHandled;
    // Choice ids are the answer numbers themselves; true and false are counted on from kChoiceD,
    // so if kTrue directly follows kChoiceD, true gives 1 and false gives 2.
    const auto answer = static_cast<std::uint8_t>(id <= exam_button::kChoiceD ? id : id - exam_button::kChoiceD);
    if (!SetAnswer(screen->course, static_cast<std::uint16_t>(s.currentQuestion), answer)) return kHandled;
    ctx.repaintFlags |= repaint::kExamTextArea;
    return kRepaint;
}

// The course audio is bound to the player again: the pop-up dictionary
// plays the voice library through it.
void BindCourseAudio(AppContext& ctx) {
    if (ctx.courseAudio && ctx.activeSource != ctx.courseAudio.get())
        ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), 0);
}

int PlayPassage(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    ExamScreenState& s = ExamStateOf(ctx);
    if (!screen || !s.questionShown || !s.buttons[exam_button::kPassage]) return kHandled;
    int result = kRepaint;
    // passagePending is set by SelectQuestion and by the end-of-playback event, so the first press
    // after either plays the passage from its start; later presses pause and resume it.
    if (s.passagePending) {
        const std::optional<QuestionInfo> info =
            GetQuestionInfo(screen->course, static_cast<std::uint16_t>(s.currentQuestion));
        if (!info || !info->hasPassage) return kHandled;
        s.passagePending = 0;
        BindCourseAudio(ctx);
        ctx.playbackRange.start = info->passageStartMs;
        ctx.playbackRange.endLimit = info->passageEndMs;
        PlayAudioRange(ctx, info->passageStartMs, info->passageEndMs, 1);
    } else if (!ControlPlayback(ctx, kPlaybackToggle)) {
        result = kHandled;
    }
    // The button follows the player, even when the toggle failed.
    s.buttons[exam_button::kPassage] = PassageButtonState(ctx);
    ctx.repaintFlags |= repaint::kExamToolbar;
    return result;
}

int ShowExplanations(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    const ExamScreenState& s = ExamStateOf(ctx);
    if (!screen || !s.questionShown || !s.buttons[exam_button::kExplanation]) return kHandled;
    std::u16string text;
    // Each explanation is followed by a line break.
    for (const std::u16string_view explanation :
         screen->course.questions[static_cast<std::size_t>(s.currentQuestion)].explanations) {
        text += explanation;
        text += u'\n';
    }
    ShowMessage(ctx, text, kMessageInfo);
    return kHandled;
}

int ToggleWordMarking(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return kHandled;
    ExamScreenState& s = ExamStateOf(ctx);
    TextLayout& layout = ctx.mainLayout;
    ctx.markedWordTapWidth = 0;
    // Leaving word marking: SelectQuestion rebuilds the blank spans and the question's buttons and
    // clears wordMarking; the results button is set again here because entering cleared every
    // button.
    if (s.wordMarking) {
        SelectQuestion(ctx, s.currentQuestion);
        BindCourseAudio(ctx);
        s.buttons[exam_button::kResults] = s.resultsShown ? 0 : 1;
    } else {
        if (s.questionShown) {
            const std::uint32_t line = screen->course.questions[static_cast<std::size_t>(s.currentQuestion)].line;
            layout.cursorRow = static_cast<std::uint16_t>(line - layout.firstVisibleLine);
        }
        WordsOfCursorLine(layout, s.spans);
        s.wordMarking = 1;
        StopPassage(ctx);
        // While words are marked, every button is unusable; ToolbarPen still passes taps on
        // results.
        s.buttons = {};
    }
    ctx.repaintFlags |= repaint::kExamToolbar | repaint::kExamTextArea;
    return kRepaint;
}

}  // namespace

int ExamCommand(AppContext& ctx, CommandId id) {
    // Toolbar taps send the button's index as the command id, so button and command numbers match.
    if (!ctx.examScreen) return kHandled;
    switch (id) {
    case exam_button::kResults: return ToggleResults(ctx);
    case exam_button::kChoiceA:
    case exam_button::kChoiceA + 1:
    case exam_button::kChoiceA + 2:
    case exam_button::kChoiceD:
    case exam_button::kTrue:
    case exam_button::kFalse: return Answer(ctx, id);
    case exam_button::kPassage: return PlayPassage(ctx);
    case exam_button::kExplanation: return ShowExplanations(ctx);
    case exam_cmd::kChoosePaper: OpenSelectionPopup(ctx, kExamPaperList); return kRepaint;
    case cmd::kLookUp: return ToggleWordMarking(ctx);
    default: return kHandled;
    }
}

int ExamMenuStates(AppContext& ctx, MenuItemStates& out) {
    const bool papers = ctx.examScreen && ctx.examScreen->loaded && ctx.examScreen->course.state.paperCount >= 2;
    out.Add(exam_cmd::kChoosePaper, papers ? command_state::kEnabled : command_state::kDisabled);
    return 1;
}

int ExamAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t, PlaybackState) {
    if (!ctx.examScreen) return kNotHandled;
    ExamScreenState& s = ExamStateOf(ctx);
    // Progress ticks are ignored, as is every event while the passage button is unusable (no
    // passage, or word marking cleared it), so playback started elsewhere leaves the toolbar
    // alone.
    if (event == AudioEvent::Progress || s.buttons[exam_button::kPassage] == 0) return kNotHandled;
    // Once the passage ends, the next press plays it again from its start.
    if (event == AudioEvent::End) s.passagePending = 1;
    s.buttons[exam_button::kPassage] = PassageButtonState(ctx);
    ctx.repaintFlags |= repaint::kExamToolbar;
    return kRepaint;
}

}  // namespace vane
