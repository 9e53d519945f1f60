/*
 * Builds and drives the courseware rows of the selection pop-up from a loaded course library.
 * FillCoursewareList loads the library and fills the rows, and FillCoursewareRows hands the
 * dictionary setting kind to FillDictionaryChoiceRows. Every row's value is its entry's index in
 * the library. CoursewareRowCommand reads that value: a negative one is the back row of an opened
 * series, a series row at the top level opens the series, and any other row is opened or deleted.
 * Opening a series saves the top-level position in courseList, and the back row restores it.
 */
#include "library/courseware_lists.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "library/course_index.h"
#include "library/open_courseware.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

// The home screen's list shows every type that opens as a screen; a mode's
// list (and the kinds no caller opens) only its own type.
bool ListedInKind(PopupKind kind, std::uint8_t courseType) {
    if (kind == 0) return courseType != kDictionaryCourse && courseType != kVoiceLibrary;
    return courseType == kind;
}

// Runs as the pop-up's afterOpen hook, which is set only when the loaded library overflowed.
void WarnOverflow(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    popup.library->overflow = false;
    ShowMessage(ctx, MessageText(ctx.settings, msg::kTooManyCourseware), kMessageWarning);
}

CourseEntry& EntryOfRow(SelectionPopup& popup, int row) {
    // The row's value is an index into the library's entries, so this must not be called for the
    // back row, whose value is -1.
    return popup.library->entries[static_cast<std::size_t>(popup.rows[row].value)];
}

void OpenSeries(SelectionPopup& popup, const CourseEntry& head) {
    CoursewareListState& state = popup.courseList;
    // Saved before the rows are cleared, so that the back row can return the cursor to where the
    // series row was.
    state.savedFirstVisible = popup.rowList.firstVisibleLine;
    state.savedCursorRow = popup.rowList.cursorRow;
    ClearPopupRows(popup);
    // The value -1 marks this row as the way back; CoursewareRowCommand treats any negative value
    // that way.
    AddPopupRow(popup, head.SeriesName(), popup_icon::kBack, -1);
    const std::span<const CourseEntry> entries = popup.library->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CourseEntry& member = entries[i];
        if (member.Deleted() || member.seriesId != head.seriesId) continue;
        // The series prefix and one character after it are cut: a title "Grammar-Unit 1" with
        // prefix length 7 shows as "Unit 1".
        AddPopupRow(popup, member.Title().substr(member.seriesPrefixLength + 1u),
                    popup_icon::OfCourseType(member.type), static_cast<std::int32_t>(i));
    }
    state.topLevel = false;
    // Puts the cursor on row 1, the first member, past the back row.
    PlacePopupCursor(popup, 0, 1);
}

// Selecting a row: a file that has gone makes the index stale and closes the
// list; the courseware open already just closes it; any other opens, and a
// courseware that does not open is reported and stays listed.
int SelectCourseware(AppContext& ctx, const CourseEntry& entry) {
    CourseRef ref = entry.ref;
    if (!ctx.host->Files().Exists(ref.Path())) {
        InvalidateCourseIndex(ctx);
        CloseSelectionPopup(ctx);
        return kRepaint;
    }
    // The id alone is not enough: another file with the same id is still opened.
    if (entry.courseId == ctx.coursewareId && SameCourseRef(ref, ctx.currentCourse)) {
        CloseSelectionPopup(ctx);
        return kRepaint;
    }
    if (OpenCourseware(ctx, ref, ctx.screenMode) == OpenCoursewareStatus::Opened) {
        CloseSelectionPopup(ctx);
        return kRepaint;
    }
    // A screen that refused to start took the list's slots and bar; the
    // list stays open over the screen that came back.
    RetakePopupSlots(ctx);
    ReportOpenFailure(ctx, ref.Path());
    return kRepaint;
}

}  // namespace

bool FillCoursewareList(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    popup.library = LoadCourseLibrary(ctx);
    if (!popup.library) return false;
    FillCoursewareRows(popup);
    const bool dictionaries = popup.kind == kDictionarySettingList;
    if (popup.rowCount == 0) {
        if (!dictionaries)
            ShowMessage(ctx, MessageText(ctx.settings, msg::kNoCourseware), kMessageWarning);
        FreeCourseLibrary(ctx, std::move(popup.library));
        return false;
    }
    popup.kindCallback = dictionaries ? DictionaryChoiceCommand : CoursewareRowCommand;
    if (popup.library->overflow) popup.afterOpen = WarnOverflow;
    return true;
}

void FillCoursewareRows(SelectionPopup& popup) {
    ClearPopupRows(popup);
    if (popup.kind == kDictionarySettingList) {
        FillDictionaryChoiceRows(popup);
        return;
    }
    // Reset here, so that any refill, after going back or after a deletion, shows the top level.
    popup.courseList.topLevel = true;
    const std::span<const CourseEntry> entries = popup.library->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CourseEntry& entry = entries[i];
        if (entry.Deleted() || !ListedInKind(popup.kind, entry.type)) continue;
        const auto value = static_cast<std::int32_t>(i);
        const std::uint8_t icon = popup_icon::OfCourseType(entry.type);
        if (!entry.InSeries()) {
            AddPopupRow(popup, entry.Title(), icon, value);
        } else if (entry.seriesIndex == 0) {
            AddPopupRow(popup, entry.SeriesName(), icon, value);
        }
    }
}

int CoursewareRowCommand(SelectionPopup& popup, std::uint32_t command, int row) {
    AppContext& ctx = *popup.app;
    // Set before the row check, so even a press that is not handled repaints its button.
    ctx.repaintFlags |= repaint::kPressedButton;
    if (row < 0 || row >= popup.rowCount) return kNotHandled;
    CoursewareListState& state = popup.courseList;
    if (popup.rows[row].value < 0) {
        FillCoursewareRows(popup);
        PlacePopupCursor(popup, state.savedFirstVisible, state.savedCursorRow);
        return kRepaint;
    }
    const CourseEntry& entry = EntryOfRow(popup, row);
    // At the top level a series row opens its series whatever the command, so select and delete
    // never act on the series' first member from here.
    if (state.topLevel && entry.InSeries()) {
        OpenSeries(popup, entry);
        return kRepaint;
    }
    switch (command) {
    case cmd::kPopupSelect: return SelectCourseware(ctx, entry);
    case cmd::kPopupDelete:
        // A zero answer from the question box means no, and nothing is deleted.
        if (ShowMessage(ctx, MessageText(ctx.settings, msg::kDeleteCourseware), kMessageQuestion) == 0)
            return kNotHandled;
        DeleteCourseware(ctx, 1);
        return kRepaint;
    default: return kNotHandled;
    }
}

}  // namespace vane
