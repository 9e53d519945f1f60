// The courseware lists of the selection pop-up (kinds 0-19): the library's
// courseware of one type, or on the home screen of every type that opens as
// a screen, each series folded into one row that opens into its members;
// and the dictionary setting list (kind 3), in which up to three
// dictionaries and one voice library are put in order and saved. From these
// lists a courseware is opened or deleted with its companion audio.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;
struct SelectionPopup;

// The row filler of kinds 0-19: loads the library and gives its rows. False,
// with the library freed, when the kind has nothing to list (the courseware
// lists say so; the dictionary setting list is silent).
bool FillCoursewareList(SelectionPopup& popup);
// (Re)builds the rows of the list's kind from its library, with the cursor
// on the first row; a courseware list shows its top level.
void FillCoursewareRows(SelectionPopup& popup);

// Commands on a row of a courseware list: select (open the courseware) and
// delete; on a series row, or the row that leads back, any command opens the
// series or goes back to the top level.
int CoursewareRowCommand(SelectionPopup& popup, std::uint32_t command, int row);

// The dictionary setting list: its rows and commands (save, move to the top
// of its group, delete).
void FillDictionaryChoiceRows(SelectionPopup& popup);
int DictionaryChoiceCommand(SelectionPopup& popup, std::uint32_t command, int row);

// Deletes the courseware of the open list's cursor row (nothing when
// confirmed is 0): the file first, and only when that went, its companion
// audio, its index record, the stored references to it, its entry and row.
// A file that cannot be deleted (open, or outside every storage root) gets
// the failure warning and changes nothing.
void DeleteCourseware(AppContext& ctx, int confirmed);

}  // namespace vane
