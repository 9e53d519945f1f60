/*
 * Writes the body of a dictionary or voice library. The headwords are sorted and checked, then a
 * bucket trie is built in memory: ListItems decides how each prefix splits, and AddList lays the
 * lists out depth-first in one array. WriteDictionaryBody encodes the entries, then writes the
 * index block, the first-level nodes, the deeper nodes, the leaves and the entries, in that order.
 * While it writes, it tracks the largest buffer the reader will need. If the plan has no work
 * size, BuildDictionary builds once to learn that need, then builds again with a work size derived
 * from it. Any value that does not fit its field aborts the tool through Fail.
 */
#include "tools/qelgen/dictionary_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace vane::qelgen {
namespace {

// The node array follows the 24-byte index block behind the header.
constexpr std::uint32_t kNodeArrayFromBase = 292 + 24;
// A node is a 16-bit character, a 16-bit count and a 32-bit target, as WriteNode and the U32 after
// it write.
constexpr std::uint32_t kNodeBytes = 8;
// The player's object head and the fields it keeps beside the index block
// come before the buffer the work size must leave room for.
constexpr std::uint32_t kObjectHeadAndFields = 96 + 64;

// There is no error return: any out-of-range plan stops the tool with a message on stderr.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "qelgen: dictionary: %s\n", what);
    std::abort();
}

// Narrows after checking against T's maximum: Checked<std::uint8_t>(255, ...) passes, and 256
// aborts.
template <typename T>
T Checked(std::size_t value, const char* what) {
    if (value > std::numeric_limits<T>::max()) Fail(what);
    return static_cast<T>(value);
}

// For a leaf node, count is its number of words. For any other node, count is the number of items
// in its child list, and target is where that list starts in Trie::deeper.
struct TrieNode {
    char16_t character = 0;  // 0: a leaf node
    std::uint16_t count = 0;
    std::size_t target = 0;  // a leaf's number, or the deeper index of a child list
};

struct LeafRange {
    std::size_t first = 0;  // word numbers [first, last)
    std::size_t last = 0;
};

// deeper holds every list back to back, and leaves grows in the order leaf nodes are created.
// largestList feeds the reader's buffer need.
struct Trie {
    std::vector<TrieNode> deeper;
    std::vector<LeafRange> leaves;
    std::size_t largestList = 0;
};

struct ListItem {
    char16_t character = 0;
    LeafRange words;
};

// The items of the list of the prefix of length depth shared by words
// [first, last): a single leaf, or the leaf of the word equal to the prefix
// followed by one item per next character.
std::vector<ListItem> ListItems(const std::vector<std::u16string>& words, std::size_t depth,
                                LeafRange range, std::size_t bucketSize) {
    // Only non-empty prefixes may collapse into one leaf. With bucketSize 16, ten words below the
    // prefix "ab" at depth 2 become the single item {0, range}.
    if (depth > 0 && range.last - range.first <= bucketSize) return {{0, range}};
    std::vector<ListItem> items;
    std::size_t at = range.first;
    // The words are sorted and unique, so only one word can equal the prefix, and if there is one
    // it sorts first in the range. Taking it out here keeps words[at][depth] below from reading
    // past its end.
    if (words[at].size() == depth) {
        items.push_back({0, {at, at + 1}});
        ++at;
    }
    // Sorting keeps each next character's words contiguous. At depth 0, "cat", "cow", "dog" give
    // c:[0,2) and d:[2,3).
    while (at < range.last) {
        const char16_t c = words[at][depth];
        std::size_t end = at;
        while (end < range.last && words[end][depth] == c) ++end;
        items.push_back({c, {at, end}});
        at = end;
    }
    return items;
}

// Lays the list out at the end of the deeper nodes, then the lists below it
// in order; returns where it starts.
std::size_t AddList(Trie& trie, const std::vector<std::u16string>& words, std::size_t depth,
                    LeafRange range, std::size_t bucketSize) {
    // The whole list's slots are reserved before recursing, so its items stay contiguous and every
    // child list lands after it, in pre-order.
    const std::vector<ListItem> items = ListItems(words, depth, range, bucketSize);
    const std::size_t first = trie.deeper.size();
    trie.deeper.resize(first + items.size());
    trie.largestList = std::max(trie.largestList, items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ListItem& item = items[i];
        TrieNode node;
        node.character = item.character;
        if (item.character == 0) {
            node.count = Checked<std::uint16_t>(item.words.last - item.words.first, "leaf too large");
            node.target = trie.leaves.size();
            trie.leaves.push_back(item.words);
        } else {
            // The child's items are worked out here only for their count; the recursive AddList
            // below works out the same items again from the same inputs.
            const std::size_t childCount = ListItems(words, depth + 1, item.words, bucketSize).size();
            node.count = Checked<std::uint16_t>(childCount, "child list too large");
            node.target = AddList(trie, words, depth + 1, item.words, bucketSize);
        }
        // The node is stored by index after the recursion, because the recursive AddList resizes
        // trie.deeper and a reference taken earlier could dangle.
        trie.deeper[first + i] = node;
    }
    return first;
}

