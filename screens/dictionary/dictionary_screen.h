// The dictionaries, the voice library and the pop-up dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vane {

struct AppContext;

struct DictionaryState;

// True when one of the chosen dictionaries' files exists. A voice library
// not chosen or gone is not tried later.
bool CheckDictionaries(AppContext& ctx);
// Saves the query history and the vocabulary book and closes the
// dictionaries; withVoiceLibrary closes the voice library too, so that the
// next look-up opens everything again.
void CloseDictionaries(AppContext& ctx, int withVoiceLibrary);
// Closes the pop-up dictionary: the screen underneath gets its slots,
// display transform, audio ranges and course audio back. Without force the
// entry view or the book first gives way to the word list.
void ClosePopupDictionary(AppContext& ctx, int force);
// Makes the open dictionary of that index (0-2) the current one; 0xFFFF
// chooses none and only resets the dictionary screen's list and title.
constexpr int kNoDictionaryChoice = 0xFFFF;
void SelectDictionary(AppContext& ctx, int index);
// The titles of the open dictionaries, slot 0 first; none without a
// dictionary state. They stay valid while the dictionary list is open.
std::vector<std::u16string_view> OpenDictionaryTitles(AppContext& ctx);

// The query history as its list shows it: the words, newest first (valid
// while the list is open), and the entry of the word shown last.
struct QueryHistoryRows {
    std::vector<std::u16string_view> words;
    std::size_t current = 0;
};
QueryHistoryRows QueryHistoryWords(AppContext& ctx);
// Looks word up again, chosen from the query history.
void LookUpHistoryWord(AppContext& ctx, std::u16string_view word);
// Makes entry (0 the newest) the history's current one.
void SetCurrentHistoryEntry(AppContext& ctx, int entry);

// True when the dictionary screen may be left: the word list is shown (or
// there is no dictionary state). Otherwise the entry view or the book gives
// way to the word list first.
bool CanLeaveDictionary(AppContext& ctx);

// Opens the pop-up dictionary over the current screen at word.
void OpenPopupDictionary(AppContext& ctx, std::u16string_view word);
// The word-entry box's text changed; 0 means the word list (or the book)
// moved, 100 nothing to do.
int OnWordEntryChanged(AppContext& ctx, std::u16string_view text);

}  // namespace vane
