// The dictionary writer against the format tables: the bucket trie it lays
// out for a small dictionary, read back byte by byte without the player.
#include "tools/qelgen/dictionary_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vane::qelgen {
namespace {

std::uint32_t Le(const Bytes& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

struct Node {
    char16_t character;
    std::uint16_t count;
    std::uint32_t offset;
    bool operator==(const Node&) const = default;
};

// Nodes are named by their place in the array: base-relative 316 + 8 x place.
constexpr std::uint32_t Place(std::uint32_t place) { return 316 + 8 * place; }

TEST(QelgenDictionary, LaysTheWordsOutAsABucketTrieInDepthFirstOrder) {
    DictionaryPlan plan;
    plan.bucketSize = 1;
    plan.nodesPerRead = 4;
    for (const char16_t* headword : {u"b", u"ab", u"a"})
        plan.words.push_back({headword, {"", {u"x"}, {}, {}, {}, {}}, {}, 0, 0});
    CoursewarePlan courseware;
    courseware.encoding = 2;
    const Image image = BuildDictionary(courseware, plan);
    const Bytes& b = image.bytes;
    const std::size_t index = image.At("dict_index");
    const std::size_t base = image.At("header");
    EXPECT_EQ(b[base], 3);
    EXPECT_EQ(index, base + 292);
    EXPECT_EQ(Le(b, index, 4), 3u);       // words
    EXPECT_EQ(Le(b, index + 4, 4), 2u);   // first level: 'a', 'b'
    EXPECT_EQ(Le(b, index + 8, 4), 6u);   // deeper nodes
    EXPECT_EQ(Le(b, index + 12, 8), 0u);
    EXPECT_EQ(Le(b, index + 20, 4), 4u);  // nodes per read

    std::vector<Node> nodes;
    for (std::size_t at = index + 24; nodes.size() < 8; at += 8) {
        nodes.push_back({static_cast<char16_t>(Le(b, at, 2)), static_cast<std::uint16_t>(Le(b, at + 2, 2)),
                         Le(b, at + 4, 4)});
    }
    const auto leaf = [&](int j) {
        return static_cast<std::uint32_t>(image.At("leaf." + std::to_string(j)) - base);
    };
    const std::vector<Node> expected = {
        {u'a', 1, Place(2)},  // first level: each names its root-list node
        {u'b', 1, Place(3)},
        {u'a', 2, Place(4)},  // root list
        {u'b', 1, Place(7)},
        {0, 1, leaf(0)},      // list of "a": the word "a", then 'b'
        {u'b', 1, Place(6)},
        {0, 1, leaf(1)},      // list of "ab"
        {0, 1, leaf(2)},      // list of "b"
    };
    EXPECT_EQ(nodes, expected);

    // Leaves in word order, each with the running word number, its entry,
    // the exact data length and its key in the course encoding.
    const char16_t* keys[] = {u"a", u"ab", u"b"};
    for (int j = 0; j < 3; ++j) {
        const std::size_t at = image.At("leaf." + std::to_string(j));
        const std::size_t key = std::char_traits<char16_t>::length(keys[j]);
        EXPECT_EQ(Le(b, at, 2), 12u);                   // 9 + 3 x 1
        EXPECT_EQ(Le(b, at + 2, 4), static_cast<std::uint32_t>(j));
        EXPECT_EQ(Le(b, at + 6, 2), 1u);                // n
        EXPECT_EQ(Le(b, at + 8, 2), key);               // K
        EXPECT_EQ(Le(b, at + 10, 4), image.At("entry." + std::to_string(j)) - base);
        const std::size_t next = j + 1 < 3 ? image.At("entry." + std::to_string(j + 1)) : image.At("end");
        EXPECT_EQ(Le(b, at + 14, 2), next - image.At("entry." + std::to_string(j)));
        EXPECT_EQ(b[at + 16], key);
        EXPECT_EQ(b[at + 17], 0);                       // format: course encoding, fields
        EXPECT_EQ(std::u16string(b.begin() + static_cast<std::ptrdiff_t>(at) + 18,
                                 b.begin() + static_cast<std::ptrdiff_t>(at + 18 + key)),
                  keys[j]);
    }
    // An entry: S, T, C, mask with the definitions' length byte, the line
    // length, then the UTF-16 line at T.
    const std::size_t entry = image.At("entry.0");
    const Bytes record(b.begin() + static_cast<std::ptrdiff_t>(entry),
                       b.begin() + static_cast<std::ptrdiff_t>(entry) + 11);
    EXPECT_EQ(record, (Bytes{5, 0, 3, 0, 0, 0, 0x04, 1, 1, 'x', 0}));
}

TEST(QelgenDictionary, AVoiceLibraryLeafHoldsItsWordsStartsAndItsLastEnd) {
    DictionaryPlan plan;
    plan.voiceLibrary = true;
    plan.wordListFormat = true;
    plan.words.push_back({u"go", {}, {}, 100, 400});
    plan.words.push_back({u"gone", {}, {}, 400, 900});
    const Image image = BuildDictionary({}, plan);
    EXPECT_EQ(image.bytes[image.At("header")], 7);
    const std::size_t at = image.At("leaf.0");
    const Bytes& b = image.bytes;
    EXPECT_EQ(Le(b, at, 2), 19u);  // 9 + 5 x 2
    EXPECT_EQ(Le(b, at + 6, 2), 2u);
    EXPECT_EQ(Le(b, at + 8, 2), 6u);
    EXPECT_EQ(Le(b, at + 10, 4), 100u);
    EXPECT_EQ(Le(b, at + 14, 4), 400u);
    EXPECT_EQ(Le(b, at + 18, 4), 900u);
    EXPECT_EQ(Le(b, at + 22, 2), 0x0402u);  // key lengths 2 and 4
    EXPECT_EQ(b[at + 24], 1);                // UTF-16 keys
    EXPECT_EQ(Le(b, at + 25, 2), u'g');
}

}  // namespace
}  // namespace vane::qelgen
