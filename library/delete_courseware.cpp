// Deleting the courseware of a list's cursor row. The courseware file goes
// first, and only once it has gone do its companion audio, its index record,
// the stored references to it, its entry and its row follow, so that a
// delete that fails changes nothing.
#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "course/course_paths.h"
#include "library/course_index.h"
#include "library/courseware_lists.h"
#include "library/open_courseware.h"
#include "library/storage_roots.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

bool HasCompanionAudio(std::uint8_t courseType) {
    return courseType == kListeningCourse || courseType == kSentenceCourse ||
           courseType == kExamCourse || courseType == kVoiceLibrary;
}

// Deletes the courseware and, for the types that have one, its ".mp3"
// companion. Only a courseware under a storage root is touched: a damaged
// index may name any file. A file that is already gone counts as deleted;
// one the program holds open is in use and stays.
bool DeleteCoursewareFiles(FileSystem& files, const CourseEntry& entry) {
    const std::u16string_view path = entry.ref.Path();
    if (entry.ref.kind != static_cast<std::uint8_t>(CourseRefKind::File) ||
        CourseFileKind(path) != kCoursewarePath || IsOutsideStorageRoots(files, path)) {
        return false;
    }
    if (!files.DeleteFile(path) && files.Exists(path)) return false;
    if (HasCompanionAudio(entry.type)) {
        if (const std::optional<std::u16string> companion = WithExtension(path, u"mp3"))
            files.DeleteFile(*companion);
    }
    return true;
}

// Marks the entry's record deleted in place, so the index stays valid. A
// library older than the index has no say in it; a mark that cannot be
// written makes the index stale instead.
void MarkIndexRecord(AppContext& ctx, const CourseLibrary& library, const CourseEntry& entry) {
    if (!ctx.courseIndexFile || entry.indexOffset == 0 ||
        library.generation != ctx.courseIndexGeneration) {
        return;
    }
    const std::uint8_t deleted = kDeletedCourse;
    if (!WriteAt(ctx.courseIndexFile.get(), entry.indexOffset, &deleted, 1))
        InvalidateCourseIndex(ctx);
}

// Empties every record of qel.cfg that names the deleted file: the last
// courseware of each mode and the dictionary choice (and the open
// dictionary list's copy of it).
void ForgetStoredReferences(AppContext& ctx, SelectionPopup& popup, const CourseRef& gone) {
    for (int mode = 0; mode < config::kModeCount; ++mode) {
        CourseRef last;
        ReadWriteLastCourseware(ctx, last, mode, 1);
        if (last.IsEmpty() || !SameCourseRef(last, gone)) continue;
        CourseRef empty;
        ReadWriteLastCourseware(ctx, empty, mode, 0);
    }
    if (std::optional<DictionarySelection> stored = AccessDictionarySelection(ctx)) {
        std::array<const CourseRef*, config::kDictionaryRecords> kept{};
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (!SameCourseRef((*stored)[i], gone)) kept[i] = &(*stored)[i];
        DictionarySelection copy = *stored;
        AccessDictionarySelection(ctx, copy, kept);
    }
    if (std::optional<DictionarySelection>& working = popup.courseList.dictionaryChoice) {
        for (CourseRef& record : *working)
            if (SameCourseRef(record, gone)) record.kind = 0;
    }
}

// The rows behind move up; the cursor moves up one unless the list is at
// its top.
void RemoveCursorRow(SelectionPopup& popup, std::size_t row) {
    std::copy(popup.rows + row + 1, popup.rows + popup.rowCount, popup.rows + row);
    --popup.rowCount;
    popup.selectedRow = -1;
    ClearRowTextBox(popup);
    std::uint32_t first = popup.rowList.firstVisibleLine;
    std::uint32_t cursor = popup.rowList.cursorRow;
    if (cursor != 0) {
        --cursor;
    } else if (first != 0) {
        --first;
    }
    PlacePopupCursor(popup, first, cursor);
}

// Back at the top level after a series lost its last member: its row has
// gone, so the saved position moves up one.
void LeaveEmptiedSeries(SelectionPopup& popup) {
    const std::uint32_t first = popup.courseList.savedFirstVisible;
    const std::uint32_t cursor = popup.courseList.savedCursorRow;
    FillCoursewareRows(popup);
    PlacePopupCursor(popup, first == 0 ? 0 : first - 1, cursor == 0 ? 0 : cursor - 1);
}

}  // namespace

void DeleteCourseware(AppContext& ctx, int confirmed) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    if (confirmed == 0 || !popup || !popup->library) return;
    const TextLayout& list = popup->rowList;
    const std::size_t row = list.firstVisibleLine + list.cursorRow;
    if (row >= popup->rowCount || popup->rows[row].value < 0) return;
    CourseLibrary& library = *popup->library;
    CourseEntry& entry = library.entries[static_cast<std::size_t>(popup->rows[row].value)];
    if (!DeleteCoursewareFiles(ctx.host->Files(), entry)) {
        ReportOpenFailure(ctx, entry.ref.Path());
        return;
    }
    MarkIndexRecord(ctx, library, entry);
    ForgetStoredReferences(ctx, *popup, entry.ref);
    entry.type = kDeletedCourse;
    if (entry.InSeries()) RenumberCourseSeries(library, entry.seriesId);

    RemoveCursorRow(*popup, row);
    if (popup->rowCount >= 2) return;
    if (!popup->courseList.topLevel && popup->kind != kDictionarySettingList)
        LeaveEmptiedSeries(*popup);
    if (popup->rowCount == 0) CloseSelectionPopup(ctx);
}

}  // namespace vane
