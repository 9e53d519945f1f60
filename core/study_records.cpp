/*
 * Decodes, edits and encodes the two study records kept in the config file: the dictionary query
 * history and the vocabulary book. The history packs up to kHistoryWords words end to end in a
 * fixed UTF-16 array, newest at index 0, with a byte table of their lengths and a current index.
 * The book is a sorted run of packed entries, each a head byte holding length and wide bit, then
 * one byte per character or two little-endian bytes per unit; its header gives usedBytes and
 * wordCount. LoadStudyRecords reads the history and only the book header; LoadVocabularyBook reads
 * and checks the entries later, the add and remove functions edit them in place, and
 * SaveStudyRecords writes everything back and syncs.
 */
#include "core/study_records.h"

#include <algorithm>
#include <cstring>

#include "base/blocks.h"
#include "base/file_io.h"
#include "base/little_endian.h"
#include "platform/files.h"

namespace vane {
namespace {

// The lengths table follows count, current and the two-byte character total; the text follows the
// table at two bytes per unit.
constexpr std::size_t kHistoryLengthsAt = 4;
constexpr std::size_t kHistoryTextAt = 4 + study::kHistoryWords;
// Written over a record's head when its write failed: a zero head decodes as an empty history or
// an empty book, not as a half-written record.
constexpr std::array<std::uint8_t, 4> kZeroHead{};

// The units the first count words occupy, summed from the lengths rather than taken from the
// stored characters field.
std::size_t StoredCharacters(const QueryHistory& history) {
    return SumBytes(std::span(history.lengths).first(history.count));
}

bool IsWide(std::uint8_t head) { return (head & study::kEntryWideBit) != 0; }

std::size_t EntryLength(std::uint8_t head) { return head & study::kEntryLengthMask; }

// For example, a narrow entry of 5 characters takes 6 bytes, and a wide entry of 3 takes 7.
std::size_t EntrySize(std::uint8_t head) {
    return 1 + EntryLength(head) * (IsWide(head) ? 2 : 1);
}

// The book's order: narrow before wide; wide ones by their first unit;
// then the stored bytes over the shorter length, the shorter word first.
int CompareEntries(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (IsWide(a[0]) != IsWide(b[0])) return IsWide(a[0]) ? 1 : -1;
    // Wide first units are compared as numbers because memcmp over little-endian bytes would order
    // by the low byte: U+0100 is stored 00 01 and U+00FF is stored FF 00.
    if (IsWide(a[0])) {
        const std::uint16_t unitA = ReadLe16(a, 1);
        const std::uint16_t unitB = ReadLe16(b, 1);
        if (unitA != unitB) return unitA < unitB ? -1 : 1;
    }
    const std::size_t sizeA = a.size() - 1;
    const std::size_t sizeB = b.size() - 1;
    // The result of memcmp is returned as it is; callers test only for zero and for greater than
    // zero.
    const int bytes = std::memcmp(a.data() + 1, b.data() + 1, std::min(sizeA, sizeB));
    if (bytes != 0) return bytes;
    // With the shared bytes equal, the shorter entry sorts first: "ab" against "abc" compares 2
    // bytes, then gives -1.
    return sizeA == sizeB ? 0 : (sizeA < sizeB ? -1 : 1);
}

// The entry at offset of the used bytes, or an empty span when it does not fit.
std::span<const std::uint8_t> EntryAt(const VocabularyBook& book, std::size_t offset) {
    // The clamp keeps a header that claims more than the buffer from reading past it; a book
    // without data gets 0 here, so every offset yields an empty span.
    const std::size_t used = std::min<std::size_t>(book.usedBytes, book.data.size());
    if (offset >= used) return {};
    const std::size_t size = EntrySize(book.data[offset]);
    if (size > used - offset) return {};
    return std::span(book.data).subspan(offset, size);
}

}  // namespace

QueryHistory DecodeQueryHistory(std::span<const std::uint8_t> bytes) {
    QueryHistory history;
    // Any inconsistency below also returns this empty history, never part of what was read.
    if (bytes.size() < config::kQueryHistorySize) return history;
    QueryHistory read;
    read.count = bytes[0];
    read.current = bytes[1];
    read.characters = ReadLe16(bytes, 2);
    std::copy_n(bytes.begin() + kHistoryLengthsAt, study::kHistoryWords, read.lengths.begin());
    for (std::size_t i = 0; i < study::kHistoryCharacters; ++i)
        read.text[i] = static_cast<char16_t>(ReadLe16(bytes, kHistoryTextAt + 2 * i));
    const bool countFits = read.count <= study::kHistoryWords;
    // With no words, current must be 0; otherwise it must index a word, so count 3 with current 3
    // is rejected.
    const bool currentFits = read.count == 0 ? read.current == 0 : read.current < read.count;
    if (!countFits || !currentFits || StoredCharacters(read) > study::kHistoryCharacters)
        return history;
    return read;
}

// Mirrors the layout DecodeQueryHistory reads; every text unit is written, including those past
// the last word.
QueryHistoryBytes EncodeQueryHistory(const QueryHistory& history) {
    QueryHistoryBytes bytes{};
    bytes[0] = history.count;
    bytes[1] = history.current;
    StoreLe16(bytes, 2, history.characters);
    std::copy(history.lengths.begin(), history.lengths.end(), bytes.begin() + kHistoryLengthsAt);
    for (std::size_t i = 0; i < study::kHistoryCharacters; ++i)
        StoreLe16(bytes, kHistoryTextAt + 2 * i, static_cast<std::uint16_t>(history.text[i]));
    return bytes;
}

// The views point into history.text and are valid only while the history is alive and unchanged.
// Offsets accumulate, so lengths 3 and 5 give units 0–2 and 3–7.
std::vector<std::u16string_view> HistoryWords(const QueryHistory& history) {
    std::vector<std::u16string_view> words;
    std::size_t at = 0;
    for (std::size_t i = 0; i < history.count; ++i) {
        words.emplace_back(history.text.data() + at, history.lengths[i]);
        at += history.lengths[i];
    }
    return words;
}

void AddToQueryHistory(QueryHistory& history, std::u16string_view word) {
    const std::size_t n = word.size();
    if (n == 0 || n > study::kHistoryWordMax) return;
    const std::vector<std::u16string_view> words = HistoryWords(history);
    // A word already present is not moved or duplicated; it only becomes current.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == word) {
            history.current = static_cast<std::uint8_t>(i);
            return;
        }
    }
    std::size_t kept = StoredCharacters(history);
    // The oldest words sit at the end, so they are dropped first until the kept units plus the new
    // word fit.
    while (history.count > 0 && kept + n > study::kHistoryCharacters) {
        --history.count;
        kept -= history.lengths[history.count];
    }
    history.characters = static_cast<std::uint16_t>(kept);
    // When no word is left, there is nothing to shift and the new word simply goes in at index 0.
    if (history.count > 0) {
        // The oldest length falls off the end of a full table.
        std::copy_backward(history.lengths.begin(), history.lengths.end() - 1,
                           history.lengths.end());
        // The kept text moves n units right, opening units 0 to n-1 for the new word.
        std::copy_backward(history.text.begin(), history.text.begin() + kept,
                           history.text.begin() + kept + n);
        // A full table lost its last length in the shift, so the count drops by one before the
        // increment below restores it.
        if (history.count == study::kHistoryWords) --history.count;
    }
    history.lengths[0] = static_cast<std::uint8_t>(n);
    std::copy(word.begin(), word.end(), history.text.begin());
    ++history.count;
    history.current = 0;
}

