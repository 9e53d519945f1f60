// A leaf of the word trie: a run of words in code-unit order with, for a
// dictionary, where each word's entry lies, or for a voice library, where
// each word is spoken in the companion audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/dictionary/dictionary.h"

namespace vane {

struct DictLeaf {
    std::uint32_t firstWord = 0;     // number of its first word
    std::uint32_t deeperIndex = 0;   // its leaf node's place among the deeper nodes
    std::uint32_t firstEntryOffset = 0;      // dictionary: base-relative
    std::vector<std::uint16_t> entrySizes;   // dictionary: entry i + 1 follows entry i
    std::vector<std::uint32_t> boundaries;   // voice library: word i from i to i + 1, ms
    std::vector<std::uint8_t> keyLengths;
    bool wordList = false;  // format byte set: UTF-16 keys and word-list entries
    std::u16string keys;    // back to back

    std::size_t WordCount() const { return keyLengths.size(); }
};

// Where a walk through a leaf stands: a word, its key and its entry.
struct LeafPlace {
    std::uint16_t index = 0;
    std::size_t keyStart = 0;
    std::uint64_t entryOffset = 0;
};

// The first word of the leaf.
LeafPlace FirstPlace(const DictLeaf& leaf);
// The word after place, which must not be the last.
void StepPlace(const DictLeaf& leaf, LeafPlace& place);
std::u16string_view KeyAt(const DictLeaf& leaf, const LeafPlace& place);

// Reads the leaf of a leaf node and checks it against the format's own sums
// and the buffer: its word count must be the node's and not 0, its data
// long enough for that count, its key characters the sum of the key lengths.
// Null when the leaf is refused or cannot be read.
std::shared_ptr<const DictLeaf> ReadDictLeaf(Dictionary& dictionary, const DictNode& node);

// Code unit by code unit over key's length: -1, 0 or 1 as key is below,
// equal to or above text, which is as long.
int CompareKeys(std::u16string_view key, std::u16string_view text);

// Looks for the first word of the leaf that begins with text: 1 when it is
// text itself, 2 when it is longer, 0 when none (the walk stops at the first
// key above text). place is set to the word found.
int SearchLeaf(const DictLeaf& leaf, std::u16string_view text, LeafPlace& place);

}  // namespace vane
