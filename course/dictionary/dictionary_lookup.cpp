/*
 * Finds a typed word through the trie index. FindWord takes the first-level node of the text's
 * first character, or the next one above it. It then descends the child lists while characters
 * match, reads the first leaf under the list where it stopped, and searches that leaf for the
 * longest prefix of the text. ReadMatchedEntry then takes the headword and entry and drops the
 * leaf, so GetVoiceRange, which needs the leaf's boundaries, must be called before it.
 */
#include "course/dictionary/dictionary_lookup.h"

#include <algorithm>
#include <vector>

namespace vane {
namespace {

struct FirstLevelHit {
    DictNode node;
    bool matched = false;
};

// The first first-level node whose character equals c, else the first above
// it; read in chunks of the index's nodes per read.
std::optional<FirstLevelHit> FindFirstLevelNode(Dictionary& dictionary, char16_t c) {
    const DictIndex& index = dictionary.index;
    std::vector<DictNode> chunk;
    // The first node at or above c wins, so the first-level nodes are taken in ascending character
    // order, at most ChunkNodes per read.
    for (std::uint64_t first = 0; first < index.firstLevelCount; first += chunk.size()) {
        const std::size_t count = static_cast<std::size_t>(
            std::min<std::uint64_t>(index.ChunkNodes(), index.firstLevelCount - first));
        if (!ReadDictNodes(dictionary, first, count, chunk)) return std::nullopt;
        for (const DictNode& node : chunk) {
            if (node.character >= c) return FirstLevelHit{node, node.character == c};
        }
    }
    return std::nullopt;
}

// Goes down the child lists along text as far as they lead; the list where
// the walk stopped.
std::optional<DictNodeList> Descend(Dictionary& dictionary, DictNodeList list, std::u16string_view text) {
    std::vector<DictNode> nodes;
    for (const char16_t c : text) {
        // A text character equal to the leaf marker ends the walk, so it is never matched against
        // a leaf node.
        if (c == kLeafNode) break;
        if (!ReadDictNodes(dictionary, list.first, list.count, nodes)) return std::nullopt;
        const auto found = std::find_if(nodes.begin(), nodes.end(),
                                        [c](const DictNode& node) { return node.character >= c; });
        // A character that is not found leaves the walk at this list, and the leaf below it is the
        // nearest one.
        if (found == nodes.end() || found->character != c) break;
        const std::optional<DictNodeList> child = ChildList(dictionary.index, *found);
        if (!child) return std::nullopt;
        list = *child;
    }
    return list;
}

// The first leaf node below a list: the first node of each list in turn. A
// walk longer than the node array has nodes went round a cycle.
std::optional<DictNode> FirstLeafNode(Dictionary& dictionary, DictNodeList list) {
    std::vector<DictNode> first;
    for (std::uint64_t steps = 0; steps <= dictionary.index.NodeCount(); ++steps) {
        if (list.count == 0 || !ReadDictNodes(dictionary, list.first, 1, first)) return std::nullopt;
        if (first[0].character == kLeafNode) return first[0];
        const std::optional<DictNodeList> child = ChildList(dictionary.index, first[0]);
        if (!child) return std::nullopt;
        list = *child;
    }
    return std::nullopt;
}

}  // namespace

bool FindWord(Dictionary& dictionary, DictMatch& match, std::u16string_view text) {
    match = DictMatch{};
    if (text.empty()) return false;
    const std::optional<FirstLevelHit> hit = FindFirstLevelNode(dictionary, text[0]);
    if (!hit) return false;
    // Even when the character does not match, the hit's child list leads to the nearest leaf above
    // the text.
    std::optional<DictNodeList> list = ChildList(dictionary.index, hit->node);
    if (list && hit->matched) list = Descend(dictionary, *list, text);
    if (!list) return false;
    const std::optional<DictNode> leafNode = FirstLeafNode(dictionary, *list);
    if (!leafNode) return false;
    match.leaf = ReadDictLeaf(dictionary, *leafNode);
    if (!match.leaf) return false;
    match.firstWord = match.leaf->firstWord;
    match.place = FirstPlace(*match.leaf);
    if (!hit->matched) return true;
    // Prefixes are tried longest first. For "cats", with "cat" in the leaf and no word beginning
    // with "cats", m = 4 finds nothing and m = 3 returns 1, which gives kShorterPrefixMatched on
    // "cat".
    for (std::size_t m = text.size(); m > 0; --m) {
        const int found = SearchLeaf(*match.leaf, text.substr(0, m), match.place);
        if (found == 0) continue;
        match.kind = m == text.size() ? static_cast<DictMatchKind>(found) : kShorterPrefixMatched;
        return true;
    }
    // When no prefix is found, kind stays kNoWordMatched and place stays on the leaf's first word,
    // since SearchLeaf leaves place unchanged.
    return true;
}

std::size_t ReadMatchedEntry(Dictionary& dictionary, DictMatch& match, bool copyHeadword) {
    match.headword.clear();
    match.entry.reset();
    if (!match.leaf) return 0;
    // The headword is copied before the leaf is released, because KeyAt returns a view into the
    // leaf's keys.
    if (copyHeadword) match.headword = KeyAt(*match.leaf, match.place);
    if (dictionary.index.hasEntries)
        match.entry = ReadDictEntry(dictionary, match.place.entryOffset, match.leaf->wordList);
    match.leaf.reset();
    return match.headword.size();
}

void GetVoiceRange(const DictMatch& match, AudioRange& range) {
    if (match.kind != kWordMatched || !match.leaf || match.leaf->boundaries.empty()) return;
    const std::uint32_t start = match.leaf->boundaries[match.place.index];
    // A leaf holds one more boundary than it has words, so index + 1 is in range.
    const std::uint32_t end = match.leaf->boundaries[match.place.index + 1u];
    // A word cannot end before it begins.
    if (end < start) return;
    range = {start, end};
}

}  // namespace vane
