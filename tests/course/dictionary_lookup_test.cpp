// Look-up and word numbers over generated dictionaries with many small
// leaves, checked against a sorted list of the same words.
#include "course/dictionary/dictionary_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "course/dictionary/dictionary_cursor.h"
#include "tests/course/dictionary_fixtures.h"

namespace vane {
namespace {

using qelgen::Layout;

struct PropertyCase {
    const char* name;
    Layout layout;
    std::uint8_t encoding;
    std::size_t bucketSize;
    std::uint32_t nodesPerRead;
};

// Several hundred distinct words of one to seven characters over a few
// letters, so that prefixes are shared deeply; wide courses also get
// characters above 8 bits.
std::vector<std::u16string> GeneratedWords(bool wide) {
    std::u16string alphabet = u"abcdeB\u00E9";
    if (wide) alphabet += u"\u03C8\u4E2D";
    std::mt19937 random(20240611);
    std::set<std::u16string> words;
    while (words.size() < 400) {
        std::u16string word;
        const std::size_t length = 1 + random() % 7;
        for (std::size_t i = 0; i < length; ++i) {
            // Mostly the first letters, so that words share long beginnings.
            const std::size_t pick = random() % 10;
            word += alphabet[pick < 6 ? pick % 4 : random() % alphabet.size()];
        }
        words.insert(word);
    }
    return {words.begin(), words.end()};
}

std::uint32_t FirstBeginningWith(const std::vector<std::u16string>& sorted, std::u16string_view text) {
    return static_cast<std::uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), text) - sorted.begin());
}

bool SomeWordBeginsWith(const std::vector<std::u16string>& sorted, std::u16string_view text) {
    const std::uint32_t at = FirstBeginningWith(sorted, text);
    return at < sorted.size() && sorted[at].starts_with(text);
}

class DictionaryProperty : public ::testing::TestWithParam<PropertyCase> {
protected:
    void SetUp() override {
        const PropertyCase& c = GetParam();
        sorted_ = GeneratedWords(c.encoding == 3);
        qelgen::DictionaryPlan plan = fixtures::WordsPlan(sorted_, c.bucketSize);
        plan.nodesPerRead = c.nodesPerRead;
        std::shuffle(plan.words.begin(), plan.words.end(), std::mt19937(7));
        image_ = qelgen::BuildDictionary(fixtures::DictionaryCourseware(c.layout, c.encoding), plan);
        opened_ = fixtures::OpenDictionaryImage(image_, c.layout == Layout::Embedded);
        ASSERT_TRUE(opened_->opened);
        ASSERT_EQ(opened_->dictionary.index.wordCount, sorted_.size());
        // Many leaves and some depth, or the property says little.
        ASSERT_GT(opened_->dictionary.index.deeperCount, 150u);
    }

    // Looks text up; the match's kind and word number, or nothing.
    std::optional<std::pair<DictMatchKind, std::uint32_t>> LookUp(std::u16string_view text) {
        DictMatch match;
        if (!FindWord(opened_->dictionary, match, text)) return std::nullopt;
        return std::make_pair(match.kind, match.WordNumber());
    }

    std::vector<std::u16string> sorted_;
    qelgen::Image image_;
    std::unique_ptr<fixtures::OpenedDictionary> opened_;
};

TEST_P(DictionaryProperty, EveryWordIsFoundWithItsNumber) {
    for (std::uint32_t w = 0; w < sorted_.size(); ++w) {
        const auto found = LookUp(sorted_[w]);
        ASSERT_TRUE(found) << w;
        EXPECT_EQ(found->first, kWordMatched) << w;
        EXPECT_EQ(found->second, w);
    }
}

