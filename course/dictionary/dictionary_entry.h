// A dictionary entry: either fields (phonetic transcription, definitions,
// notes, example pairs, synonyms, antonyms) or a plain list of words. Texts
// come in two runs: text 2 is UTF-16 (definitions, notes, then the example
// translations), text 1 is in the course encoding (example sentences,
// synonyms, then antonyms; or the words of a word list). Each group's texts
// lie back to back in the order of their lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "course/dictionary/dictionary.h"

namespace vane {

struct DictEntry {
    bool wordList = false;
    std::uint8_t mask = 0;                          // field entries: which length bytes were stored
    std::vector<std::uint8_t> phonetic;             // byte codes of the phonetic font
    std::vector<std::uint8_t> definitionLengths;    // text 2
    std::vector<std::uint8_t> noteLengths;          // text 2
    std::vector<std::uint8_t> sentenceLengths;      // text 1, one per example
    std::vector<std::uint8_t> translationLengths;   // text 2, one per example
    std::vector<std::uint8_t> synonymLengths;       // text 1
    std::vector<std::uint8_t> antonymLengths;       // text 1
    std::vector<std::uint8_t> wordLengths;          // word-list entries: text 1
    std::u16string text1;
    std::u16string text2;
};

// Decodes the entry bytes (S of them; texts2At is T, where the UTF-16 texts
// begin) and the trailing text already read. Nullopt when the length bytes,
// the fields or the texts they announce do not fit the entry.
std::optional<DictEntry> ParseDictEntry(std::span<const std::uint8_t> entryBytes,
                                        std::size_t texts2At, std::u16string trailing,
                                        bool wordList);

// Reads and decodes the entry at a base-relative offset; nullopt when it
// does not fit the buffer or the file, or does not decode.
std::optional<DictEntry> ReadDictEntry(Dictionary& dictionary, std::uint64_t offset, bool wordList);

}  // namespace vane