VocabularyBook DecodeBookHeader(std::span<const std::uint8_t> bytes) {
    VocabularyBook book;
    if (bytes.size() < study::kBookHeaderSize) return book;
    const std::uint16_t used = ReadLe16(bytes, 0);
    const std::uint16_t count = ReadLe16(bytes, 2);
    // A zero in either field gives the default book, which is treated as having no words.
    if (used == 0 || count == 0) return book;
    book.usedBytes = used;
    book.wordCount = count;
    return book;
}

// Checks that count entries lie back to back and end exactly at used. For example, used 7 with
// narrow heads of length 2 and 3 takes 3 + 4 bytes and passes.
bool BookEntriesWalk(std::span<const std::uint8_t> data, std::size_t used, std::size_t count) {
    if (used > data.size()) return false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Checked before each head is read, so the read stays inside data; an entry running past
        // used makes the final test fail.
        if (at >= used) return false;
        const std::uint8_t head = data[at];
        if (EntryLength(head) == 0 || (head & study::kEntryReservedBit) != 0) return false;
        at += EntrySize(head);
    }
    return at == used;
}

std::optional<std::vector<std::uint8_t>> PackVocabularyEntry(std::u16string_view word) {
    const std::size_t n = word.size();
    if (n == 0 || n > study::kBookWordMax) return std::nullopt;
    // Any unit of 128 or above stores the whole word at two bytes per unit; otherwise each unit is
    // stored as one byte, so "cat" packs into 4 bytes.
    const bool wide = std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= 128; });
    std::vector<std::uint8_t> entry(1 + n * (wide ? 2 : 1));
    entry[0] = static_cast<std::uint8_t>(n | (wide ? study::kEntryWideBit : 0));
    for (std::size_t i = 0; i < n; ++i) {
        if (wide)
            StoreLe16(entry, 1 + 2 * i, static_cast<std::uint16_t>(word[i]));
        else
            entry[1 + i] = static_cast<std::uint8_t>(word[i]);
    }
    return entry;
}

