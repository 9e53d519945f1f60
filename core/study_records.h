// The learner's two study records in qel.cfg: the query history (the words
// looked up, newest first) and the vocabulary book (the learner's own sorted
// word list of packed entries). Both are kept byte-exact to their stored
// form; the readers take the file alone, so they are fuzzed without the
// program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_file.h"

namespace vane {

class File;

namespace study {
constexpr std::size_t kHistoryWords = 50;
constexpr std::size_t kHistoryCharacters = 1024;
constexpr std::size_t kHistoryWordMax = 255;  // a length byte per entry
constexpr std::size_t kBookHeaderSize = 4;
constexpr std::size_t kBookWordMax = 63;  // six bits of the entry's header byte
constexpr std::uint8_t kEntryLengthMask = 0x3F;
constexpr std::uint8_t kEntryReservedBit = 0x40;
constexpr std::uint8_t kEntryWideBit = 0x80;
}  // namespace study

struct QueryHistory {
    std::uint8_t count = 0;
    std::uint8_t current = 0;     // the entry shown last, 0 the newest
    std::uint16_t characters = 0;  // stored at each insertion, never read back
    std::array<std::uint8_t, study::kHistoryWords> lengths{};
    std::array<char16_t, study::kHistoryCharacters> text{};
};

using QueryHistoryBytes = std::array<std::uint8_t, config::kQueryHistorySize>;

// A record shorter than its size, with more than 50 words, a current entry
// beyond the words or words of more than 1024 characters reads as empty.
QueryHistory DecodeQueryHistory(std::span<const std::uint8_t> bytes);
QueryHistoryBytes EncodeQueryHistory(const QueryHistory& history);
// The stored words, newest first, pointing into history.
std::vector<std::u16string_view> HistoryWords(const QueryHistory& history);
// A word already stored only becomes the current entry; a new one goes in
// front, the oldest words giving way to stay within 50 words and 1024
// characters. Words of 0 or more than 255 characters are not kept.
void AddToQueryHistory(QueryHistory& history, std::u16string_view word);

struct VocabularyBook {
    std::uint16_t usedBytes = 0;
    std::uint16_t wordCount = 0;
    // Empty until loaded, then the whole zeroed data area.
    std::vector<std::uint8_t> data;

    bool Loaded() const { return !data.empty(); }
    bool Empty() const { return usedBytes == 0 || wordCount == 0; }
};

// The header of the book; short or with a zero field, an empty book.
VocabularyBook DecodeBookHeader(std::span<const std::uint8_t> bytes);
// True when count entries, each with a length of 1 to 63 and the reserved
// bit clear, walk from the start of data exactly to used bytes.
bool BookEntriesWalk(std::span<const std::uint8_t> data, std::size_t used, std::size_t count);

// The word packed as a book entry: one byte per character when every one is
// below 128, else its UTF-16LE units. None for an empty word or one of more
// than 63 characters.
std::optional<std::vector<std::uint8_t>> PackVocabularyEntry(std::u16string_view word);
// The word of the entry at the front of cursor (into word when given), the
// cursor moved past it; 0 with the cursor emptied when no whole entry is there.
std::size_t ReadPackedWord(std::span<const std::uint8_t>& cursor, std::u16string* word);

// Where a packed word stands in the book's order.
enum class BookPlace {
    Equal,       // the entry at index is the word
    Before,      // the word sorts just before the entry at index
    BeforeWide,  // a narrow word, sorting before the first wide entry at index
    End,         // the word sorts after every entry
};
struct BookSearch {
    BookPlace place = BookPlace::End;
    std::size_t index = 0;   // entry number
    std::size_t offset = 0;  // its byte offset in the data
};
BookSearch FindInVocabularyBook(const VocabularyBook& book, std::span<const std::uint8_t> packed);

enum class BookAdd { Added, NoWord, TooLong, NoRoom };
// Inserts word in its place in a loaded book; a word already there counts as
// added. The room test always counts the wide size.
BookAdd AddWordToBook(VocabularyBook& book, std::u16string_view word);

enum class BookRemoval { Nothing, Emptied, Removed };
BookRemoval RemoveFromVocabularyBook(VocabularyBook& book, std::size_t index);

// Reads the history and the book's header, as at the dictionaries' first use.
struct StudyRecords {
    QueryHistory history;
    VocabularyBook book;
};
StudyRecords LoadStudyRecords(File* file);
// Reads the book's data area once; a short read or entries that do not walk
// to the used bytes give an empty book.
void LoadVocabularyBook(File* file, VocabularyBook& book);
// Writes the history, the book's header and, when loaded, its data. A write
// that falls short zeroes the first four bytes of its record, so the next
// start finds it empty rather than damaged; false then.
bool SaveStudyRecords(File* file, const StudyRecords& records);

}  // namespace vane
