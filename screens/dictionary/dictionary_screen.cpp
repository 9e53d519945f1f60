/*
 * Manages the chosen dictionaries around the dictionary state: checking them, closing them, and
 * making one the current slot. It also serves the query history list and moves the word list or
 * the book as the word-entry box changes. A choice moves the chosen dictionary into slot 0 and its
 * record to stored record 0 of the choice in the config file, so the two stay matched. Closing
 * saves the records before the state is freed.
 */
#include "screens/dictionary/dictionary_screen.h"

#include <algorithm>
#include <optional>

#include "audio/playback.h"
#include "base/file_io.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "screens/dictionary/dictionary_commands.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/word_lookup.h"

namespace vane {
namespace {

// Records 0-2 of the choice name dictionaries; this one names the voice library.
constexpr std::size_t kVoiceLibraryRecord = 3;

// Exchanges stored records 0 and index of the dictionary choice, written
// only after the whole choice was read.
void ExchangeStoredRecords(AppContext& ctx, std::size_t index) {
    constexpr std::size_t kSize = config::kDictionaryRecordSize;
    std::array<std::uint8_t, kDictionarySlots * kSize> records{};
    File* file = ctx.configFile.get();
    if (!ReadAt(file, config::kDictionarySelectionOffset, records.data(), records.size())) return;
    // Example: index 2 swaps the first kSize bytes with those at 2·kSize. A failed read writes
    // nothing, and the file is synced only after a good write.
    std::swap_ranges(records.begin(), records.begin() + kSize, records.begin() + index * kSize);
    if (WriteAt(file, config::kDictionarySelectionOffset, records.data(), records.size())) file->Sync();
}

// Where typed text stands in the book: the entry it names or the first that
// sorts after it; a narrow text that sorts after every narrow word is tried
// capitalised. None when neither lands on a narrow entry of its kind.
std::optional<std::size_t> FindTypedInBook(const VocabularyBook& book, std::u16string_view text) {
    std::optional<std::vector<std::uint8_t>> packed = PackVocabularyEntry(text);
    if (!packed) return std::nullopt;
    BookSearch found = FindInVocabularyBook(book, *packed);
    const bool wide = ((*packed)[0] & study::kEntryWideBit) != 0;
    const auto missed = [&] { return found.place == BookPlace::End || found.place == BookPlace::BeforeWide; };
    if (missed()) {
        if (wide || (*packed)[1] < 'a' || (*packed)[1] > 'z') return std::nullopt;
        (*packed)[1] = static_cast<std::uint8_t>((*packed)[1] - 32);
        found = FindInVocabularyBook(book, *packed);
        if (missed()) return std::nullopt;
    }
    return found.index;
}

bool RecordFileExists(AppContext& ctx, const CourseRef& ref) {
    return !ref.IsEmpty() && ctx.host->Files().Exists(ref.Path());
}

}  // namespace

bool CheckDictionaries(AppContext& ctx) {
    const std::optional<DictionarySelection> selection = AccessDictionarySelection(ctx);
    if (!selection) return false;
    // Marked tried so that a voice library with no file is not opened later; the return value
    // ignores it.
    if (!RecordFileExists(ctx, (*selection)[kVoiceLibraryRecord])) ctx.voiceLibraryTried = 1;
    return std::any_of(selection->begin(), selection->begin() + kVoiceLibraryRecord,
                       [&](const CourseRef& ref) { return RecordFileExists(ctx, ref); });
}

void CloseDictionaries(AppContext& ctx, int withVoiceLibrary) {
    if (ctx.dictionary) {
        // Saved before the reset frees the state, or the records would be lost with it.
        SaveStudyRecords(ctx, *ctx.dictionary);
        ctx.dictionary.reset();
    }
    if (withVoiceLibrary) {
        ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NotOpened);
        // A null source would stop whatever the player holds.
        if (ctx.voiceLibraryAudio) ClosePlayerSource(ctx, ctx.voiceLibraryAudio);
        ctx.voiceLibrary = {};
        // Cleared so that the next check may try the voice library again.
        ctx.voiceLibraryTried = 0;
    }
}

void SelectDictionary(AppContext& ctx, int index) {
    if (!ctx.dictionary) return;
    DictionaryState& state = *ctx.dictionary;
    // An index out of range, such as kNoDictionaryChoice, only makes the marquee measure the title
    // again. A slot that is not open still goes back to the word list.
    if (index >= 0 && index < static_cast<int>(kDictionarySlots)) {
        const auto chosen = static_cast<std::size_t>(index);
        if (state.slots[chosen].IsOpen()) {
            if (chosen == state.currentSlot) return;
            // Slot 0, the current dictionary and stored record 0 stay one.
            std::swap(state.slots[0], state.slots[chosen]);
            state.currentSlot = 0;
            // The cursor belonged to the dictionary that was in slot 0.
            state.cursor = {};
            ExchangeStoredRecords(ctx, chosen);
        }
        HandleDictionaryCommand(ctx, dictionary_cmd::kWordList);
    }
    ctx.marquee.state = kMarqueeMeasureAgain;
}

std::vector<std::u16string_view> OpenDictionaryTitles(AppContext& ctx) {
    std::vector<std::u16string_view> titles;
    if (!ctx.dictionary) return titles;
    for (const DictionarySlot& slot : ctx.dictionary->slots)
        if (slot.IsOpen()) titles.push_back(slot.dictionary.courseFile->Title());
    return titles;
}

QueryHistoryRows QueryHistoryWords(AppContext& ctx) {
    if (!ctx.dictionary) return {};
    const QueryHistory& history = ctx.dictionary->records.history;
    return {HistoryWords(history), history.current};
}

void LookUpHistoryWord(AppContext& ctx, std::u16string_view word) {
    DictionaryState& state = EnsureDictionaryState(ctx);
    // Set around the look-up so that AddToQueryHistory leaves the history as it is.
    state.noHistory = true;
    LookUpWord(ctx, word, LookUpMode::EntryOrList);
    state.noHistory = false;
}

void SetCurrentHistoryEntry(AppContext& ctx, int entry) {
    if (!ctx.dictionary) return;
    QueryHistory& history = ctx.dictionary->records.history;
    if (entry >= 0 && entry < history.count) history.current = static_cast<std::uint8_t>(entry);
}

int OnWordEntryChanged(AppContext& ctx, std::u16string_view text) {
    if (!ctx.dictionary || !ctx.dictionary->bookShown) return PositionWordList(ctx, text);
    DictionaryState& state = *ctx.dictionary;
    const std::optional<std::size_t> found = FindTypedInBook(state.records.book, text);
    // Nothing found, or the cursor already on that entry, reports nothing to do.
    if (!found || *found == state.listCursor) return kLookUpNotFound;
    const auto row = static_cast<std::uint32_t>(*found);
    const auto perPage = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    // The list scrolls only when the row is off the page, and then puts the row on top. With
    // listTop 10 and 8 lines per page, row 12 stays in view, but row 20 makes 20 the top.
    if (row < state.listTop || row >= state.listTop + perPage) state.listTop = row;
    state.listCursor = row;
    return kLookedUp;
}

}  // namespace vane