// Moves cursor past one entry. An empty or truncated cursor is cleared and gives 0, so a loop that
// stops at 0 ends. A null word only skips the entry.
std::size_t ReadPackedWord(std::span<const std::uint8_t>& cursor, std::u16string* word) {
    if (cursor.empty() || EntrySize(cursor[0]) > cursor.size()) {
        cursor = {};
        return 0;
    }
    const std::uint8_t head = cursor[0];
    const std::size_t n = EntryLength(head);
    if (word) {
        word->resize(n);
        for (std::size_t i = 0; i < n; ++i)
            (*word)[i] = IsWide(head) ? static_cast<char16_t>(ReadLe16(cursor, 1 + 2 * i))
                                      : static_cast<char16_t>(cursor[1 + i]);
    }
    cursor = cursor.subspan(EntrySize(head));
    return n;
}

// Walks the entries in their sorted order and stops at the first one equal to or after packed,
// returning its index and byte offset as the insertion point.
BookSearch FindInVocabularyBook(const VocabularyBook& book, std::span<const std::uint8_t> packed) {
    std::size_t offset = 0;
    for (std::size_t index = 0; index < book.wordCount; ++index) {
        const std::span<const std::uint8_t> entry = EntryAt(book, offset);
        // A broken entry ends the walk early; End then carries the offset reached so far.
        if (entry.empty()) break;
        const int order = CompareEntries(entry, packed);
        if (order == 0) return {BookPlace::Equal, index, offset};
        if (order > 0) {
            // BeforeWide marks a narrow word that lands at the boundary where the wide entries
            // begin.
            const bool pastNarrow = !IsWide(packed[0]) && IsWide(entry[0]);
            return {pastNarrow ? BookPlace::BeforeWide : BookPlace::Before, index, offset};
        }
        offset += entry.size();
    }
    return {BookPlace::End, book.wordCount, offset};
}

BookAdd AddWordToBook(VocabularyBook& book, std::u16string_view word) {
    if (word.empty()) return BookAdd::NoWord;
    const std::optional<std::vector<std::uint8_t>> packed = PackVocabularyEntry(word);
    if (!packed) return BookAdd::TooLong;
    const std::size_t used = book.Empty() ? 0 : book.usedBytes;
    // The room test assumes the wide size plus the head and one spare byte, even for a narrow
    // word; with used 100 and a 5-unit word, 112 must stay below the data size.
    if (!book.Loaded() || used + 2 * word.size() + 2 >= config::kVocabularyDataSize)
        return BookAdd::NoRoom;
    std::size_t at = used;
    if (used > 0) {
        const BookSearch found = FindInVocabularyBook(book, *packed);
        // A word already in the book changes nothing and still reports Added.
        if (found.place == BookPlace::Equal) return BookAdd::Added;
        if (found.place != BookPlace::End) at = found.offset;
    }
    const auto begin = book.data.begin();
    // The tail from the insertion point moves right by the entry size; an append at used moves
    // nothing.
    std::copy_backward(begin + static_cast<std::ptrdiff_t>(at), begin + static_cast<std::ptrdiff_t>(used),
                       begin + static_cast<std::ptrdiff_t>(used + packed->size()));
    std::copy(packed->begin(), packed->end(), begin + static_cast<std::ptrdiff_t>(at));
    // An empty book starts its count at 1 whatever the stale wordCount held.
    book.wordCount = static_cast<std::uint16_t>(used == 0 ? 1 : book.wordCount + 1);
    book.usedBytes = static_cast<std::uint16_t>(used + packed->size());
    return BookAdd::Added;
}

