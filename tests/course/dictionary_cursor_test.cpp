// The word-list cursor inside its cached leaf, the match's entry and
// headword, and voice ranges.
#include "course/dictionary/dictionary_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/course/dictionary_fixtures.h"

namespace vane {
namespace {

using qelgen::Layout;

// Makes count words as stem plus two letters from the index, i/26 then i%26: index 2 under "b"
// gives "bac", and index 28 under "w" gives "wbc".
std::vector<std::u16string> Numbered(std::u16string_view stem, int count) {
    std::vector<std::u16string> words;
    for (int i = 0; i < count; ++i) {
        words.push_back(std::u16string(stem) + static_cast<char16_t>(u'a' + i / 26) +
                        static_cast<char16_t>(u'a' + i % 26));
    }
    return words;
}

TEST(DictCursor, StepsWithinItsLeafWithoutReadingAndReadsOnlyToChangeLeaves) {
    // Twenty words under "a" share one leaf; "b" words lie in another.
    std::vector<std::u16string> words = Numbered(u"a", 20);
    const std::vector<std::u16string> more = Numbered(u"b", 5);
    words.insert(words.end(), more.begin(), more.end());
    const auto opened = fixtures::OpenPlainDictionary(fixtures::WordsPlan(words, 32));
    ASSERT_TRUE(opened->opened);
    Dictionary& dictionary = opened->dictionary;
    DictCursor cursor;

    // The first seek loads word 10's leaf; the read count is taken only after that load.
    ASSERT_TRUE(SeekWordNumber(dictionary, cursor, 10));
    const std::size_t reads = opened->file->readCount;
    // Forward, backward, last-in-leaf and first-in-leaf seeks all stay in the cached leaf and need
    // no file read.
    for (const std::uint32_t w : {12u, 5u, 19u, 0u}) {
        ASSERT_TRUE(SeekWordNumber(dictionary, cursor, w));
        EXPECT_EQ(CursorKey(cursor), words[w]);
    }
    EXPECT_EQ(opened->file->readCount, reads);

    // Word 22 is Numbered("b")[2], "bac", which lies in the other leaf, so the seek must read.
    ASSERT_TRUE(SeekWordNumber(dictionary, cursor, 22));
    EXPECT_EQ(CursorKey(cursor), u"bac");
    EXPECT_GT(opened->file->readCount, reads);
    ASSERT_TRUE(SeekWordNumber(dictionary, cursor, 3));
    EXPECT_EQ(CursorKey(cursor), u"aad");
    // Words are numbered 0..24, so 25 is past the end.
    EXPECT_FALSE(SeekWordNumber(dictionary, cursor, 25));
}

// "cat" alone in its leaf, "cats" and "catsup" in the next: a cursor in the
// second leaf must not take "cats" for the first word beginning with "cat".
TEST(DictCursor, APrefixFromTheCachedLeafIsTheFirstInTheWholeList) {
    const std::vector<std::u16string> words = {u"cat", u"cats", u"catsup", u"catty", u"dog"};
    const auto opened = fixtures::OpenPlainDictionary(fixtures::WordsPlan(words, 2));
    ASSERT_TRUE(opened->opened);
    Dictionary& dictionary = opened->dictionary;
    DictCursor cursor;
    DictMatch match;

    // Places the cursor on "cats" in the second leaf, whose first word begins with "cat", before
    // searching for that prefix.
    ASSERT_TRUE(SeekWordNumber(dictionary, cursor, 1));
    ASSERT_TRUE(FindWordPrefix(dictionary, cursor, match, u"cat"));
    // The true first match, "cat" at word 0, lies in the other leaf.
    EXPECT_EQ(cursor.wordNumber, 0u);

    // Found in the cached leaf, behind its first word: no file read.
    ASSERT_TRUE(SeekWordNumber(dictionary, cursor, 1));
    const std::size_t reads = opened->file->readCount;
    ASSERT_TRUE(FindWordPrefix(dictionary, cursor, match, u"catsu"));
    EXPECT_EQ(CursorKey(cursor), u"catsup");
    EXPECT_EQ(opened->file->readCount, reads);
}

TEST(DictCursor, FollowsAMatchInItsLeafAndByNumberOnceTheLeafIsGone) {
    const std::vector<std::u16string> words = Numbered(u"w", 40);
    const auto opened = fixtures::OpenPlainDictionary(fixtures::WordsPlan(words, 4));
    ASSERT_TRUE(opened->opened);
    Dictionary& dictionary = opened->dictionary;
    DictMatch match;
    // "wbc" is word 1*26 + 2 = 28.
    ASSERT_TRUE(FindWord(dictionary, match, u"wbc"));
    ASSERT_EQ(match.kind, kWordMatched);
    DictCursor cursor;
    ASSERT_TRUE(CursorToMatch(dictionary, cursor, match));
    EXPECT_EQ(cursor.wordNumber, 28u);
    EXPECT_EQ(cursor.leaf, match.leaf);

    // Reading without a copy returns 0 and releases match.leaf, so the next CursorToMatch must
    // locate the word without it.
    EXPECT_EQ(ReadMatchedEntry(dictionary, match, false), 0u);
    EXPECT_FALSE(match.leaf);
    DictCursor other;
    ASSERT_TRUE(CursorToMatch(dictionary, other, match));
    EXPECT_EQ(CursorKey(other), u"wbc");
}

TEST(DictMatchEntry, CopiesTheHeadwordReadsTheEntryAndLetsTheLeafGo) {
    const std::vector<std::u16string> words = {u"apple", u"apply", u"bank"};
    const auto opened = fixtures::OpenPlainDictionary(fixtures::WordsPlan(words, 4));
    ASSERT_TRUE(opened->opened);
    DictMatch match;
    // "applz" is absent; the match falls back to a shorter beginning, which resolves to "apple".
    ASSERT_TRUE(FindWord(opened->dictionary, match, u"applz"));
    ASSERT_EQ(match.kind, kShorterPrefixMatched);
    // With the copy asked for, the return is the headword's length, 5 for "apple".
    EXPECT_EQ(ReadMatchedEntry(opened->dictionary, match, true), 5u);
    EXPECT_EQ(match.headword, u"apple");
    EXPECT_EQ(match.kind, kShorterPrefixMatched);
    EXPECT_FALSE(match.leaf);
    ASSERT_TRUE(match.entry);
    EXPECT_EQ(match.entry->text2, u"apple");
    // Nothing is left to read a second time.
    EXPECT_EQ(ReadMatchedEntry(opened->dictionary, match, true), 0u);
    EXPECT_FALSE(match.entry);
}

TEST(DictVoiceRange, OnlyAnExactWordOfAVoiceLibraryHasARange) {
    qelgen::DictionaryPlan voices;
    voices.voiceLibrary = true;
    voices.bucketSize = 2;
    // Each word's end is the next word's start, and the last ends at 2000.
    const std::pair<const char16_t*, std::uint32_t> spoken[] = {
        {u"a", 0}, {u"ab", 300}, {u"abc", 750}, {u"b", 1200}, {u"ba", 1500}};
    for (std::size_t i = 0; i < std::size(spoken); ++i) {
        qelgen::DictWord word;
        word.headword = spoken[i].first;
        word.startMs = spoken[i].second;
        word.endMs = i + 1 < std::size(spoken) ? spoken[i + 1].second : 2000;
        voices.words.push_back(word);
    }
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        const auto opened = fixtures::OpenDictionaryImage(
            qelgen::BuildDictionary(fixtures::DictionaryCourseware(layout, 2), voices),
            layout == Layout::Embedded, false);
        ASSERT_TRUE(opened->opened);
        // Each range is seeded {1, 1}, so an unchanged value shows that no range was given,
        // whether FindWord failed or the match was not exact.
        const struct {
            const char16_t* text;
            AudioRange expected;
        } cases[] = {
            {u"a", {0, 300}}, {u"ab", {300, 750}}, {u"abc", {750, 1200}}, {u"ba", {1500, 2000}},
            {u"abcd", {1, 1}},  // a shorter beginning only
            {u"bb", {1, 1}},    // likewise
            {u"", {1, 1}},
        };
        for (const auto& c : cases) {
            DictMatch match;
            AudioRange range{1, 1};
            if (FindWord(opened->dictionary, match, c.text)) GetVoiceRange(match, range);
            EXPECT_EQ(range.startMs, c.expected.startMs) << static_cast<int>(layout);
            EXPECT_EQ(range.endMs, c.expected.endMs) << static_cast<int>(layout);
            // A voice library has no entries to read.
            ReadMatchedEntry(opened->dictionary, match, false);
            EXPECT_FALSE(match.entry);
        }
    }
}

}  // namespace
}  // namespace vane
