/*
 * Reads one leaf of the word trie and walks its words. ReadDictLeaf reads a six-byte head holding
 * the data length and the first word number. It then reads the data bytes, which ParseLeafData
 * splits into entry sizes or audio boundaries, key lengths and a format byte, and last the keys,
 * whose encoding that byte chooses. FirstPlace, StepPlace and KeyAt move a LeafPlace word by word,
 * and SearchLeaf uses them.
 */
#include "course/dictionary/dictionary_leaf.h"

#include <array>

#include "base/blocks.h"
#include "base/little_endian.h"

namespace vane {
namespace {

constexpr std::size_t kLeafHeadSize = 6;
// Word count, key characters and (dictionary) the first entry offset or
// (voice library) the first boundary, and the format byte.
constexpr std::size_t kLeafDataFixed = 9;

struct LeafLayout {
    std::size_t keyLengthsAt = 0;
    std::size_t formatAt = 0;
};

// Fills the per-word arrays from the data bytes; false when they do not fit.
bool ParseLeafData(std::span<const std::uint8_t> data, bool hasEntries, DictLeaf& leaf,
                   std::uint16_t& keyCharacters) {
    if (data.size() < kLeafDataFixed) return false;
    const std::size_t n = ReadLe16(data, 0);
    keyCharacters = ReadLe16(data, 2);
    // A dictionary word takes a 2-byte entry size and a key length byte, and a voice word takes a
    // 4-byte boundary and a key length byte. kLeafDataFixed covers the two counts, the entry
    // offset or extra boundary, and the format byte, so 10 dictionary words need 39 data bytes.
    const std::size_t perWord = hasEntries ? 3 : 5;
    if (n == 0 || data.size() < kLeafDataFixed + perWord * n) return false;
    std::size_t at = 4;
    if (hasEntries) {
        leaf.firstEntryOffset = ReadLe32(data, at);
        at += 4;
        leaf.entrySizes.resize(n);
        for (auto& size : leaf.entrySizes) {
            size = ReadLe16(data, at);
            at += 2;
        }
    } else {
        leaf.boundaries.resize(n + 1);
        for (auto& boundary : leaf.boundaries) {
            boundary = ReadLe32(data, at);
            at += 4;
        }
    }
    leaf.keyLengths.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + n));
    // The format byte follows the key lengths; the size check above keeps it in range.
    leaf.wordList = data[at + n] != 0;
    return SumBytes(leaf.keyLengths) == keyCharacters;
}

// Word-list leaves store keys as little-endian UTF-16, two bytes per character; other leaves are
// read through ReadDictText.
bool ReadKeys(Dictionary& dictionary, std::uint64_t at, std::size_t characters, DictLeaf& leaf) {
    if (!leaf.wordList) return ReadDictText(dictionary, at, leaf.keys, characters);
    leaf.keys.resize(characters);
    std::vector<std::uint8_t> bytes(2 * characters);
    if (!ReadDictBytes(dictionary, at, bytes.data(), bytes.size())) return false;
    for (std::size_t i = 0; i < characters; ++i) leaf.keys[i] = static_cast<char16_t>(ReadLe16(bytes, 2 * i));
    return true;
}

}  // namespace

LeafPlace FirstPlace(const DictLeaf& leaf) { return {0, 0, leaf.firstEntryOffset}; }

void StepPlace(const DictLeaf& leaf, LeafPlace& place) {
    // With key lengths {3, 5} and entry sizes {40, ...}, one step from the first place gives index
    // 1, key start 3 and entry offset firstEntryOffset + 40.
    place.keyStart += leaf.keyLengths[place.index];
    if (!leaf.entrySizes.empty()) place.entryOffset += leaf.entrySizes[place.index];
    ++place.index;
}

std::u16string_view KeyAt(const DictLeaf& leaf, const LeafPlace& place) {
    return std::u16string_view(leaf.keys).substr(place.keyStart, leaf.keyLengths[place.index]);
}

std::shared_ptr<const DictLeaf> ReadDictLeaf(Dictionary& dictionary, const DictNode& node) {
    const DictIndex& index = dictionary.index;
    // Positions below firstLevelCount are first-level nodes, which have no leaf.
    if (node.position < index.firstLevelCount) return nullptr;
    const std::uint64_t at = node.offset;
    std::array<std::uint8_t, kLeafHeadSize> head{};
    if (!ReadDictBytes(dictionary, at, head.data(), head.size())) return nullptr;
    const std::size_t dataLength = ReadLe16(head, 0);
    if (kLeafHeadSize + dataLength > index.bufferBytes) return nullptr;
    std::vector<std::uint8_t> data(dataLength);
    if (!ReadDictBytes(dictionary, at + kLeafHeadSize, data.data(), data.size())) return nullptr;

    auto leaf = std::make_shared<DictLeaf>();
    leaf->firstWord = ReadLe32(head, 2);
    leaf->deeperIndex = node.position - index.firstLevelCount;
    std::uint16_t keyCharacters = 0;
    if (!ParseLeafData(data, index.hasEntries, *leaf, keyCharacters)) return nullptr;
    if (leaf->WordCount() != node.count) return nullptr;
    // The leaf as the buffer held it: head, data and keys widened to UTF-16.
    if (kLeafHeadSize + dataLength + 2 * std::size_t{keyCharacters} > index.bufferBytes) return nullptr;
    if (!ReadKeys(dictionary, at + kLeafHeadSize + dataLength, keyCharacters, *leaf)) return nullptr;
    return leaf;
}

// text must be at least as long as key, since each of key's units is compared against it.
int CompareKeys(std::u16string_view key, std::u16string_view text) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != text[i]) return key[i] < text[i] ? -1 : 1;
    }
    return 0;
}

int SearchLeaf(const DictLeaf& leaf, std::u16string_view text, LeafPlace& place) {
    LeafPlace walk = FirstPlace(leaf);
    for (;;) {
        const std::u16string_view key = KeyAt(leaf, walk);
        // Keys shorter than text are passed over. With keys "ab", "abc", "b", the text "abc" skips
        // "ab" and returns 1 at "abc". The text "a" returns 2 at "ab", and "aa" stops at "ab" with
        // 0.
        if (key.size() >= text.size()) {
            const int order = CompareKeys(key.substr(0, text.size()), text);
            if (order == 0) {
                place = walk;
                return key.size() == text.size() ? 1 : 2;
            }
            if (order > 0) return 0;
        }
        // The walk stops on the last word rather than stepping past it, and place is left
        // untouched when nothing matches.
        if (walk.index + 1u >= leaf.WordCount()) return 0;
        StepPlace(leaf, walk);
    }
}

}  // namespace vane
