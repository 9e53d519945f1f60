// The word view's commands, keys, taps and menu states.
#include <optional>

#include "core/message_box.h"
#include "core/message_table.h"
#include "screens/dictionary/voice_library.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_state.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

bool Revealed(const DrillScreen& d) { return d.revealed; }

// Records the answer for the current word in the course, then shows the next word. The marked line
// is cleared first so no word marking carries over to the next word. The button row is flagged
// because which buttons show depends on the new word's counter and reveal state.
int NextWord(AppContext& ctx, int answer) {
    DrillScreen& d = DrillOf(ctx);
    d.spans.lineIndex = -1;
    RecordDrillAnswer(d.course, d.word.index, answer);
    ShowNextDrillWord(ctx);
    ctx.repaintFlags |= repaint::kDrillButtonRow;
    return kRepaint;
}

// Shows the rest of the word, or the right choice after a wrong one.
int Reveal(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    LookUpAndSpeak(ctx, d.word.headword, false);
    // Setting revealed switches the row from the show button to the four grades, or to the next
    // button for a quiz word, so the row is flagged for repaint.
    d.revealed = true;
    ctx.repaintFlags |= repaint::kDrillButtonRow;
    return kRepaint;
}

// In a quiz, a command number is a choice slot counted from drill_button::kFirstChoice. A right
// choice moves on, scored right. Once the word is revealed, the kNextOrShow command moves on,
// scored as not known. Any other choice reveals the right one.
int QuizCommand(AppContext& ctx, int command) {
    DrillScreen& d = DrillOf(ctx);
    // Slots past the choices offered take nothing.
    if (command < drill_button::kFirstChoice || command > d.choiceCount) return kHandled;
    const bool right = command - drill_button::kFirstChoice == d.rightChoice;
    // While revealed, kNextOrShow is taken as the next button and not as a choice, so it falls
    // through to the not-known step below.
    if (right && (!d.revealed || command != drill_button::kNextOrShow)) {
        // Only a word whose counter is kQuizCounter + 1 also gets the header flagged, before its
        // answer is recorded.
        if (d.word.Counter() == kQuizCounter + 1) ctx.repaintFlags |= repaint::kDrillHeader;
        return NextWord(ctx, drill_answer::kRight);
    }
    if (d.revealed && command == drill_button::kNextOrShow) return NextWord(ctx, drill_answer::kDidNotKnow);
    return Reveal(ctx);
}

// Routes a button-row command by the word's stage. The speaker works at any time, and nothing else
// works with no word shown. Quiz words go to QuizCommand. A counter-0 word only takes next, scored
// as seen. An unrevealed word only takes show. A revealed word takes the grades from kDidNotKnow
// to kFinished.
int AnswerCommand(AppContext& ctx, int command) {
    DrillScreen& d = DrillOf(ctx);
    if (command == drill_button::kSpeaker) {
        LookUpAndSpeak(ctx, std::nullopt, true);
        return kHandled;
    }
    if (!WordShown(d)) return kHandled;
    if (InQuiz(d)) return QuizCommand(ctx, command);
    const int counter = d.word.Counter();
    if (counter == 0) {
        if (command != drill_button::kNextOrShow) return kHandled;
        return NextWord(ctx, drill_answer::kSeen);
    }
    if (!Revealed(d)) {
        if (command != drill_button::kNextOrShow) return kHandled;
        // For counter 2 the headword was hidden until now, and the view is scrolled back to its
        // first line before the reveal.
        if (counter == 2) ScrollTo(ctx.mainLayout, 0, 0);
        return Reveal(ctx);
    }
    if (command < drill_button::kDidNotKnow || command > drill_button::kFinished) return kHandled;
    // kFinished also flags the header, which shows the list's done/total counts.
    if (command == drill_button::kFinished) ctx.repaintFlags |= repaint::kDrillHeader;
    // The grade recorded is the command's offset from kDidNotKnow: kDidNotKnow gives 0, the next
    // command gives 1, and so on up to kFinished.
    return NextWord(ctx, command - drill_button::kDidNotKnow);
}

