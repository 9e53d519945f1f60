// Dictionaries (course type 3) and voice libraries (course type 7): the index
// block, the word trie, its leaves and, for a dictionary, the entries.
//
// The trie is written as a bucket trie:
//  - Headwords are whole keys, sorted by UTF-16 code unit; none is empty and
//    none appears twice.
//  - The node of a non-empty prefix p points to a list holding one leaf node
//    with every word that begins with p when there are at most bucketSize of
//    them. Otherwise its list holds a leaf node with the word equal to p, if
//    there is one, then one node per next character, in ascending order.
//  - The empty prefix always splits: its list (the root list) has one node
//    per first character. The first level holds, per first character, a node
//    of that character pointing at the root-list node for it (a list of one),
//    so that a look-up that searches that list for the character again goes
//    on below it, and one that passes below it lands on its first word.
//  - The deeper nodes are the root list, then every other list in depth-first
//    pre-order, so that leaf nodes come in the order of their words; a leaf's
//    first word number is the count of the words in the leaves before it.
//  - Nodes per read is the one given; leaves follow the node
//    array in word order, and a dictionary's entries follow the leaves in word
//    order, so that each leaf's entries lie back to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/container.h"

namespace vane::qelgen {

// An entry in the field format; empty groups are left out of the mask.
struct DictFields {
    std::string phonetic;  // byte codes of the phonetic font
    std::vector<std::u16string> definitions;  // lines, UTF-16
    std::vector<std::u16string> notes;        // lines, UTF-16
    // Sentence in the course encoding, translation in UTF-16.
    std::vector<std::pair<std::u16string, std::u16string>> examples;
    std::vector<std::u16string> synonyms;  // course encoding
    std::vector<std::u16string> antonyms;  // course encoding
};

struct DictWord {
    std::u16string headword;
    DictFields fields;                // dictionaries in the field format
    std::vector<std::u16string> words;  // dictionaries in the word-list format
    // Voice libraries: where the word is spoken in the companion audio. In a
    // leaf a word ends where the next begins: the leaf stores each word's
    // start and its last word's end.
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
};

struct DictionaryPlan {
    bool voiceLibrary = false;
    // Format byte of every leaf: 0 keys in the course encoding and field
    // entries; 1 keys in UTF-16 and word-list entries.
    bool wordListFormat = false;
    std::size_t bucketSize = 16;
    std::uint32_t nodesPerRead = 64;
    // Field entries store all six length bytes, also for empty groups.
    bool allLengthBytes = false;
    std::vector<DictWord> words;  // in any order
};

// The body at the writer's position. Marks: "dict_index" (the block, with
// "word_count", "first_level_count", "deeper_count" and "nodes_per_read"),
// "nodes" (the first level), "root_list", "leaf.J" for each leaf J in word
// order, "entry.W" for each word number W of a dictionary. Returns the bytes
// the reader's buffer needs for the largest node read, child list, leaf
// (keys as UTF-16) or entry (trailing text as UTF-16).
std::size_t WriteDictionaryBody(ByteWriter& out, const DictionaryPlan& dictionary);

// The whole courseware: type 3 or 7 as the dictionary says; without a work
// size in the plan, one that holds the object's head and that buffer.
Image BuildDictionary(CoursewarePlan courseware, const DictionaryPlan& dictionary);

}  // namespace vane::qelgen
