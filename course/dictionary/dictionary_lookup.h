// Looking a typed word up in a dictionary or voice library: the longest
// matching prefix first, within one leaf of the trie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "course/audio_range.h"
#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_entry.h"
#include "course/dictionary/dictionary_leaf.h"

namespace vane {

enum DictMatchKind : std::uint8_t {
    kNoWordMatched = 0,    // the match stands on the first word of the nearest leaf
    kWordMatched = 1,      // the text is a word
    kLongerWordMatched = 2,   // a longer word begins with the text
    kShorterPrefixMatched = 3,  // only a shorter beginning of the text begins a word
};

struct DictMatch {
    DictMatchKind kind = kNoWordMatched;
    std::uint32_t firstWord = 0;  // of the leaf: the word's number is this plus place.index
    LeafPlace place;
    // The leaf of the look-up; gone once the entry is read.
    std::shared_ptr<const DictLeaf> leaf;
    // After ReadMatchedEntry: the headword (when copied) and the entry (a
    // dictionary's, when it could be read).
    std::u16string headword;
    std::optional<DictEntry> entry;

    std::uint32_t WordNumber() const { return firstWord + place.index; }
};

// Looks text up: true when a leaf was reached (the kind says whether a word
// matched), false when no first-level character is at or above the text's
// first, for an empty text, or when the index is damaged on the way.
bool FindWord(Dictionary& dictionary, DictMatch& match, std::u16string_view text);

// Copies the matched key into the match's headword when asked, reads its
// entry (a dictionary's; word-list format when its leaf says so) and lets
// the leaf go. Returns the headword's length (0 when not copied).
std::size_t ReadMatchedEntry(Dictionary& dictionary, DictMatch& match, bool copyHeadword);

// A voice library's range of the matched word, only for an exact match
// whose leaf is still held; otherwise range is left as it is.
void GetVoiceRange(const DictMatch& match, AudioRange& range);

}  // namespace vane
