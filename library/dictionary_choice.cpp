// The dictionary setting list: the dictionaries, then the voice libraries,
// the stored choice first; a row moved to the top of its group; the first
// three dictionaries and the first voice library saved as the choice.
#include <algorithm>
#include <array>
#include <optional>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "library/course_index.h"
#include "library/courseware_lists.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr std::size_t kChosenDictionaries = 3;
constexpr std::size_t kVoiceRecord = 3;

// The entries of one course type: the run that begins with the first of
// them (the library is sorted by type, so the run holds them all).
struct TypeGroup {
    std::size_t first = 0;
    std::size_t count = 0;
};

TypeGroup GroupOf(const CourseLibrary& library, std::uint8_t courseType) {
    const std::span<const CourseEntry> entries = library.Entries();
    const auto isType = [courseType](const CourseEntry& entry) { return entry.type == courseType; };
    const auto first = std::ranges::find_if(entries, isType);
    const auto end = std::find_if_not(first, entries.end(), isType);
    return {static_cast<std::size_t>(first - entries.begin()), static_cast<std::size_t>(end - first)};
}

std::optional<std::size_t> FindInGroup(const CourseLibrary& library, const TypeGroup& group,
                                       const CourseRef& ref) {
    for (std::size_t i = group.first; i < group.first + group.count; ++i)
        if (SameCourseRef(library.entries[i].ref, ref)) return i;
    return std::nullopt;
}

void AddGroupRows(SelectionPopup& popup, const TypeGroup& group, std::uint8_t courseType) {
    for (std::size_t i = group.first; i < group.first + group.count; ++i)
        AddPopupRow(popup, popup.library->entries[i].Title(), popup_icon::OfCourseType(courseType),
                    static_cast<std::int32_t>(i));
}

const CourseRef& RefOfRow(const SelectionPopup& popup, int row) {
    return popup.library->entries[static_cast<std::size_t>(popup.rows[row].value)].ref;
}

// The dictionary rows lead the list; deleting one shortens them, so they
// are counted by what the rows show, never taken from the opening.
int DictionaryRows(const SelectionPopup& popup) {
    int rows = 0;
    while (rows < popup.rowCount &&
           popup.library->entries[static_cast<std::size_t>(popup.rows[rows].value)].type ==
               kDictionaryCourse) {
        ++rows;
    }
    return rows;
}

// Saves the first three dictionaries and the first voice library. A chosen
// file that has gone makes the index stale and closes the list unsaved.
int SaveChoice(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    const int dictionaries = DictionaryRows(popup);
    std::array<const CourseRef*, 4> chosen{};
    for (int i = 0; i < std::min<int>(dictionaries, kChosenDictionaries); ++i)
        chosen[static_cast<std::size_t>(i)] = &RefOfRow(popup, i);
    if (popup.rowCount > dictionaries) chosen[kVoiceRecord] = &RefOfRow(popup, dictionaries);
    FileSystem& files = ctx.host->Files();
    const bool allThere = std::ranges::all_of(
        chosen, [&](const CourseRef* ref) { return !ref || files.Exists(ref->Path()); });
    if (!allThere) {
        InvalidateCourseIndex(ctx);
    } else if (popup.courseList.dictionaryChoice) {
        AccessDictionarySelection(ctx, *popup.courseList.dictionaryChoice, chosen);
    }
    CloseSelectionPopup(ctx);
    return kRepaint;
}

// A dictionary row goes to the top of the list, a voice library to the top
// of its group; the rows between move down one and the cursor stays.
int MoveToTop(SelectionPopup& popup, int row) {
    const int dictionaries = DictionaryRows(popup);
    const int top = row < dictionaries ? 0 : dictionaries;
    if (row == top) return kHandled;
    std::rotate(popup.rows + top, popup.rows + row, popup.rows + row + 1);
    popup.selectedRow = -1;
    ClearRowTextBox(popup);
    popup.app->repaintFlags |= repaint::kPressedButton;
    return kRepaint;
}

}  // namespace

void FillDictionaryChoiceRows(SelectionPopup& popup) {
    CourseLibrary& library = *popup.library;
    const TypeGroup dictionaries = GroupOf(library, kDictionaryCourse);
    const TypeGroup voices = GroupOf(library, kVoiceLibrary);
    if (dictionaries.count == 0 && voices.count == 0) return;
    std::optional<DictionarySelection>& choice = popup.courseList.dictionaryChoice;
    choice = AccessDictionarySelection(*popup.app);
    if (!choice) return;
    // The stored dictionaries come first, in their order; a record only
    // takes a place inside the group, and never one an earlier record took.
    for (std::size_t j = 0; j < kChosenDictionaries && j < dictionaries.count; ++j) {
        const CourseRef& stored = (*choice)[j];
        if (stored.IsEmpty()) continue;
        const std::optional<std::size_t> match = FindInGroup(library, dictionaries, stored);
        const std::size_t place = dictionaries.first + j;
        if (match && *match >= place) std::swap(library.entries[*match], library.entries[place]);
    }
    const CourseRef& voice = (*choice)[kVoiceRecord];
    if (!voice.IsEmpty() && voices.count >= 2) {
        if (const std::optional<std::size_t> match = FindInGroup(library, voices, voice))
            std::swap(library.entries[*match], library.entries[voices.first]);
    }
    AddGroupRows(popup, dictionaries, kDictionaryCourse);
    AddGroupRows(popup, voices, kVoiceLibrary);
}

int DictionaryChoiceCommand(SelectionPopup& popup, std::uint32_t command, int row) {
    AppContext& ctx = *popup.app;
    if (row < 0 || row >= popup.rowCount) return kNotHandled;
    if (command == cmd::kPopupSave || (command == cmd::kPopupSelect && row == 0))
        return SaveChoice(popup);
    if (command == cmd::kPopupSelect) return MoveToTop(popup, row);
    if (command != cmd::kPopupDelete) return kNotHandled;
    ctx.repaintFlags |= repaint::kPressedButton;
    if (ShowMessage(ctx, MessageText(ctx.settings, msg::kDeleteCourseware), kMessageQuestion) != 0)
        DeleteCourseware(ctx, 1);
    // Repainted either way, so that a deleted row leaves the screen at once.
    return kRepaint;
}

}  // namespace vane