// The info message appears only when AddDrillNote reports success; otherwise nothing is said.
int AddNote(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    if (WordShown(d) && AddDrillNote(d.course, d.word.index))
        ShowMessage(ctx, MessageText(ctx.settings, drill_msg::kNoteAdded), kMessageInfo);
    return kHandled;
}

// When the notes list is the one being drilled, the removed word drops out of it. The header
// counts are then repainted and the next word is shown at once.
int DeleteNote(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    if (!WordShown(d) || !RemoveDrillNote(d.course, d.word.index)) return kHandled;
    ShowMessage(ctx, MessageText(ctx.settings, drill_msg::kNoteRemoved), kMessageInfo);
    if (d.course.currentList != drill_list::kNotes) return kHandled;
    ctx.repaintFlags |= repaint::kDrillHeader;
    ShowNextDrillWord(ctx);
    return kRepaint;
}

// Look-up toggles word marking. If a line is marked, it is unmarked; otherwise the words of the
// cursor line are collected into d.spans. With no word shown the command is left unhandled, and an
// unrevealed or quiz word takes it without effect.
int ToggleWordMarking(AppContext& ctx) {
    DrillScreen& d = DrillOf(ctx);
    if (!WordShown(d)) return kNotHandled;
    if (!d.revealed || InQuiz(d)) return kHandled;
    ctx.markedWordTapWidth = 0;
    if (d.spans.lineIndex >= 0)
        d.spans.lineIndex = -1;
    else
        WordsOfCursorLine(ctx.mainLayout, d.spans);
    return kRepaint;
}

// Any answer but 1 leaves the records alone, with only a repaint.
int ClearRecords(AppContext& ctx) {
    if (ShowMessage(ctx, MessageText(ctx.settings, drill_msg::kClearQuestion), kMessageQuestion) != 1)
        return kRepaint;
    DrillScreen& d = DrillOf(ctx);
    ctx.repaintFlags = repaint::kAll;
    // Without a course file on both the screen and ctx, nothing is cleared, but the full repaint
    // set above still goes ahead.
    if (!d.course.courseFile || !ctx.courseFile) return kRepaint;
    // Progress is reloaded in clear mode with the system clock and random source. A result other
    // than kLoaded gives a not-saved warning before the drill is entered again.
    const DrillLoadResult cleared = LoadDrillProgress(d.course, *ctx.courseFile, DrillProgressLoad::kClear,
                                                      ctx.host->SystemClock(), ctx.random);
    WarnIfNotSaved(ctx, cleared == DrillLoadResult::kLoaded);
    EnterLeaveDrill(ctx, 1);
    return kRepaint;
}

int ChooseList(AppContext& ctx, std::uint8_t list) {
    return ShowDrillList(ctx, list) ? kRepaint : kHandled;
}

// A list with no words is disabled; otherwise it is checked only if it is the list being drilled.
std::uint16_t ListState(const DrillCourse& course, std::uint8_t list) {
    if (DrillListCount(course, list) == 0) return command_state::kDisabled;
    return course.currentList == list ? command_state::kChecked : command_state::kUnchecked;
}

std::uint16_t EnabledUnless(std::uint16_t count) {
    return count == 0 ? command_state::kDisabled : command_state::kEnabled;
}