// The node array is the first level followed by the deeper nodes. Index 3 lies at 316 + 8 * 3 =
// 340 from the base.
std::uint32_t NodeOffset(std::size_t arrayIndex) {
    return Checked<std::uint32_t>(kNodeArrayFromBase + kNodeBytes * arrayIndex, "index too large");
}

std::size_t Sum(const std::vector<std::u16string>& texts) {
    return std::accumulate(texts.begin(), texts.end(), std::size_t{0},
                           [](std::size_t sum, const std::u16string& text) { return sum + text.size(); });
}

// Writes one length byte per text, so any text longer than 255 code units aborts.
void Lengths(Bytes& out, const std::vector<std::u16string>& texts) {
    for (const std::u16string& text : texts) out.push_back(Checked<std::uint8_t>(text.size(), "text too long"));
}

// One entry record, head included, and its trailing characters.
struct EntryRecord {
    // The whole record, including its 6-byte head.
    Bytes bytes;
    // Characters written in the course encoding after the part that entryBytes covers.
    std::size_t trailingCharacters = 0;
    // The entry's byte length from its mask byte through the UTF-16 texts, without the record
    // head.
    std::size_t entryBytes = 0;
};

EntryRecord FieldEntry(const DictFields& fields, bool wideText, bool allLengthBytes) {
    std::vector<std::u16string> sentences;
    std::vector<std::u16string> translations;
    for (const auto& [sentence, translation] : fields.examples) {
        sentences.push_back(sentence);
        translations.push_back(translation);
    }
    // Group k sets mask bit k + 1. If only definitions (2) and examples (1) are present, the mask
    // is 0x04 | 0x10 = 0x14, followed by the counts 2, 1. With allLengthBytes set, the mask is
    // 0x7E with six counts. The phonetic count is in bytes, not characters.
    const std::size_t groups[6] = {fields.phonetic.size(), fields.definitions.size(), fields.notes.size(),
                                   fields.examples.size(), fields.synonyms.size(), fields.antonyms.size()};
    Bytes entry{0};
    for (int k = 0; k < 6; ++k) {
        if (groups[k] == 0 && !allLengthBytes) continue;
        entry[0] = static_cast<std::uint8_t>(entry[0] | 1 << (k + 1));
        entry.push_back(Checked<std::uint8_t>(groups[k], "group too large"));
    }
    entry.insert(entry.end(), fields.phonetic.begin(), fields.phonetic.end());
    Lengths(entry, fields.definitions);
    Lengths(entry, fields.notes);
    Lengths(entry, fields.synonyms);
    Lengths(entry, fields.antonyms);
    // Each example adds two length bytes, its sentence and then its translation, interleaved.
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        Lengths(entry, {sentences[i]});
        Lengths(entry, {translations[i]});
    }
    // texts2At is the offset, within the entry, at which the text area begins; it goes into the
    // record head.
    const std::size_t texts2At = entry.size();
    ByteWriter out;
    out.SetWideText(wideText);
    const auto wide = [&out](const std::vector<std::u16string>& group) {
        for (const std::u16string& text : group) out.Utf16(text);
    };
    const auto narrow = [&out](const std::vector<std::u16string>& group) {
        for (const std::u16string& text : group) out.CourseText(text);
    };
    wide(fields.definitions);
    wide(fields.notes);
    wide(translations);
    // entryBytes is taken before the course-encoded texts. Those texts are given in the head by
    // their character count instead.
    const std::size_t entryBytes = texts2At + out.Position();
    narrow(sentences);
    narrow(fields.synonyms);
    narrow(fields.antonyms);
    const Image texts = out.Finish();

    ByteWriter record;
    record.U16(Checked<std::uint16_t>(entryBytes, "entry too large"));
    record.U16(static_cast<std::uint16_t>(texts2At));
    const std::size_t trailing = Sum(sentences) + Sum(fields.synonyms) + Sum(fields.antonyms);
    record.U16(Checked<std::uint16_t>(trailing, "entry text too long"));
    record.Raw(entry);
    record.Raw(texts.bytes);
    return {record.Finish().bytes, trailing, entryBytes};
}

