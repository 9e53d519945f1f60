// The study records as the dictionary screen keeps them: read when its state
// is created, the book written through after every change, both saved when
// the dictionaries close.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/study_records.h"

namespace vane {

struct AppContext;
struct DictionaryState;

// The dictionary state, created with the records read from qel.cfg when
// there is none yet.
DictionaryState& EnsureDictionaryState(AppContext& ctx);
// Puts a looked-up word into the history unless the look-up came from the
// history itself.
void AddToQueryHistory(DictionaryState& state, std::u16string_view word);
// Adds word to the book and saves the records; when the save fails the book
// is left as it was and the add counts as failed (NoRoom).
BookAdd AddToVocabularyBook(AppContext& ctx, DictionaryState& state, std::u16string_view word);
// Removes the entry at the book cursor and saves; the cursor and list top
// stay on the book's words.
BookRemoval RemoveBookEntryAtCursor(AppContext& ctx, DictionaryState& state);
// The word of entry index of a loaded book; none past its words.
std::optional<std::u16string> BookWordAt(const VocabularyBook& book, std::size_t index);
// Writes the history and the book into qel.cfg.
bool SaveStudyRecords(AppContext& ctx, const DictionaryState& state);

}  // namespace vane
