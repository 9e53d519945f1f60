// The quick-memorise view's input: opening and leaving it, its commands,
// keys, taps and menu states. The current row follows the cursor here, in
// the handlers, so that what a command acts on never depends on a paint.
#include <optional>

#include "audio/playback.h"
#include "core/mode_settings.h"
#include "screens/dictionary/voice_library.h"
#include "screens/drill/drill_geometry.h"
#include "screens/drill/drill_state.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// Guards every step that indexes q.rows[q.currentRow]. It is false when the list has no rows or
// currentRow lies at or past rowCount.
bool HasCurrentRow(const QuickSession& q) { return q.currentRow < q.rowCount; }

// Must agree with ShowsKnown in the painting code, so the known button is hit and toggled only
// where it is drawn.
bool MarksKnown(const QuickSession& q) {
    return q.list == drill_list::kLearn || q.list == drill_list::kReview;
}

// The absolute row under the cursor: the first visible line plus the cursor's offset in the page.
// Example: firstVisibleLine 20 and cursorRow 3 give row 23.
std::uint16_t CursorRowOf(const QuickSession& q) {
    return static_cast<std::uint16_t>(q.rowList.firstVisibleLine + q.rowList.cursorRow);
}

// The cursor reached another row: what played stops and the row's word is
// looked up, so that the speaker offers it.
void MakeCurrent(AppContext& ctx, std::uint16_t row) {
    DrillScreen& d = DrillOf(ctx);
    QuickSession& q = *d.quick;
    q.currentRow = row;
    ControlPlayback(ctx, kPlaybackStop);
    // Clearing the range hides the speaker button until the lookup below sets it again. A row that
    // cannot be loaded leaves it hidden.
    ctx.pronunciationRange.end = 0;
    DrillWord word;
    if (LoadQuickSessionWord(q, word, row)) LookUpAndSpeak(ctx, word.headword, false);
}

// Flips the row's override for the half the display mode hides: the word in explanations mode,
// otherwise the explanation. In both-mode the flipped kShowExplanation mark has no visible effect,
// since PaintRow draws both halves anyway. The caller must have checked for a current row.
void ToggleShowMark(QuickSession& q) {
    const std::uint8_t mark =
        q.displayMode == quick_display::kExplanations ? quick_mark::kShowWord : quick_mark::kShowExplanation;
    q.rows[q.currentRow].marks ^= mark;
}

// Frees the session first, so handlers and painting go back to the word view. It then restores the
// look-up command, which OpenQuickList disabled, unless no dictionary is configured. If list is
// already the course's current list, ShowDrillList changes nothing and the word view returns as it
// was.
int LeaveQuickList(AppContext& ctx, std::uint8_t list) {
    DrillScreen& d = DrillOf(ctx);
    FreeQuickSession(d.quick);
    ctx.repaintFlags |= repaint::kDrillHeader;
    ctx.lookUpState = ctx.dictionaryStatus == static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured)
                          ? command_state::kDisabled
                          : command_state::kEnabled;
    ShowDrillList(ctx, list);
    return kRepaint;
}

// Writes the mode to the saved settings, from which CreateQuickSession takes it, and to the live
// session.
int SetDisplayMode(AppContext& ctx, std::uint8_t mode) {
    ctx.modeSettings[drill_setting::kQuickDisplay] = mode;
    DrillOf(ctx).quick->displayMode = mode;
    return kRepaint;
}

std::uint16_t CountState(std::uint16_t count) {
    return count == 0 ? command_state::kDisabled : command_state::kEnabled;
}

// A list with no words is disabled. Otherwise only the list the session shows is checked.
std::uint16_t QuickListState(const QuickSession& q, std::uint16_t count, std::uint8_t list) {
    if (count == 0) return command_state::kDisabled;
    return q.list == list ? command_state::kChecked : command_state::kUnchecked;
}

// Returns 0 for a point in the button row that is on no button.
int ButtonAt(AppContext& ctx, int x, int y) {
    const DrillScreen& d = DrillOf(ctx);
    const QuickSession& q = *d.quick;
    const DrillGeometry& g = DrillGeometryOf(ctx);
    if (ctx.pronunciationRange.end != 0 && g.speaker.Contains(x, y)) return drill_button::kSpeaker;
    const bool row = HasCurrentRow(q);
    if (row && MarksKnown(q) && g.QuickButton(g.quickKnownX, g.sheet.known.width).Contains(x, y))
        return drill_button::kKnownButton;
    if (row && g.QuickButton(g.quickNoteX, g.sheet.note.width).Contains(x, y)) return drill_button::kNoteButton;
    const int listX = row ? g.quickListX : g.quickListAloneX;
    if (g.QuickButton(listX, g.sheet.list.width).Contains(x, y)) return drill_button::kListButton;
    return 0;
}