// The entry is a count byte plus one length byte per word. There are no UTF-16 texts, so both head
// fields are entry.size(). For {"go", "went"} the entry is {2, 2, 4} and the head is 3, 3, 6.
EntryRecord WordListEntry(const std::vector<std::u16string>& words, bool wideText) {
    Bytes entry{Checked<std::uint8_t>(words.size(), "too many words in an entry")};
    Lengths(entry, words);
    ByteWriter record;
    record.SetWideText(wideText);
    record.U16(static_cast<std::uint16_t>(entry.size()));
    record.U16(static_cast<std::uint16_t>(entry.size()));
    record.U16(Checked<std::uint16_t>(Sum(words), "entry text too long"));
    record.Raw(entry);
    for (const std::u16string& word : words) record.CourseText(word);
    return {record.Finish().bytes, Sum(words), entry.size()};
}

void WriteNode(ByteWriter& out, char16_t character, std::uint16_t count) {
    out.U16(character);
    out.U16(count);
}

// Writes one leaf; returns what the reader's buffer needs for it.
std::size_t WriteLeaf(ByteWriter& out, const std::vector<DictWord>& words, LeafRange range,
                      const std::vector<EntryRecord>& entries, const DictionaryPlan& dictionary,
                      std::size_t leafNumber) {
    const std::size_t n = range.last - range.first;
    Bytes keyLengths;
    std::size_t keyCharacters = 0;
    for (std::size_t w = range.first; w < range.last; ++w) {
        keyLengths.push_back(Checked<std::uint8_t>(words[w].headword.size(), "headword too long"));
        keyCharacters += words[w].headword.size();
    }
    // In a dictionary leaf of 3 words with 10 key characters, dataLength is 9 + 9 = 18, and the
    // buffer need returned below is 6 + 18 + 20 = 44.
    const std::size_t dataLength = dictionary.voiceLibrary ? 9 + 5 * n : 9 + 3 * n;
    out.Mark("leaf." + std::to_string(leafNumber));
    out.U16(Checked<std::uint16_t>(dataLength, "leaf too large"));
    out.U32(static_cast<std::uint32_t>(range.first));
    out.U16(static_cast<std::uint16_t>(n));
    out.U16(Checked<std::uint16_t>(keyCharacters, "leaf keys too long"));
    if (dictionary.voiceLibrary) {
        for (std::size_t w = range.first; w < range.last; ++w) out.U32(words[w].startMs);
        out.U32(words[range.last - 1].endMs);
    } else {
        // Only the first entry's offset is stored. The entries lie back to back in word order, so
        // the sizes that follow are enough to find the others.
        out.Offset32("entry." + std::to_string(range.first), OffsetFrom::Base);
        for (std::size_t w = range.first; w < range.last; ++w)
            out.U16(Checked<std::uint16_t>(entries[w].bytes.size(), "entry record too large"));
    }
    out.Raw(keyLengths);
    out.U8(dictionary.wordListFormat ? 1 : 0);
    for (std::size_t w = range.first; w < range.last; ++w) {
        if (dictionary.wordListFormat)
            out.Utf16(words[w].headword);
        else
            out.CourseText(words[w].headword);
    }
    // Keys are counted here as UTF-16, 2 bytes per character, whatever encoding the leaf uses.
    return 6 + dataLength + 2 * keyCharacters;
}

// std::u16string comparison orders by code unit. Checking after the sort puts any duplicates next
// to each other, so one pass finds them.
std::vector<DictWord> SortedWords(const DictionaryPlan& dictionary) {
    std::vector<DictWord> words = dictionary.words;
    std::sort(words.begin(), words.end(),
              [](const DictWord& a, const DictWord& b) { return a.headword < b.headword; });
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].headword.empty()) Fail("an empty headword");
        if (i > 0 && words[i].headword == words[i - 1].headword) Fail("a headword given twice");
    }
    return words;
}

}  // namespace