TEST_P(DictionaryProperty, APrefixThatIsNoWordFindsTheFirstWordBeginningWithIt) {
    std::set<std::u16string> prefixes;
    for (const std::u16string& word : sorted_) {
        for (std::size_t length = 1; length < word.size(); ++length) prefixes.insert(word.substr(0, length));
    }
    int checked = 0;
    for (const std::u16string& prefix : prefixes) {
        if (std::binary_search(sorted_.begin(), sorted_.end(), prefix)) continue;
        const auto found = LookUp(prefix);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->first, kLongerWordMatched);
        EXPECT_EQ(found->second, FirstBeginningWith(sorted_, prefix));
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// A word or a beginning of words followed by letters no word has: the
// longest beginning of the text that begins a word is matched.
TEST_P(DictionaryProperty, ExtraLettersFindTheLongestBeginningThatStartsAWord) {
    for (std::size_t i = 0; i < sorted_.size(); i += 3) {
        const std::u16string& word = sorted_[i];
        for (std::size_t keep = 1; keep <= word.size(); ++keep) {
            const std::u16string text = word.substr(0, keep) + u"zq";
            std::size_t longest = text.size();
            while (!SomeWordBeginsWith(sorted_, text.substr(0, longest))) --longest;
            const auto found = LookUp(text);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->first, kShorterPrefixMatched);
            EXPECT_EQ(found->second, FirstBeginningWith(sorted_, text.substr(0, longest)));
        }
    }
}

TEST_P(DictionaryProperty, AFirstCharacterOutsideTheFirstLevelLandsOnTheNextLeafOrNowhere) {
    // Below every first character: the first word.
    const auto below = LookUp(u"0abc");
    ASSERT_TRUE(below);
    EXPECT_EQ(below->first, kNoWordMatched);
    EXPECT_EQ(below->second, 0u);
    // Between 'B' and 'a': the first word of 'a'.
    const auto between = LookUp(u"Cab");
    ASSERT_TRUE(between);
    EXPECT_EQ(between->first, kNoWordMatched);
    EXPECT_EQ(between->second, FirstBeginningWith(sorted_, u"a"));
    // Above every first character.
    EXPECT_FALSE(LookUp(u"\uFFFFa"));
    EXPECT_FALSE(LookUp(u""));
}

TEST_P(DictionaryProperty, EveryWordNumberIsReachedInAnyOrderAndTheCountIsNot) {
    std::vector<std::uint32_t> order(sorted_.size());
    for (std::uint32_t w = 0; w < order.size(); ++w) order[w] = w;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    DictCursor cursor;
    for (const std::uint32_t w : order) {
        ASSERT_TRUE(SeekWordNumber(opened_->dictionary, cursor, w)) << w;
        EXPECT_EQ(cursor.wordNumber, w);
        EXPECT_EQ(CursorKey(cursor), sorted_[w]) << w;
    }
    for (std::uint32_t w = 0; w < sorted_.size(); ++w) {
        ASSERT_TRUE(SeekWordNumber(opened_->dictionary, cursor, w));
        EXPECT_EQ(CursorKey(cursor), sorted_[w]);
    }
    EXPECT_FALSE(SeekWordNumber(opened_->dictionary, cursor, static_cast<std::uint32_t>(sorted_.size())));
}

TEST_P(DictionaryProperty, APrefixPutsTheCursorOnTheFirstWordBeginningWithIt) {
    DictCursor cursor;
    DictMatch match;
    // Typed one character after the other, as the word list follows the box.
    for (std::size_t i = 0; i < sorted_.size(); i += 7) {
        const std::u16string& word = sorted_[i];
        for (std::size_t length = 1; length <= word.size(); ++length) {
            const std::u16string text = word.substr(0, length);
            ASSERT_TRUE(FindWordPrefix(opened_->dictionary, cursor, match, text));
            EXPECT_EQ(cursor.wordNumber, FirstBeginningWith(sorted_, text));
        }
    }
    EXPECT_FALSE(FindWordPrefix(opened_->dictionary, cursor, match, u""));
}

const PropertyCase kPropertyCases[] = {
    {"PlainUtf16", Layout::Plain, 3, 3, 4},
    {"EmbeddedUtf16", Layout::Embedded, 3, 3, 4},
    {"PlainNarrow", Layout::Plain, 2, 3, 1},
    {"EmbeddedNarrow", Layout::Embedded, 2, 2, 64},
};

INSTANTIATE_TEST_SUITE_P(Dictionaries, DictionaryProperty, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