// Which button of the row the pen is on; 0 for none.
int ButtonAt(AppContext& ctx, int x, int y) {
    const DrillScreen& d = DrillOf(ctx);
    const DrillGeometry& g = DrillGeometryOf(ctx);
    // The speaker counts only while the pronunciation range is non-empty, the same test
    // PaintButtonRow uses to draw it.
    if (ctx.pronunciationRange.end != 0 && g.speaker.Contains(x, y)) return drill_button::kSpeaker;
    const int counter = d.word.Counter();
    // The live buttons follow the painted row's stages: next for counter 0 or a revealed quiz
    // word, none for an unrevealed quiz word, show for an unrevealed word, and otherwise the four
    // grades.
    if (counter == 0 || (InQuiz(d) && d.revealed))
        return g.next.Contains(x, y) ? drill_button::kNextOrShow : 0;
    if (InQuiz(d)) return 0;
    if (!d.revealed) return g.show.Contains(x, y) ? drill_button::kNextOrShow : 0;
    if (!g.grades.Contains(x, y)) return 0;
    // The grades split grades.w into four equal cells. With w 200 each cell is 50 wide, so a tap
    // at grades.x + 120 gives kDidNotKnow + 2.
    return (x - g.grades.x) / g.GradeWidth() + drill_button::kDidNotKnow;
}

// Handles taps above the button row, on pen-down only. A marked line sends the tap to the text
// layout. An unrevealed quiz word turns the tapped row into a choice. A revealed word's scroll
// marks act as up and down keys.
int ViewPen(AppContext& ctx, int x, int y, int down) {
    DrillScreen& d = DrillOf(ctx);
    const DrillGeometry& g = DrillGeometryOf(ctx);
    if (!down) return kNotHandled;
    if (d.spans.lineIndex >= 0) return HandleTextLayoutTap(ctx, ctx.mainLayout, x, y, 0, d.spans);
    if (InQuiz(d)) {
        if (d.revealed || y < g.quizTop) return kNotHandled;
        // Rows start at quizTop, quizStep apart. With quizTop 100 and quizStep 30, y 165 gives
        // slot 2, that is command kFirstChoice + 2.
        return DrillCommand(ctx, static_cast<CommandId>((y - g.quizTop) / g.quizStep + drill_button::kFirstChoice));
    }
    if (!d.revealed) return kNotHandled;
    const int mark = HitScrollMarks(ctx.mainLayout, x, y);
    if (mark == scroll_mark::kNone) return kNotHandled;
    return DrillKey(ctx, mark == scroll_mark::kUp ? kKeyUp : kKeyDown);
}

}  // namespace

// While the quick list is open it takes every command. Otherwise, ids up to kSpeaker are
// button-row answers and the rest are menu commands.
int DrillCommand(AppContext& ctx, CommandId id) {
    if (!HasDrill(ctx)) return kNotHandled;
    DrillScreen& d = DrillOf(ctx);
    if (d.quick) return QuickListCommand(ctx, id);
    if (id <= static_cast<CommandId>(drill_button::kSpeaker)) return AnswerCommand(ctx, static_cast<int>(id));
    switch (id) {
    case drill_cmd::kAddNote: return AddNote(ctx);
    case drill_cmd::kDeleteNote: return DeleteNote(ctx);
    case cmd::kLookUp: return ToggleWordMarking(ctx);
    case drill_cmd::kClearRecords: return ClearRecords(ctx);
    case drill_cmd::kLearn: return ChooseList(ctx, drill_list::kLearn);
    case drill_cmd::kReview: return ChooseList(ctx, drill_list::kReview);
    case drill_cmd::kNotes: return ChooseList(ctx, drill_list::kNotes);
    case drill_cmd::kQuickAll: return OpenQuickList(ctx, drill_list::kAllWords);
    case drill_cmd::kQuickLearn: return OpenQuickList(ctx, drill_list::kLearn);
    case drill_cmd::kQuickReview: return OpenQuickList(ctx, drill_list::kReview);
    case drill_cmd::kQuickNotes: return OpenQuickList(ctx, drill_list::kNotes);
    default: return kNotHandled;
    }
}