// An empty word list writes a zero-count index block and no nodes, leaves or entries.
std::size_t WriteDictionaryBody(ByteWriter& out, const DictionaryPlan& dictionary) {
    const std::vector<DictWord> words = SortedWords(dictionary);
    std::vector<std::u16string> headwords;
    for (const DictWord& word : words) headwords.push_back(word.headword);
    // The root list comes first among the deeper nodes: one node per first
    // character, as many as the first level has.
    Trie trie;
    // No headword is empty and depth 0 always splits, so the root list holds exactly one character
    // node per distinct first character.
    std::size_t firstLevel = 0;
    if (!words.empty()) {
        // The root list is the first list added, so it occupies deeper[0, firstLevel).
        AddList(trie, headwords, 0, {0, words.size()}, dictionary.bucketSize);
        firstLevel = ListItems(headwords, 0, {0, words.size()}, dictionary.bucketSize).size();
    }

    std::vector<EntryRecord> entries;
    // The buffer need starts with the larger of one node read and the largest list.
    std::size_t need = std::max<std::size_t>(kNodeBytes * dictionary.nodesPerRead, kNodeBytes * trie.largestList);
    if (!dictionary.voiceLibrary) {
        for (const DictWord& word : words) {
            entries.push_back(dictionary.wordListFormat ? WordListEntry(word.words, out.WideText())
                                                        : FieldEntry(word.fields, out.WideText(),
                                                                     dictionary.allLengthBytes));
            const EntryRecord& entry = entries.back();
            // An entry needs its 6-byte head plus entryBytes, plus 2 bytes per trailing character.
            need = std::max(need, 6 + entry.entryBytes + 2 * entry.trailingCharacters);
        }
    }

    out.Mark("dict_index");
    out.Mark("word_count");
    out.U32(static_cast<std::uint32_t>(words.size()));
    out.Mark("first_level_count");
    out.U32(static_cast<std::uint32_t>(firstLevel));
    out.Mark("deeper_count");
    out.U32(static_cast<std::uint32_t>(trie.deeper.size()));
    out.Zeros(8);
    out.Mark("nodes_per_read");
    out.U32(dictionary.nodesPerRead);

    out.Mark("nodes");
    // First-level node i has count 1 and points at root-list node i, which sits at index
    // firstLevel + i. With first characters 'c' and 'd', node 0 points at NodeOffset(2), which is
    // 332.
    for (std::size_t i = 0; i < firstLevel; ++i) {
        WriteNode(out, trie.deeper[i].character, 1);
        out.U32(NodeOffset(firstLevel + i));
    }
    out.Mark("root_list");
    // Deeper targets are indices within deeper, so they are shifted by firstLevel to index the
    // whole node array. Leaf nodes instead point at their leaf's mark.
    for (const TrieNode& node : trie.deeper) {
        WriteNode(out, node.character, node.count);
        if (node.character == 0)
            out.Offset32("leaf." + std::to_string(node.target), OffsetFrom::Base);
        else
            out.U32(NodeOffset(firstLevel + node.target));
    }
    // Leaves were created in word order, so leaf.J follows leaf.J-1 and the leaf offsets resolve
    // in ascending order.
    for (std::size_t j = 0; j < trie.leaves.size(); ++j)
        need = std::max(need, WriteLeaf(out, words, trie.leaves[j], entries, dictionary, j));
    // The entry.W marks are what the leaves' Offset32 calls resolve to.
    for (std::size_t w = 0; w < entries.size(); ++w) {
        out.Mark("entry." + std::to_string(w));
        out.Raw(entries[w].bytes);
    }
    return need;
}

// The courseware is taken by value so that its type and work size can be set without touching the
// caller's plan.
Image BuildDictionary(CoursewarePlan courseware, const DictionaryPlan& dictionary) {
    courseware.courseType = dictionary.voiceLibrary ? 7 : 3;
    std::size_t need = 0;
    Image image =
        BuildCourseware(courseware, [&](ByteWriter& out) { need = WriteDictionaryBody(out, dictionary); });
    if (courseware.workSize) return image;
    // The need is rounded up to whole kilobytes, with a floor of 4096. A need of 3000 gives 3160,
    // which rounds to 4096. A need of 5000 gives 5160, which rounds to 6144.
    const std::size_t workSize = (kObjectHeadAndFields + need + 1023) / 1024 * 1024;
    courseware.workSize = Checked<std::uint32_t>(std::max<std::size_t>(workSize, 4096), "work size too large");
    // The second build writes the same body from the same plan; only the work size in the header
    // differs.
    return BuildCourseware(courseware, [&](ByteWriter& out) { WriteDictionaryBody(out, dictionary); });
}

}  // namespace vane::qelgen