int RowPen(AppContext& ctx, int x, int y) {
    QuickSession& q = *DrillOf(ctx).quick;
    const int mark = HitScrollMarks(q.rowList, x, y);
    if (mark != scroll_mark::kNone)
        return QuickListKey(ctx, mark == scroll_mark::kUp ? nav_code::kPageUp : nav_code::kPageDown);
    const std::int64_t line = LineAtY(q.rowList, y);
    if (line < 0 || line >= q.rowCount) return kNotHandled;
    if (line == q.currentRow) return QuickListKey(ctx, kKeyEnter);
    q.rowList.cursorRow = static_cast<std::uint16_t>(line - q.rowList.firstVisibleLine);
    MakeCurrent(ctx, static_cast<std::uint16_t>(line));
    return kRepaint;
}

}  // namespace

// Acts only when the cursor landed on a different row, so a key that leaves the row unchanged
// keeps playback going.
void FollowQuickCursor(AppContext& ctx) {
    QuickSession& q = *DrillOf(ctx).quick;
    const std::uint16_t row = CursorRowOf(q);
    if (row != q.currentRow) MakeCurrent(ctx, row);
}

// Nothing opens without an open course file. An open session is switched in place, and asking for
// the list it already shows does nothing. A fresh session uses font 0's metrics and the word
// view's box; if creation fails, the word view stays.
int OpenQuickList(AppContext& ctx, std::uint8_t list) {
    DrillScreen& d = DrillOf(ctx);
    if (!d.course.courseFile) return kHandled;
    if (d.quick) {
        if (d.quick->list == list) return kHandled;
        SetQuickSessionList(*d.quick, ctx.modeSettings[drill_setting::kQuickDisplay], list);
    } else {
        ControlPlayback(ctx, kPlaybackStop);
        ctx.pronunciationRange.end = 0;
        const DrillGeometry& g = DrillGeometryOf(ctx);
        const FontMetrics& m = ctx.fontMetrics[0];
        d.quick = CreateQuickSession(d.course, ctx.modeSettings[drill_setting::kQuickDisplay], list,
                                     m.cjkLineHeight, 1, m.cjkWidth, m.latinWidth, g.viewLeft, g.viewTop,
                                     g.viewWidth, g.viewHeight);
        if (!d.quick) return kHandled;
        d.spans.lineIndex = -1;
        // Look-up stays disabled while the view is open. LeaveQuickList and EnterLeaveDrill
        // restore it.
        ctx.lookUpState = command_state::kDisabled;
    }
    // Runs even when the cursor row equals currentRow, so the word of a newly opened or switched
    // list is always looked up.
    MakeCurrent(ctx, CursorRowOf(*d.quick));
    ctx.repaintFlags |= repaint::kDrillHeader;
    d.label = ListLabelIndex(list);
    return kRepaint;
}

int QuickListCommand(AppContext& ctx, CommandId id) {
    QuickSession& q = *DrillOf(ctx).quick;
    // Add and delete note both become the note button, which toggles. The menu enables only the
    // one that applies.
    if (id == drill_cmd::kAddNote || id == drill_cmd::kDeleteNote) id = drill_button::kNoteButton;
    switch (id) {
    case drill_button::kNoteButton:
        if (!HasCurrentRow(q)) return kHandled;
        ToggleQuickSessionNote(q);
        // Only in the notes list is the header repainted as well.
        if (q.list == drill_list::kNotes) ctx.repaintFlags |= repaint::kDrillHeader;
        return kRepaint;
    case drill_button::kKnownButton:
        if (!HasCurrentRow(q) || !MarksKnown(q)) return kHandled;
        // The known mark lives in the row only; the course's word state is not touched here.
        q.rows[q.currentRow].marks ^= quick_mark::kKnown;
        return kRepaint;
    case drill_button::kListButton:
        // Leaves to review from a review quick list. Learn, notes and all-words quick lists all
        // return to learn.
        return LeaveQuickList(ctx, q.list == drill_list::kReview ? drill_list::kReview : drill_list::kLearn);
    case drill_button::kSpeaker:
        LookUpAndSpeak(ctx, std::nullopt, true);
        return kHandled;
    case drill_cmd::kLearn: return LeaveQuickList(ctx, drill_list::kLearn);
    case drill_cmd::kReview: return LeaveQuickList(ctx, drill_list::kReview);
    case drill_cmd::kNotes: return LeaveQuickList(ctx, drill_list::kNotes);
    case drill_cmd::kShowExplanation: return SetDisplayMode(ctx, quick_display::kExplanations);
    case drill_cmd::kShowWord: return SetDisplayMode(ctx, quick_display::kWords);
    case drill_cmd::kShowAll: return SetDisplayMode(ctx, quick_display::kBoth);
    case drill_cmd::kQuickAll: return OpenQuickList(ctx, drill_list::kAllWords);
    case drill_cmd::kQuickLearn: return OpenQuickList(ctx, drill_list::kLearn);
    case drill_cmd::kQuickReview: return OpenQuickList(ctx, drill_list::kReview);
    case drill_cmd::kQuickNotes: return OpenQuickList(ctx, drill_list::kNotes);
    default: return kHandled;
    }
}

