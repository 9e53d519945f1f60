/*
 * Keeps the dictionary screen's study records, the query history and the vocabulary book.
 * EnsureDictionaryState creates the state when first needed and reads the records from the config
 * file only then. Each change to the book is saved at once.
 */
#include "screens/dictionary/dictionary_records.h"

#include <algorithm>

#include "core/app_context.h"
#include "screens/dictionary/dictionary_state.h"

namespace vane {

void DictionaryStateDeleter::operator()(DictionaryState* state) const { delete state; }

DictionaryState& EnsureDictionaryState(AppContext& ctx) {
    if (!ctx.dictionary) {
        ctx.dictionary.reset(new DictionaryState);
        ctx.dictionary->records = LoadStudyRecords(ctx.configFile.get());
    }
    return *ctx.dictionary;
}

void AddToQueryHistory(DictionaryState& state, std::u16string_view word) {
    if (!state.noHistory) AddToQueryHistory(state.records.history, word);
}

bool SaveStudyRecords(AppContext& ctx, const DictionaryState& state) {
    return ctx.configFile && SaveStudyRecords(ctx.configFile.get(), state.records);
}

// The book is read again from the file and copied first, so a failed save can put it back. An add
// refused before the save is returned unchanged.
BookAdd AddToVocabularyBook(AppContext& ctx, DictionaryState& state, std::u16string_view word) {
    VocabularyBook& book = state.records.book;
    LoadVocabularyBook(ctx.configFile.get(), book);
    const VocabularyBook before = book;
    const BookAdd added = AddWordToBook(book, word);
    if (added != BookAdd::Added) return added;
    // The learner is told the word was added only once it is in the file.
    if (!SaveStudyRecords(ctx, state)) {
        book = before;
        return BookAdd::NoRoom;
    }
    return added;
}

// Packed words are read one after another from the start: index 2 reads three words and keeps the
// third. A read of zero gives none.
std::optional<std::u16string> BookWordAt(const VocabularyBook& book, std::size_t index) {
    if (!book.Loaded() || index >= book.wordCount) return std::nullopt;
    std::span<const std::uint8_t> cursor(book.data.data(), book.usedBytes);
    std::u16string word;
    for (std::size_t i = 0; i <= index; ++i)
        if (ReadPackedWord(cursor, &word) == 0) return std::nullopt;
    return word;
}

BookRemoval RemoveBookEntryAtCursor(AppContext& ctx, DictionaryState& state) {
    VocabularyBook& book = state.records.book;
    const BookRemoval removal = RemoveFromVocabularyBook(book, state.listCursor);
    if (removal == BookRemoval::Nothing) return removal;
    if (removal == BookRemoval::Removed) {
        // Example: five words with the cursor on 4. After the removal four remain, the cursor
        // moves to 3, and the list top is no lower than it.
        state.listCursor = std::min<std::uint32_t>(state.listCursor, book.wordCount - 1u);
        state.listTop = std::min(state.listTop, state.listCursor);
    }
    SaveStudyRecords(ctx, state);
    return removal;
}

}  // namespace vane
