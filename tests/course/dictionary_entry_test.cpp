// Entries in the field and word-list formats, in 8-bit and UTF-16 courses.
#include "course/dictionary/dictionary_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/dictionary/dictionary_lookup.h"
#include "tests/course/dictionary_fixtures.h"

namespace vane {
namespace {

using qelgen::DictFields;
using qelgen::Layout;

// Cuts consecutive texts from run, one per length, starting at at and advancing it. Successive
// calls on the same run and cursor therefore read group after group: lengths {5, 4} on "Hellosame"
// from 0 give "Hello" and "same" and leave at at 9.
std::vector<std::u16string> Split(std::u16string_view run, std::size_t& at,
                                  const std::vector<std::uint8_t>& lengths) {
    std::vector<std::u16string> texts;
    for (const std::uint8_t length : lengths) {
        texts.emplace_back(run.substr(at, length));
        at += length;
    }
    return texts;
}

// One entry's fields and the mask byte that must be decoded for them. With allLengthBytes set,
// every group's bit is present: the last case's empty definitions, examples and synonyms still
// give 0x7E.
struct EntryCase {
    const char* name;
    DictFields fields;
    bool allLengthBytes;
    std::uint8_t mask;
};

// Masks seen here: 0x02 for the phonetic, 0x0C for definitions and notes together, 0x10 for
// examples, and 0x60 for synonyms and antonyms together.
const EntryCase kEntryCases[] = {
    {"Nothing", {}, false, 0x00},
    {"PhoneticOnly", {"`h@U", {}, {}, {}, {}, {}}, false, 0x02},
    {"DefinitionsAndNotes", {"", {u"n. \u623F\u5B50", u"v. \u4F4F"}, {u"\u590D\u6570 houses"}, {}, {}, {}}, false,
     0x0C},
    {"ExamplesOnly",
     {"", {}, {}, {{u"I see.", u"\u6211\u660E\u767D\u3002"}, {u"See you!", u"\u518D\u89C1\uFF01"}}, {}, {}}, false,
     0x10},
    {"SynonymsAndAntonyms", {"", {}, {}, {}, {u"glad", u"merry"}, {u"sad"}}, false, 0x60},
    {"Everything",
     {"`Bp@l", {u"n. \u82F9\u679C"}, {u"note"}, {{u"An apple a day.", u"\u4E00\u5929"}}, {u"fruit"}, {u"pear", u"x"}},
     false, 0x7E},
    {"EmptyGroupsWithLengthBytes", {"k", {}, {u"only a note"}, {}, {}, {u"no"}}, true, 0x7E},
};

// Runs every entry case in both encodings, 2 (8-bit) and 3 (UTF-16).
class FieldEntries : public ::testing::TestWithParam<std::tuple<EntryCase, std::uint8_t>> {};

TEST_P(FieldEntries, DecodeToTheGroupsThatWereWritten) {
    const auto& [c, encoding] = GetParam();
    qelgen::DictionaryPlan plan;
    plan.allLengthBytes = c.allLengthBytes;
    // A second word, "zebra", follows, so "house" is not the last entry.
    plan.words.push_back({u"house", c.fields, {}, 0, 0});
    plan.words.push_back({u"zebra", {"z", {u"n. \u6591\u9A6C"}, {}, {}, {}, {}}, {}, 0, 0});
    const auto opened = fixtures::OpenPlainDictionary(plan, encoding);
    ASSERT_TRUE(opened->opened);
    DictMatch match;
    ASSERT_TRUE(FindWord(opened->dictionary, match, u"house"));
    ReadMatchedEntry(opened->dictionary, match, false);
    ASSERT_TRUE(match.entry);
    const DictEntry& entry = *match.entry;
    EXPECT_FALSE(entry.wordList);
    EXPECT_EQ(entry.mask, c.mask);
    // The phonetic comes back as bytes and is compared as a narrow string.
    EXPECT_EQ(std::string(entry.phonetic.begin(), entry.phonetic.end()), c.fields.phonetic);
    std::size_t at2 = 0;
    std::size_t at1 = 0;
    // text2 holds definitions, then notes, then example translations. text1 holds example
    // sentences, then synonyms, then antonyms, each group cut by its own length list.
    EXPECT_EQ(Split(entry.text2, at2, entry.definitionLengths), c.fields.definitions);
    EXPECT_EQ(Split(entry.text2, at2, entry.noteLengths), c.fields.notes);
    const auto translations = Split(entry.text2, at2, entry.translationLengths);
    const auto sentences = Split(entry.text1, at1, entry.sentenceLengths);
    // Pairs are rebuilt by index: sentence i from text1 with translation i from text2.
    ASSERT_EQ(sentences.size(), c.fields.examples.size());
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        EXPECT_EQ(sentences[i], c.fields.examples[i].first);
        EXPECT_EQ(translations[i], c.fields.examples[i].second);
    }
    EXPECT_EQ(Split(entry.text1, at1, entry.synonymLengths), c.fields.synonyms);
    EXPECT_EQ(Split(entry.text1, at1, entry.antonymLengths), c.fields.antonyms);
    // Both cursors must end at their run's end, so no text is left over or missing.
    EXPECT_EQ(at1, entry.text1.size());
    EXPECT_EQ(at2, entry.text2.size());
}

INSTANTIATE_TEST_SUITE_P(Masks, FieldEntries,
                         ::testing::Combine(::testing::ValuesIn(kEntryCases), ::testing::Values(2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 2 ? "Narrow" : "Utf16");
                         });

// Both encodings are tried in one test; the CJK headword is looked up with UTF-16 keys in each.
TEST(WordListEntries, GiveTheWordsInBothEncodingsWithUtf16Keys) {
    for (const std::uint8_t encoding : {std::uint8_t{2}, std::uint8_t{3}}) {
        qelgen::DictionaryPlan plan;
        plan.wordListFormat = true;
        plan.words.push_back({u"\u5FEB\u4E50", {}, {u"happy", u"glad", u"merry"}, 0, 0});
        plan.words.push_back({u"big", {}, {u"large"}, 0, 0});
        const auto opened = fixtures::OpenPlainDictionary(plan, encoding);
        ASSERT_TRUE(opened->opened);
        DictMatch match;
        ASSERT_TRUE(FindWord(opened->dictionary, match, u"\u5FEB\u4E50"));
        EXPECT_EQ(match.kind, kWordMatched);
        EXPECT_EQ(ReadMatchedEntry(opened->dictionary, match, true), 2u);
        EXPECT_EQ(match.headword, u"\u5FEB\u4E50");
        ASSERT_TRUE(match.entry);
        EXPECT_TRUE(match.entry->wordList);
        std::size_t at = 0;
        // A word-list entry gives its words as one run in text1, cut by wordLengths.
        EXPECT_EQ(Split(match.entry->text1, at, match.entry->wordLengths),
                  (std::vector<std::u16string>{u"happy", u"glad", u"merry"}));
    }
}

// The field bytes come in the order 0, 1, 2, 4, 5 and then the example
// pairs, whatever the order of the length bytes.
TEST(ParseDictEntry, ReadsTheExamplePairsBehindTheSynonyms) {
    // The six leading bytes put the texts of text2 at offset 6, the second argument below.
    const std::vector<std::uint8_t> bytes = {
        0x30,        // examples and synonyms
        1, 1,        // one pair, one synonym
        4,           // the synonym's length
        5, 2,        // the sentence and its translation
        0xD1, 0x8B, 0x87, 0x65,  // two UTF-16 units at T = 6
    };
    // text1 is the trailing text passed in: the 5-unit sentence "Hello" then the 4-unit synonym
    // "same", 9 units in all. The 2-unit translation comes from the bytes at 6.
    const auto entry = ParseDictEntry(bytes, 6, u"Hellosame", false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->synonymLengths, std::vector<std::uint8_t>{4});
    EXPECT_EQ(entry->sentenceLengths, std::vector<std::uint8_t>{5});
    EXPECT_EQ(entry->translationLengths, std::vector<std::uint8_t>{2});
    EXPECT_EQ(entry->text2, u"\u8BD1\u6587");
    EXPECT_EQ(entry->text1, u"Hellosame");
}

// Each case must make ParseDictEntry return nothing. In each, a byte, a length or a text run lies
// beyond the entry or the trailing text, or the texts start before the length bytes end.
TEST(ParseDictEntry, RefusesWhatDoesNotFitTheEntry) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t texts2At;
        std::u16string trailing;
    } cases[] = {
        {"length byte past the end", {0x7E, 1, 1}, 3, u""},
        {"field bytes past the end", {0x02, 5, 'a'}, 3, u""},
        {"texts before the fields end", {0x04, 1, 2, 'a', 0, 'b', 0}, 2, u""},
        {"texts past the entry", {0x04, 1, 3, 'a', 0, 'b', 0}, 3, u""},
        {"texts start past the entry", {0x04, 1, 0}, 4, u""},
        {"trailing text too short", {0x20, 1, 6}, 3, u"five!"},
        {"word list longer than its bytes", {3, 1, 1}, 3, u"ab"},
        {"words longer than the text", {1, 4}, 2, u"abc"},
    };
    for (const auto& c : cases) {
        // Cases whose name starts with "word" are parsed as word-list entries.
        const bool wordList = std::string_view(c.name).starts_with("word");
        EXPECT_FALSE(ParseDictEntry(c.bytes, c.texts2At, c.trailing, wordList)) << c.name;
    }
}

}  // namespace
}  // namespace vane
