// A dictionary or a voice library over arbitrary bytes, in both layouts:
// open its index, walk the word list forwards and back, look up every word
// found there (also with a character more and one less), read the entries and
// the voice ranges. A hang, a read outside what was checked, or a result that
// breaks what the readers promise is a finding.
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_cursor.h"
#include "course/dictionary/dictionary_lookup.h"
#include "fuzz/byte_file.h"

namespace {

// Caps the forward and backward walk, and with it the number of keys looked up, whatever word
// count the index claims.
constexpr std::uint32_t kWordsWalked = 48;

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

// Starting from a size_t makes the sum a size_t, so it does not wrap at 256 the way a uint8_t
// accumulator would.
std::size_t Sum(const std::vector<std::uint8_t>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), std::size_t{0});
}

// The definition, note and translation pieces must fit in text2, and the sentence, synonym,
// antonym and word pieces in text1. Each sentence must have exactly one translation.
void CheckEntry(const vane::DictEntry& entry) {
    Check(Sum(entry.definitionLengths) + Sum(entry.noteLengths) + Sum(entry.translationLengths) <=
          entry.text2.size());
    Check(Sum(entry.sentenceLengths) + Sum(entry.synonymLengths) + Sum(entry.antonymLengths) +
              Sum(entry.wordLengths) <=
          entry.text1.size());
    Check(entry.sentenceLengths.size() == entry.translationLengths.size());
}

void LookUp(vane::Dictionary& dictionary, vane::DictCursor& cursor, std::u16string_view text) {
    vane::DictMatch match;
    if (vane::FindWord(dictionary, match, text)) {
        Check(match.leaf && match.kind <= vane::kShorterPrefixMatched);
        Check(match.place.index < match.leaf->WordCount());
        Check(2 * match.leaf->keys.size() <= dictionary.index.bufferBytes);
        const std::u16string key(vane::KeyAt(*match.leaf, match.place));
        // Only an exact match is held to returning the looked-up text.
        if (match.kind == vane::kWordMatched) Check(key == text);
        vane::AudioRange range;
        vane::GetVoiceRange(match, range);
        Check(range.startMs <= range.endMs);
        vane::CursorToMatch(dictionary, cursor, match);
        const std::size_t length = vane::ReadMatchedEntry(dictionary, match, true);
        // Reading the entry must return the key's length and leave match.leaf cleared.
        Check(length == key.size() && !match.leaf);
        if (match.entry) CheckEntry(*match.entry);
    }
    // Runs whether or not FindWord succeeded, with the cursor wherever the steps above left it.
    vane::FindWordPrefix(dictionary, cursor, match, text);
}

void Read(std::span<const std::uint8_t> bytes, bool embedded, bool hasEntries) {
    vane::Dictionary dictionary;
    if (vane::LoadCourseFile(std::make_unique<vane::fuzz::ByteFile>(bytes), embedded,
                             dictionary.courseFile, vane::AllocateHeapBlock) != vane::kCourseLoaded ||
        !vane::LoadDictIndex(dictionary, hasEntries)) {
        return;
    }
    const vane::DictIndex& index = dictionary.index;
    vane::DictCursor cursor;
    std::vector<std::u16string> keys;
    const std::uint32_t walked = std::min(index.wordCount, kWordsWalked);
    for (std::uint32_t w = 0; w < walked; ++w) {
        // A failed seek ends the walk early, so keys can hold fewer than walked words.
        if (!vane::SeekWordNumber(dictionary, cursor, w)) break;
        Check(cursor.wordNumber == w && cursor.positioned);
        keys.emplace_back(vane::CursorKey(cursor));
    }
    // The w-- > 0 test visits walked-1 down to 0: for walked = 3 it visits 2, 1, 0, and for walked
    // = 0 it visits nothing.
    for (std::uint32_t w = walked; w-- > 0;) vane::SeekWordNumber(dictionary, cursor, w);
    // wordCount is one past the last word number, so this seek must be refused.
    Check(!vane::SeekWordNumber(dictionary, cursor, index.wordCount));
    for (const std::u16string& key : keys) {
        LookUp(dictionary, cursor, key);
        // Each key is also tried with z appended and, when longer than one unit, with its last
        // unit dropped, which gives texts next to the stored keys.
        LookUp(dictionary, cursor, key + u'z');
        if (key.size() > 1) LookUp(dictionary, cursor, key.substr(0, key.size() - 1));
    }
    // U+0001 and U+FFFF are the lowest non-zero and the highest UTF-16 code units, so these are
    // lookups at both ends of the range.
    LookUp(dictionary, cursor, u"\u0001");
    LookUp(dictionary, cursor, u"\uFFFF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // Four reads of the same bytes: each layout, with and without entries.
    for (const bool embedded : {false, true}) {
        for (const bool hasEntries : {true, false}) Read(bytes, embedded, hasEntries);
    }
    return 0;
}
