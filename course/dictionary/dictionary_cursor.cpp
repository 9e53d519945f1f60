#include "course/dictionary/dictionary_cursor.h"

#include <algorithm>
#include <vector>

namespace vane {
namespace {

// -1 when w lies before the cursor's leaf, 1 when behind it; otherwise the
// cursor steps to w, from where it stands when that is not behind w, else
// from the leaf's first word, and 0.
int PositionInLeaf(DictCursor& cursor, std::uint32_t w) {
    const DictLeaf& leaf = *cursor.leaf;
    if (w < leaf.firstWord) return -1;
    if (w - leaf.firstWord >= leaf.WordCount()) return 1;
    if (!cursor.positioned || cursor.wordNumber > w) {
        cursor.place = FirstPlace(leaf);
        cursor.wordNumber = leaf.firstWord;
        cursor.positioned = true;
    }
    while (cursor.wordNumber < w) {
        StepPlace(leaf, cursor.place);
        ++cursor.wordNumber;
    }
    return 0;
}

// Walks the cursor's leaf for the first word that begins with text. A word
// found at the start of a leaf that is not the first may have others before
// it in the leaf before; that one is left to FindWord.
bool SearchCachedLeaf(DictCursor& cursor, std::u16string_view text) {
    const DictLeaf& leaf = *cursor.leaf;
    cursor.place = FirstPlace(leaf);
    cursor.wordNumber = leaf.firstWord;
    cursor.positioned = true;
    for (;;) {
        const std::u16string_view key = KeyAt(leaf, cursor.place);
        if (!key.empty() && key[0] == text[0] && key.size() >= text.size()) {
            const int order = CompareKeys(key.substr(0, text.size()), text);
            if (order == 0) return cursor.place.index > 0 || leaf.firstWord == 0;
            if (order > 0) return false;
        }
        if (cursor.place.index + 1u >= leaf.WordCount()) break;
        StepPlace(leaf, cursor.place);
        ++cursor.wordNumber;
    }
    cursor.positioned = false;
    return false;
}

}  // namespace

std::u16string_view CursorKey(const DictCursor& cursor) {
    if (!cursor.leaf || !cursor.positioned) return {};
    return KeyAt(*cursor.leaf, cursor.place);
}

bool SeekWordNumber(Dictionary& dictionary, DictCursor& cursor, std::uint32_t w) {
    const DictIndex& index = dictionary.index;
    if (w >= index.wordCount) return false;
    std::uint64_t from = 0;
    std::uint64_t running = 0;
    if (cursor.leaf) {
        const int where = PositionInLeaf(cursor, w);
        if (where == 0) return true;
        if (where > 0) {
            from = cursor.leaf->deeperIndex + std::uint64_t{1};
            running = cursor.leaf->firstWord + std::uint64_t{cursor.leaf->WordCount()};
        } else if (cursor.leaf->deeperIndex == 0) {
            return false;
        }
    }
    cursor.leaf.reset();
    cursor.positioned = false;
    std::vector<DictNode> chunk;
    for (std::uint64_t at = from; at < index.deeperCount; at += chunk.size()) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(index.ChunkNodes(), index.deeperCount - at));
        if (!ReadDictNodes(dictionary, index.firstLevelCount + at, count, chunk)) return false;
        for (const DictNode& node : chunk) {
            if (node.character != kLeafNode) continue;
            running += node.count;
            if (running <= w) continue;
            auto leaf = ReadDictLeaf(dictionary, node);
            // Its first word must be the count of the words before it.
            if (!leaf || leaf->firstWord != running - node.count) return false;
            cursor.leaf = std::move(leaf);
            return PositionInLeaf(cursor, w) == 0;
        }
    }
    return false;
}

bool FindWordPrefix(Dictionary& dictionary, DictCursor& cursor, DictMatch& match,
                    std::u16string_view text) {
    if (text.size() > 1 && cursor.leaf && SearchCachedLeaf(cursor, text)) return true;
    if (text.empty() || !FindWord(dictionary, match, text)) return false;
    return CursorToMatch(dictionary, cursor, match);
}

bool CursorToMatch(Dictionary& dictionary, DictCursor& cursor, const DictMatch& match) {
    const std::uint32_t w = match.WordNumber();
    if (match.leaf) {
        if (cursor.leaf != match.leaf) {
            cursor.leaf = match.leaf;
            cursor.positioned = false;
        }
        if (PositionInLeaf(cursor, w) == 0) return true;
    }
    return SeekWordNumber(dictionary, cursor, w);
}

}  // namespace vane