// Enter toggles the hidden half of the current row. Other keys go to Navigate, and when it reports
// nothing, no repaint is asked for.
int QuickListKey(AppContext& ctx, int key) {
    QuickSession& q = *DrillOf(ctx).quick;
    if (key == kKeyEnter) {
        if (!HasCurrentRow(q)) return kHandled;
        ToggleShowMark(q);
        return kRepaint;
    }
    if (Navigate(q.rowList, key).kind == nav_kind::kNothing) return kHandled;
    FollowQuickCursor(ctx);
    return kRepaint;
}

int QuickListPen(AppContext& ctx, int x, int y, int down) {
    const DrillGeometry& g = DrillGeometryOf(ctx);
    // Outside the button row only pen-down matters, and it goes to RowPen. In the row, gaps are
    // swallowed as handled, and buttons run QuickListCommand through PressRowButton when the pen
    // is released.
    if (y < g.buttonRow.top || y >= g.buttonRow.bottom) return down ? RowPen(ctx, x, y) : kNotHandled;
    const int button = ButtonAt(ctx, x, y);
    if (button == 0) return kHandled;
    return PressRowButton(ctx, button, down, QuickListCommand);
}

// Add note is enabled only for a current row without a note, delete note only for one with a note.
// The display mode in use is disabled rather than checked. Returns how many entries out now holds.
int QuickListMenuStates(AppContext& ctx, MenuItemStates& out) {
    using namespace command_state;
    const DrillScreen& d = DrillOf(ctx);
    const QuickSession& q = *d.quick;
    const DrillCourse& c = d.course;
    const bool row = HasCurrentRow(q);
    const bool note = row && (c.states[q.rows[q.currentRow].word] & drill_word_state::kNote);
    out.Add(drill_cmd::kLearn, CountState(c.learnCount));
    out.Add(drill_cmd::kReview, CountState(c.reviewCount));
    out.Add(drill_cmd::kNotes, CountState(c.notesCount));
    out.Add(drill_cmd::kAddNote, !row || note ? kDisabled : kEnabled);
    out.Add(drill_cmd::kDeleteNote, note ? kEnabled : kDisabled);
    out.Add(cmd::kLookUp, kDisabled);
    // All-words is never disabled, while the other three lists need a nonzero count.
    out.Add(drill_cmd::kQuickAll, q.list == drill_list::kAllWords ? kChecked : kUnchecked);
    out.Add(drill_cmd::kQuickLearn, QuickListState(q, c.learnCount, drill_list::kLearn));
    out.Add(drill_cmd::kQuickReview, QuickListState(q, c.reviewCount, drill_list::kReview));
    out.Add(drill_cmd::kQuickNotes, QuickListState(q, c.notesCount, drill_list::kNotes));
    out.Add(drill_cmd::kShowExplanation, q.displayMode == quick_display::kExplanations ? kDisabled : kEnabled);
    out.Add(drill_cmd::kShowWord, q.displayMode == quick_display::kWords ? kDisabled : kEnabled);
    out.Add(drill_cmd::kShowAll, q.displayMode == quick_display::kBoth ? kDisabled : kEnabled);
    out.Add(cmd::kMainScreen, kDisabled);
    out.Add(drill_cmd::kClearRecords, kDisabled);
    return static_cast<int>(out.count);
}

}  // namespace vane