BookRemoval RemoveFromVocabularyBook(VocabularyBook& book, std::size_t index) {
    if (!book.Loaded() || book.usedBytes == 0) return BookRemoval::Nothing;
    // A single word empties the book whatever index is given.
    if (book.wordCount == 1) {
        book.usedBytes = 0;
        book.wordCount = 0;
        return BookRemoval::Emptied;
    }
    if (index >= book.wordCount) return BookRemoval::Nothing;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::span<const std::uint8_t> entry = EntryAt(book, offset);
        if (entry.empty()) return BookRemoval::Nothing;
        offset += entry.size();
    }
    const std::size_t size = EntryAt(book, offset).size();
    if (size == 0) return BookRemoval::Nothing;
    const auto begin = book.data.begin();
    // The tail moves left over the removed entry; the bytes past the new usedBytes keep their old
    // contents.
    std::copy(begin + static_cast<std::ptrdiff_t>(offset + size),
              begin + static_cast<std::ptrdiff_t>(book.usedBytes),
              begin + static_cast<std::ptrdiff_t>(offset));
    book.usedBytes = static_cast<std::uint16_t>(book.usedBytes - size);
    --book.wordCount;
    return BookRemoval::Removed;
}

// A failed read leaves that record at its default; entry data is not read here.
StudyRecords LoadStudyRecords(File* file) {
    StudyRecords records;
    QueryHistoryBytes history{};
    if (ReadAt(file, config::kQueryHistoryOffset, history.data(), history.size()))
        records.history = DecodeQueryHistory(history);
    std::array<std::uint8_t, study::kBookHeaderSize> header{};
    if (ReadAt(file, config::kVocabularyUsedOffset, header.data(), header.size()))
        records.book = DecodeBookHeader(header);
    return records;
}

void LoadVocabularyBook(File* file, VocabularyBook& book) {
    if (book.Loaded()) return;
    // The buffer is always the full data size and zero-filled, even for an empty book, so that
    // AddWordToBook has room to insert.
    book.data.assign(config::kVocabularyDataSize, 0);
    if (book.Empty()) {
        book.usedBytes = 0;
        book.wordCount = 0;
        return;
    }
    // A failed read or an entry walk that does not match the header leaves an empty book rather
    // than a partial one.
    if (!ReadAt(file, config::kVocabularyDataOffset, book.data.data(), book.data.size()) ||
        !BookEntriesWalk(book.data, book.usedBytes, book.wordCount)) {
        std::fill(book.data.begin(), book.data.end(), 0);
        book.usedBytes = 0;
        book.wordCount = 0;
    }
}

bool SaveStudyRecords(File* file, const StudyRecords& records) {
    const QueryHistoryBytes history = EncodeQueryHistory(records.history);
    // When the history fails, the book is not written at all.
    if (!WriteAt(file, config::kQueryHistoryOffset, history.data(), history.size())) {
        WriteAt(file, config::kQueryHistoryOffset, kZeroHead.data(), kZeroHead.size());
        return false;
    }
    std::array<std::uint8_t, study::kBookHeaderSize> header{};
    StoreLe16(header, 0, records.book.usedBytes);
    StoreLe16(header, 2, records.book.wordCount);
    const bool written =
        WriteAt(file, config::kVocabularyUsedOffset, header.data(), header.size()) &&
        (!records.book.Loaded() || WriteAt(file, config::kVocabularyDataOffset,
                                           records.book.data.data(), records.book.data.size()));
    if (!written) {
        WriteAt(file, config::kVocabularyUsedOffset, kZeroHead.data(), kZeroHead.size());
        return false;
    }
    return file->Sync();
}

}  // namespace vane
