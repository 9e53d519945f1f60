// The word-list cursor: the n-th word of the alphabetical list, kept in its
// leaf so that neighbouring words are reached without reading the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_leaf.h"
#include "course/dictionary/dictionary_lookup.h"

namespace vane {

struct DictCursor {
    std::shared_ptr<const DictLeaf> leaf;  // the leaf it walks; null: none cached
    bool positioned = false;               // standing on a word of that leaf
    std::uint32_t wordNumber = 0;
    LeafPlace place;
};

// The word the cursor stands on; empty when it is not positioned.
std::u16string_view CursorKey(const DictCursor& cursor);

// Puts the cursor on word w: within its leaf by stepping (back to the leaf's
// start when w lies behind the cursor), else by scanning the leaf nodes.
// False when w is not below the word count or cannot be reached.
bool SeekWordNumber(Dictionary& dictionary, DictCursor& cursor, std::uint32_t w);

// Puts the cursor on the first word that begins with text, looking in the
// cursor's leaf first when the text has more than one character, else
// through FindWord (then the cursor stands on the nearest word). False for
// an empty text or when FindWord fails.
bool FindWordPrefix(Dictionary& dictionary, DictCursor& cursor, DictMatch& match,
                    std::u16string_view text);

// Puts the cursor on the match's word: in the match's leaf while it is held,
// else by its number.
bool CursorToMatch(Dictionary& dictionary, DictCursor& cursor, const DictMatch& match);

}  // namespace vane
