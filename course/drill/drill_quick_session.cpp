/*
 * Builds a quick-memorise session with one row per word of a drill list, laid out in the session's
 * TextLayout. Creating a session makes room for every word plus one, then shows the first list
 * through SetQuickSessionList. Each list change, and the final free, first commits the rows' known
 * marks to the drill's word states and counts, so a mark always applies to the list it was set on.
 * The drill's savedPositions keep a word index for each list between sessions: FreeQuickSession
 * stores it and SetQuickSessionList reads it back.
 */
#include "course/drill/drill_quick_session.h"

#include <new>

#include "course/drill/drill_course.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

// The saved position of each list in the state block.
std::size_t PositionSlot(std::uint8_t list) {
    switch (list) {
    case drill_list::kLearn: return 1;
    case drill_list::kReview: return 2;
    case drill_list::kNotes: return 3;
    // Slot 0 serves the all-words list and any code not named above.
    default: return 0;
    }
}

std::uint16_t& ListCount(DrillCourse& drill, std::uint8_t list) {
    // Callers pass only learn or review here; any other code would get the learn count.
    return list == drill_list::kReview ? drill.reviewCount : drill.learnCount;
}

// Known words leave the learn or review list.
void CommitQuickSessionMarks(QuickSession& session) {
    if (session.list != drill_list::kLearn && session.list != drill_list::kReview) return;
    DrillCourse& drill = *session.drill;
    std::uint16_t& count = ListCount(drill, session.list);
    for (std::uint16_t row = 0; row < session.rowCount; ++row) {
        QuickRow& quickRow = session.rows[row];
        if (!(quickRow.marks & quick_mark::kKnown)) continue;
        // Keeping only the note bit clears new and due, so the word drops out of both lists; the
        // row mark is cleared next so a second commit does not count it again.
        drill.states[quickRow.word] &= drill_word_state::kNote;
        quickRow.marks &= static_cast<std::uint8_t>(~quick_mark::kKnown);
        // The guard keeps the count from wrapping below zero.
        if (count > 0) --count;
    }
}

}  // namespace

std::unique_ptr<QuickSession> CreateQuickSession(DrillCourse& drill, std::uint8_t displayMode,
                                                 std::uint8_t list, int textHeight, int spacing,
                                                 int wideCharWidth, int narrowCharWidth, int left,
                                                 int top, int width, int height) {
    auto session = std::unique_ptr<QuickSession>(new (std::nothrow) QuickSession);
    if (!session) return nullptr;
    session->rows.reset(new (std::nothrow) QuickRow[drill.state.wordCount + 1u]);
    if (!session->rows) return nullptr;
    session->drill = &drill;
    TextLayout& rows = session->rowList;
    rows.lineHeight = static_cast<std::uint8_t>(textHeight + spacing);
    rows.lineSpacing = static_cast<std::uint8_t>(spacing);
    rows.cjkWidth = static_cast<std::uint8_t>(wideCharWidth);
    rows.latinWidth = static_cast<std::uint8_t>(narrowCharWidth);
    rows.left = static_cast<std::int16_t>(left);
    rows.top = static_cast<std::int16_t>(top);
    rows.width = static_cast<std::int16_t>(width);
    rows.height = static_cast<std::int16_t>(height);
    // A line height of zero, after text height plus spacing is cut to a byte, gives no lines per
    // page instead of dividing by zero.
    rows.linesPerPage = static_cast<std::uint16_t>(rows.lineHeight ? height / rows.lineHeight : 0);
    rows.flags = layout_flags::kLineCursor;
    // The session's list starts at 255, so this builds the rows for any other list code.
    SetQuickSessionList(*session, displayMode, list);
    return session;
}

void SetQuickSessionList(QuickSession& session, std::uint8_t displayMode, std::uint8_t list) {
    if (list == session.list) return;
    CommitQuickSessionMarks(session);
    session.displayMode = displayMode;
    session.list = list;
    DrillCourse& drill = *session.drill;
    const std::uint16_t saved = drill.state.savedPositions[PositionSlot(list)];
    std::uint16_t rowCount = 0;
    // For all words a row is a word index, so the saved value is used as it is; other lists turn
    // it into a row below. With saved 7 and listed words 2, 5 and 9, the first shown row is 2; if
    // no listed word reaches 7, row 0 is shown.
    std::uint32_t firstShown = list == drill_list::kAllWords ? saved : 0;
    bool firstFound = false;
    for (std::uint16_t word = 0; word < drill.state.wordCount; ++word) {
        const std::uint8_t state = drill.states[word];
        // The list code also serves as a state mask: a word is listed when its state has that bit.
        if (list != drill_list::kAllWords && !(state & list)) continue;
        if (list != drill_list::kAllWords && !firstFound && word >= saved) {
            firstShown = rowCount;
            firstFound = true;
        }
        // Only the state's high four bits are copied, so no row starts marked known or showing its
        // texts.
        session.rows[rowCount++] = {static_cast<std::uint8_t>(state & 0xF0), 0, word};
    }
    session.rowCount = rowCount;
    session.currentRow = 0;
    TextLayout& rows = session.rowList;
    rows.lineCount = rowCount;
    rows.firstVisibleLine = 0;
    rows.cursorRow = 0;
    rows.linesShown = 0;
    // A saved position beyond the rows (a damaged file) shows the top.
    if (!ScrollTo(rows, firstShown, firstShown)) ScrollTo(rows, 0, 0);
}

void ToggleQuickSessionNote(QuickSession& session) {
    if (session.currentRow >= session.rowCount) return;
    QuickRow& row = session.rows[session.currentRow];
    DrillCourse& drill = *session.drill;
    if (drill.states[row.word] & drill_word_state::kNote) {
        drill.states[row.word] &= static_cast<std::uint8_t>(~drill_word_state::kNote);
        // The row's mark follows the state's note bit so the screen can draw it without reading
        // the drill's states.
        row.marks &= static_cast<std::uint8_t>(~drill_word_state::kNote);
        if (drill.notesCount > 0) --drill.notesCount;
    } else {
        drill.states[row.word] |= drill_word_state::kNote;
        row.marks |= drill_word_state::kNote;
        ++drill.notesCount;
    }
}

QuickRow* LoadQuickSessionWord(QuickSession& session, DrillWord& word, std::uint16_t row) {
    if (row >= session.rowCount) return nullptr;
    QuickRow& quickRow = session.rows[row];
    return LoadDrillWord(*session.drill, word, quickRow.word) ? &quickRow : nullptr;
}

void FreeQuickSession(std::unique_ptr<QuickSession>& session) {
    if (!session) return;
    DrillCourse& drill = *session->drill;
    const std::uint32_t first = session->rowList.firstVisibleLine;
    // An empty list, or a first line past the rows, saves word 0.
    const std::uint16_t word = first < session->rowCount ? session->rows[first].word : 0;
    drill.state.savedPositions[PositionSlot(session->list)] = word;
    CommitQuickSessionMarks(*session);
    drill.currentList = drill_list::kAllWords;
    session.reset();
}

}  // namespace vane
