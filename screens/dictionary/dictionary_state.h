// The dictionary screen's state: created at the dictionaries' first use and
// kept, with the open dictionaries, the query history and the vocabulary
// book, until the dictionaries are closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "audio/playback.h"
#include "core/app_context.h"
#include "core/study_records.h"
#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_cursor.h"
#include "course/dictionary/dictionary_lookup.h"
#include "screens/dictionary/entry_layout.h"

namespace vane {

// One chosen dictionary; slot i serves record i of the dictionary choice.
struct DictionarySlot {
    Dictionary dictionary;       // no work object: no dictionary in this slot
    bool wrapsAnyCharacter = false;  // the course asks for character wrapping
    // The last look-up; it contributes to the entry view when its entry was read.
    DictMatch match;

    bool IsOpen() const { return dictionary.courseFile != nullptr; }
    bool Contributes() const { return match.entry.has_value(); }
};

constexpr std::size_t kDictionarySlots = 3;

struct DictionaryState {
    bool noHistory = false;  // a look-up from the history list leaves it unchanged
    bool bookShown = false;
    bool paintedBookShown = false;  // the book flag of the last paint: the title follows it
    bool listMode = false;   // the word list is shown
    // The first shown row and the cursor row: word numbers in the word list,
    // entry numbers in the book.
    std::uint32_t listTop = 0;
    std::uint32_t listCursor = 0;
    // The word list's place while the book is shown.
    std::uint32_t savedListTop = 0;
    std::uint32_t savedListCursor = 0;
    // Lines of the box the last paint showed a long cursor word in; 0: none.
    int rowBoxLines = 0;
    StudyRecords records;
    std::array<DictionarySlot, kDictionarySlots> slots;
    std::size_t currentSlot = 0;  // the dictionary of the word list and the title
    DictCursor cursor;            // the word list's
    std::u16string word;          // the word looked up last, as typed
    EntryLayout entry;            // the entry view's lines and cells

    // The pop-up dictionary: the slots, audio ranges and display transform
    // of the screen underneath, given back when it closes.
    bool popupShown = false;
    ScreenHandlers underneath{};
    PlaybackRange savedPlayback;
    PronunciationRange savedPronunciation;
    std::uint8_t savedTransformMode = 0;
    std::uint8_t savedTransformSet = 0;

    ImageHandle sheet;  // the dictionary's sprites and label pieces
};

}  // namespace vane