// In a quiz, only a revealed word takes keys, and any key moves on, scored as not known.
// Otherwise, Enter acts as next or show while no line is marked and the word is not yet gradable.
// Other keys, or Enter in those cases, go to the text layout once the word is revealed.
int DrillKey(AppContext& ctx, int key) {
    if (!HasDrill(ctx)) return kNotHandled;
    DrillScreen& d = DrillOf(ctx);
    if (d.quick) return QuickListKey(ctx, key);
    if (!WordShown(d)) return kHandled;
    if (InQuiz(d)) {
        if (!d.revealed) return kNotHandled;
        return NextWord(ctx, drill_answer::kDidNotKnow);
    }
    const int counter = d.word.Counter();
    const bool gradable = d.revealed && counter != 0;
    if (key != kKeyEnter || d.spans.lineIndex >= 0 || gradable) {
        if (!d.revealed) return kNotHandled;
        return HandleTextLayoutKey(ctx, ctx.mainLayout, &d.spans, key);
    }
    return AnswerCommand(ctx, drill_button::kNextOrShow);
}

int DrillPen(AppContext& ctx, int x, int y, int down) {
    if (!HasDrill(ctx)) return kNotHandled;
    DrillScreen& d = DrillOf(ctx);
    if (d.quick) return QuickListPen(ctx, x, y, down);
    if (!WordShown(d)) return kHandled;
    const DrillGeometry& g = DrillGeometryOf(ctx);
    // Everything above the button row belongs to the word view; in the row, a tap on no live
    // button is left unhandled.
    if (y < g.buttonRow.top) return ViewPen(ctx, x, y, down);
    const int button = ButtonAt(ctx, x, y);
    if (button == 0) return kNotHandled;
    return PressRowButton(ctx, button, down, DrillCommand);
}

// Pen-down only records the button on the screen and in ctx. On pen-up the command runs only if
// the same button was pressed, so lifting on another live button clears the press without running
// anything.
int PressRowButton(AppContext& ctx, int button, int down, int (*command)(AppContext&, CommandId)) {
    DrillScreen& d = DrillOf(ctx);
    ctx.repaintFlags |= repaint::kDrillButtonRow;
    if (down) {
        d.pressed = static_cast<std::uint8_t>(button);
        ctx.pressedButton = static_cast<std::uint8_t>(button);
        return kRepaint;
    }
    const bool same = d.pressed == button;
    d.pressed = kNoButton;
    if (same) command(ctx, static_cast<CommandId>(button));
    return kRepaint;
}

// Fills out with the state of each drill menu command and returns out.count. The three show
// commands are always disabled here, while main screen, quick all and clear records are always
// enabled.
int DrillMenuStates(AppContext& ctx, MenuItemStates& out) {
    if (!HasDrill(ctx)) return 0;
    DrillScreen& d = DrillOf(ctx);
    if (d.quick) return QuickListMenuStates(ctx, out);
    using namespace command_state;
    const DrillCourse& c = d.course;
    const bool word = WordShown(d);
    const bool notes = c.currentList == drill_list::kNotes;
    out.Add(drill_cmd::kLearn, ListState(c, drill_list::kLearn));
    out.Add(drill_cmd::kReview, ListState(c, drill_list::kReview));
    out.Add(drill_cmd::kNotes, ListState(c, drill_list::kNotes));
    // Add note is off inside the notes list, and delete note is on only there.
    out.Add(drill_cmd::kAddNote, !word || notes ? kDisabled : kEnabled);
    out.Add(drill_cmd::kDeleteNote, word && notes ? kEnabled : kDisabled);
    out.Add(cmd::kLookUp, word && d.revealed && !InQuiz(d) && ctx.lookUpState != kDisabled ? kEnabled : kDisabled);
    out.Add(drill_cmd::kQuickAll, kEnabled);
    out.Add(drill_cmd::kQuickLearn, EnabledUnless(c.learnCount));
    out.Add(drill_cmd::kQuickReview, EnabledUnless(c.reviewCount));
    out.Add(drill_cmd::kQuickNotes, EnabledUnless(c.notesCount));
    out.Add(drill_cmd::kShowExplanation, kDisabled);
    out.Add(drill_cmd::kShowWord, kDisabled);
    out.Add(drill_cmd::kShowAll, kDisabled);
    out.Add(cmd::kMainScreen, kEnabled);
    out.Add(drill_cmd::kClearRecords, kEnabled);
    return static_cast<int>(out.count);
}

}  // namespace vane
