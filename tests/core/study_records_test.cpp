/*
 * Checks the study records kept in qel.cfg. The query history is a newest-first list of at most 50
 * searched words that share one text area. The vocabulary book is a sorted run of entries, each
 * led by a head byte. Histories are built with AddToQueryHistory in oldest-first order, then
 * checked through HistoryWords and the byte encoder and decoder. Books are built by loading with
 * no file and adding words one by one. ConfigImage holds a whole configuration file in memory, so
 * SaveStudyRecords and LoadStudyRecords can be checked at fixed offsets, under refused writes and
 * against damaged bytes.
 */
#include "core/study_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <string>
#include <vector>

#include "platform/span_file.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds each word in turn, so the last word in the list ends up newest, at the front of
// HistoryWords.
QueryHistory HistoryOf(const std::vector<std::u16string>& oldestFirst) {
    QueryHistory history;
    for (const std::u16string& word : oldestFirst) AddToQueryHistory(history, word);
    return history;
}

// Builds a word from a letter and a three-digit number, padded with x or cut to length: Word(u'w',
// 4, 1) is "w001" and Word(u'w', 6, 1) is "w001xx". The digits are only right for numbers below
// 1000.
std::u16string Word(char16_t first, std::size_t length, int number) {
    std::u16string word = first + std::u16string(u"000");
    word[1] = static_cast<char16_t>(u'0' + number / 100);
    word[2] = static_cast<char16_t>(u'0' + number / 10 % 10);
    word[3] = static_cast<char16_t>(u'0' + number % 10);
    word.resize(length, u'x');
    return word;
}

// The words stay distinct only when length is at least 4, since a shorter length cuts into the
// digits.
std::vector<std::u16string> Words(std::size_t count, std::size_t length) {
    std::vector<std::u16string> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back(Word(u'w', length, static_cast<int>(i)));
    return words;
}

struct HistoryCase {
    const char* name;
    std::vector<std::u16string> before;  // oldest first
    std::u16string added;
    std::size_t count;
    // Index of the shown word, counted from the newest, as in HistoryWords.
    std::size_t current;
    // The expected characters field: the length of the older words kept at the last insertion,
    // leaving the inserted word out.
    std::uint16_t characters;
    std::u16string newest;
    std::u16string oldest;
};

class HistoryTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTest, InsertionKeepsTheLimits) {
    const HistoryCase& c = GetParam();
    QueryHistory history = HistoryOf(c.before);
    AddToQueryHistory(history, c.added);
    const std::vector<std::u16string_view> words = HistoryWords(history);
    ASSERT_EQ(words.size(), c.count);
    EXPECT_EQ(history.current, c.current);
    EXPECT_EQ(history.characters, c.characters);
    EXPECT_EQ(words.front(), c.newest);
    EXPECT_EQ(words.back(), c.oldest);
    std::size_t total = 0;
    for (std::u16string_view word : words) total += word.size();
    // characters leaves the added word out, so the area limit is checked on the full sum of the
    // kept words.
    EXPECT_LE(total, study::kHistoryCharacters);
}

std::vector<std::u16string> Concat(std::vector<std::u16string> a, const std::vector<std::u16string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// present_word_only_moves_the_index adds nothing: current moves to b, and characters 2 is a plus
// c. In long_word_drops_several, 255 + 1000 exceeds the 1024-character area, so the oldest words
// go until 255 + 700 fits, leaving 8 words with w003 oldest. character_limit_with_fifty_words
// drops only the 30-character oldest, since 20 + 980 fits. In fifty_first_word_drops_the_oldest,
// characters stays 200 (all 50 earlier words), though the count limit then drops w000. Refused
// words leave the history as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryTest,
    ::testing::Values(
        HistoryCase{"present_word_only_moves_the_index", {u"a", u"b", u"c"}, u"b", 3, 1, 2, u"c", u"a"},
        HistoryCase{"new_word_goes_in_front", {u"a", u"b"}, u"zz", 3, 0, 2, u"zz", u"a"},
        HistoryCase{"fifty_first_word_drops_the_oldest", Words(50, 4), u"new", 50, 0, 200, u"new",
                    Word(u'w', 4, 1)},
        HistoryCase{"long_word_drops_several", Words(10, 100), std::u16string(255, u'L'), 8, 0, 700,
                    std::u16string(255, u'L'), Word(u'w', 100, 3)},
        HistoryCase{"character_limit_with_fifty_words", Concat(Words(1, 30), Words(49, 20)),
                    std::u16string(20, u'N'), 50, 0, 980, std::u16string(20, u'N'),
                    Word(u'w', 20, 0)},
        HistoryCase{"empty_word_is_not_kept", {u"a"}, u"", 1, 0, 0, u"a", u"a"},
        HistoryCase{"word_over_255_is_not_kept", {u"a"}, std::u16string(256, u'x'), 1, 0, 0, u"a", u"a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Layout as checked here: count at byte 0, current at 1, characters from 2, then one length byte
// per word from 4, newest first. UTF-16LE text starts at 54 in the same order, after 4 header
// bytes and 50 length slots; every other byte is zero.
TEST(HistoryBytes, RecordIsByteExact) {
    QueryHistory history = HistoryOf({u"ab", u"中"});
    Bytes expected(config::kQueryHistorySize, 0);
    expected[0] = 2;                   // count
    expected[1] = 0;                   // current
    expected[2] = 2;                   // characters kept at the last insertion
    expected[4] = 1;                   // lengths, newest first
    expected[5] = 2;
    // 中 comes first as the newer word, with its unit U+4E2D stored low byte first.
    const Bytes text = {0x2D, 0x4E, 'a', 0, 'b', 0};
    std::copy(text.begin(), text.end(), expected.begin() + 54);
    const QueryHistoryBytes bytes = EncodeQueryHistory(history);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

// Histories at their limits read back as they were written.
struct RoundTripCase {
    const char* name;
    std::vector<std::u16string> words;  // oldest first
    std::size_t count;
    // Sum of all word lengths, expected again after decoding.
    std::size_t characters;
};

class HistoryRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(HistoryRoundTripTest, ALimitHistoryReadsBackWhole) {
    const RoundTripCase& c = GetParam();
    QueryHistory history = HistoryOf(c.words);
    history.current = static_cast<std::uint8_t>(c.count - 1);  // the oldest shown last
    ASSERT_EQ(history.count, c.count);
    const QueryHistoryBytes bytes = EncodeQueryHistory(history);
    // Decoding the encoder's output must give back count, current and words, and re-encoding must
    // reproduce the same bytes.
    const QueryHistory read = DecodeQueryHistory(bytes);
    EXPECT_EQ(read.count, c.count);
    EXPECT_EQ(read.current, c.count - 1);
    std::size_t characters = 0;
    for (std::u16string_view word : HistoryWords(read)) characters += word.size();
    EXPECT_EQ(characters, c.characters);
    EXPECT_EQ(HistoryWords(read), HistoryWords(history));
    EXPECT_EQ(EncodeQueryHistory(read), bytes);
}

// The cases reach 50 words, a full 1024-character area (8 × 128), and both at once: 26 × 20 + 24 ×
// 21 = 1024.
INSTANTIATE_TEST_SUITE_P(
    Limits, HistoryRoundTripTest,
    ::testing::Values(RoundTripCase{"fifty_words", Words(50, 4), 50, 200},
                      RoundTripCase{"text_area_full", Words(8, 128), 8, 1024},
                      RoundTripCase{"fifty_words_filling_the_text_area",
                                    Concat(Words(26, 20), Words(24, 21)), 50, 1024}),
    [](const auto& info) { return std::string(info.param.name); });

// A book whose entries do not walk exactly to the used bytes is refused.
struct WalkCase {
    const char* name;
    Bytes data;
    // Number of data bytes the entries must cover exactly.
    std::size_t used;
    std::size_t count;
    bool walks;
};

class BookWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BookWalkTest, EntriesMustEndAtTheUsedBytes) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(BookEntriesWalk(c.data, c.used, c.count), c.walks);
}

// Two entries: head 2 then "ab", and head 0x81, whose top bit marks one UTF-16LE unit, then 中.
// Together they fill 6 bytes, and two zero bytes follow.
const Bytes kTwoEntries = {2, 'a', 'b', 0x81, 0x2D, 0x4E, 0, 0};
// used 5 ends inside the second entry, and used 9 runs past the 8 data bytes. count 1 leaves 3
// bytes unwalked, and count 3 asks for an entry where the used bytes end.
INSTANTIATE_TEST_SUITE_P(
    Table, BookWalkTest,
    ::testing::Values(WalkCase{"exact", kTwoEntries, 6, 2, true},
                      WalkCase{"zero_word_count", kTwoEntries, 6, 0, false},
                      WalkCase{"trailing_bytes", kTwoEntries, 6, 1, false},
                      WalkCase{"one_word_too_many", kTwoEntries, 6, 3, false},
                      WalkCase{"used_past_the_data", kTwoEntries, 9, 2, false},
                      WalkCase{"entry_past_the_used_bytes", kTwoEntries, 5, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A book built by adding words one by one, as the learner does.
VocabularyBook BookOf(const std::vector<std::u16string>& words) {
    VocabularyBook book;
    // Loading from no file leaves an empty book ready for adds; a default-constructed book refuses
    // them with NoRoom.
    LoadVocabularyBook(nullptr, book);
    for (const std::u16string& word : words) EXPECT_EQ(AddWordToBook(book, word), BookAdd::Added);
    return book;
}

// Only the first usedBytes of data are entries, so the rest of the area is left out of
// comparisons.
Bytes UsedBytes(const VocabularyBook& book) {
    return Bytes(book.data.begin(), book.data.begin() + book.usedBytes);
}

// Narrow entries compare by their text bytes, not by the head byte. So Ab (head 2) precedes B
// (head 1) because 'A' < 'B', and a precedes ab as its prefix. é is stored wide and follows every
// narrow entry.
TEST(VocabularyBookOrder, NarrowByBytesThenWideByFirstUnit) {
    const VocabularyBook book = BookOf({u"b", u"B", u"ab", u"a", u"é", u"中", u"Ab"});
    const Bytes expected = {0x02, 'A', 'b', 0x01, 'B', 0x01, 'a', 0x02, 'a', 'b', 0x01, 'b',
                            0x81, 0xE9, 0x00, 0x81, 0x2D, 0x4E};
    EXPECT_EQ(UsedBytes(book), expected);
    EXPECT_EQ(book.wordCount, 7);
    EXPECT_EQ(book.usedBytes, expected.size());
}

TEST(VocabularyBookOrder, WideFirstUnitAsNumberThenStoredBytes) {
    // ÿ (U+00FF) before ā (U+0101) by the first unit, though its stored bytes
    // sort later; after an equal first unit the little-endian bytes decide,
    // so éĀ (00 01) comes before éÿ (FF 00).
    const VocabularyBook book = BookOf({u"ā", u"éÿ", u"ÿ", u"éĀ"});
    const Bytes expected = {0x82, 0xE9, 0x00, 0x00, 0x01, 0x82, 0xE9, 0x00,
                            0xFF, 0x00, 0x81, 0xFF, 0x00, 0x81, 0x01, 0x01};
    EXPECT_EQ(UsedBytes(book), expected);
}

// A word already present still reports Added, but data and wordCount stay as they were.
TEST(VocabularyBookAdd, DuplicateChangesNothing) {
    VocabularyBook book = BookOf({u"apple", u"中文"});
    const VocabularyBook before = book;
    EXPECT_EQ(AddWordToBook(book, u"apple"), BookAdd::Added);
    EXPECT_EQ(AddWordToBook(book, u"中文"), BookAdd::Added);
    EXPECT_EQ(book.data, before.data);
    EXPECT_EQ(book.wordCount, 2);
}

TEST(VocabularyBookAdd, RoomCountsTheWideSizeAndLongWordsAreRefused) {
    // 158 narrow words of 63 characters fill 10112 bytes; the 159th no longer
    // passes the room test although its 64 bytes would fit.
    VocabularyBook book = BookOf(Words(158, 63));
    ASSERT_EQ(book.usedBytes, 10112);
    // The room test reserves the wide size, 1 + 2 × 63 = 127 bytes, which no longer fits after
    // 10112. A 62-character word reserves 125 and fits, then is stored narrow in 1 + 62 bytes,
    // giving 10175.
    EXPECT_EQ(AddWordToBook(book, Word(u'z', 63, 0)), BookAdd::NoRoom);
    EXPECT_EQ(book.wordCount, 158);
    EXPECT_EQ(AddWordToBook(book, Word(u'z', 62, 0)), BookAdd::Added);
    EXPECT_EQ(book.usedBytes, 10175);

    // 64 units is one past the longest word a head accepts; neither refused word changes
    // wordCount.
    VocabularyBook empty = BookOf({});
    EXPECT_EQ(AddWordToBook(empty, std::u16string(64, u'a')), BookAdd::TooLong);
    EXPECT_EQ(AddWordToBook(empty, u""), BookAdd::NoWord);
    EXPECT_EQ(empty.wordCount, 0);
    // This book was never loaded, so even a one-letter word gets NoRoom.
    VocabularyBook notLoaded;
    EXPECT_EQ(AddWordToBook(notLoaded, u"a"), BookAdd::NoRoom);
}

// The book's order is Ab, b, bcd, 中, so 中 sits at byte 9 after entries of 3, 2 and 4 bytes. A word
// that belongs ahead of entry i gives Before with index i, so bc goes before bcd. c sorts past
// every narrow entry and gives BeforeWide at the first wide one. 中文 has 中 as its prefix, so it
// sorts after it and gives End at index 4.
TEST(VocabularyBookFind, PlacesAWordInTheOrder) {
    const VocabularyBook book = BookOf({u"Ab", u"b", u"bcd", u"中"});
    const auto find = [&](std::u16string_view word) {
        return FindInVocabularyBook(book, *PackVocabularyEntry(word));
    };
    EXPECT_EQ(find(u"b").place, BookPlace::Equal);
    EXPECT_EQ(find(u"b").index, 1u);
    EXPECT_EQ(find(u"bc").place, BookPlace::Before);  // a longer entry begins with it
    EXPECT_EQ(find(u"bc").index, 2u);
    EXPECT_EQ(find(u"a").place, BookPlace::Before);
    EXPECT_EQ(find(u"a").index, 1u);
    EXPECT_EQ(find(u"c").place, BookPlace::BeforeWide);
    EXPECT_EQ(find(u"c").index, 3u);
    EXPECT_EQ(find(u"中").offset, 9u);
    EXPECT_EQ(find(u"丁").place, BookPlace::Before);
    EXPECT_EQ(find(u"中文").place, BookPlace::End);
    EXPECT_EQ(find(u"中文").index, 4u);
    EXPECT_FALSE(PackVocabularyEntry(std::u16string(64, u'a')));
}

// ReadPackedWord returns the number of characters read and moves the cursor past the entry. The
// entry for word needs 5 bytes, so a 3-byte cut returns 0 and empties the cursor; the output
// pointer may be null.
TEST(VocabularyBookRead, PackedWordsReadBackAndTruncatedOnesStop) {
    const VocabularyBook book = BookOf({u"word", u"词语"});
    std::span<const std::uint8_t> cursor(book.data.data(), book.usedBytes);
    std::u16string word;
    EXPECT_EQ(ReadPackedWord(cursor, &word), 4u);
    EXPECT_EQ(word, u"word");
    EXPECT_EQ(ReadPackedWord(cursor, &word), 2u);
    EXPECT_EQ(word, u"词语");
    EXPECT_TRUE(cursor.empty());
    std::span<const std::uint8_t> cut(book.data.data(), 3);
    EXPECT_EQ(ReadPackedWord(cut, nullptr), 0u);
    EXPECT_TRUE(cut.empty());
}

// Removing the only word reports Emptied. Removing the last word (中) or a middle one (bb) closes
// the gap in data. Index 2 of a two-word book, and any index of an unloaded book, report Nothing.
TEST(VocabularyBookRemove, OnlyLastAndMiddleWords) {
    VocabularyBook only = BookOf({u"a"});
    EXPECT_EQ(RemoveFromVocabularyBook(only, 0), BookRemoval::Emptied);
    EXPECT_TRUE(only.Empty());

    VocabularyBook book = BookOf({u"a", u"bb", u"ccc", u"中"});
    EXPECT_EQ(RemoveFromVocabularyBook(book, 3), BookRemoval::Removed);
    EXPECT_EQ(UsedBytes(book), (Bytes{1, 'a', 2, 'b', 'b', 3, 'c', 'c', 'c'}));
    EXPECT_EQ(RemoveFromVocabularyBook(book, 1), BookRemoval::Removed);
    EXPECT_EQ(UsedBytes(book), (Bytes{1, 'a', 3, 'c', 'c', 'c'}));
    EXPECT_EQ(book.wordCount, 2);
    EXPECT_EQ(RemoveFromVocabularyBook(book, 2), BookRemoval::Nothing);
    VocabularyBook notLoaded;
    EXPECT_EQ(RemoveFromVocabularyBook(notLoaded, 0), BookRemoval::Nothing);
}

// A qel.cfg image in memory that refuses writes of more than maxWrite bytes.
class ConfigImage final : public File {
public:
    // Starts as a full-size image of 0xEE bytes, so any byte a save did not write can be told
    // apart.
    explicit ConfigImage(std::size_t maxWrite = SIZE_MAX) : bytes(config::kSize, 0xEE), maxWrite_(maxWrite) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        // Reads stop at the end of the image; from a position past it nothing is read.
        const std::size_t n = position_ < bytes.size() ? std::min(count, bytes.size() - position_) : 0;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position_), n, static_cast<std::uint8_t*>(buffer));
        position_ += n;
        return n;
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // A write longer than maxWrite is refused whole with 0, so a save can be made to fail at a
        // chosen record size.
        if (count > maxWrite_) return 0;
        const std::size_t n = std::min(count, bytes.size() - position_);
        std::copy_n(static_cast<const std::uint8_t*>(buffer), n, bytes.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += n;
        return n;
    }
    // Seek accepts any offset and never fails.
    bool Seek(std::uint64_t offset) override {
        position_ = static_cast<std::size_t>(offset);
        return true;
    }
    std::optional<std::uint64_t> Size() override { return bytes.size(); }
    bool Sync() override { return true; }

    Bytes bytes;

private:
    std::size_t maxWrite_;
    std::size_t position_ = 0;
};

// The history, newest first, is pear, 苹果, apple. The book stores Apple, pear, then 苹果, so its
// first head byte is 5.
StudyRecords SampleRecords() {
    StudyRecords records;
    records.history = HistoryOf({u"apple", u"苹果", u"pear"});
    records.book = BookOf({u"pear", u"Apple", u"苹果"});
    return records;
}

// The history record sits at 2521, and 2520 stays untouched. The book has a 4-byte header at 4623
// (used bytes, then word count, each low byte first), followed by its whole data from 4627.
// LoadStudyRecords reads the history but leaves the book unloaded until LoadVocabularyBook is
// called.
TEST(StudyRecordsFile, SaveAndLoadAtTheirOffsets) {
    ConfigImage file;
    const StudyRecords records = SampleRecords();
    ASSERT_TRUE(SaveStudyRecords(&file, records));
    const QueryHistoryBytes history = EncodeQueryHistory(records.history);
    EXPECT_TRUE(std::equal(history.begin(), history.end(), file.bytes.begin() + 2521));
    EXPECT_EQ(file.bytes[2520], 0xEE);
    EXPECT_EQ((Bytes(file.bytes.begin() + 4623, file.bytes.begin() + 4627)),
              (Bytes{static_cast<std::uint8_t>(records.book.usedBytes), 0, 3, 0}));
    EXPECT_TRUE(std::equal(records.book.data.begin(), records.book.data.end(), file.bytes.begin() + 4627));

    StudyRecords loaded = LoadStudyRecords(&file);
    EXPECT_EQ(EncodeQueryHistory(loaded.history), history);
    EXPECT_FALSE(loaded.book.Loaded());
    LoadVocabularyBook(&file, loaded.book);
    EXPECT_EQ(UsedBytes(loaded.book), UsedBytes(records.book));
    EXPECT_EQ(loaded.book.wordCount, 3);
}

// With no book data the save still succeeds and leaves the first and last bytes of the book area
// as 0xEE.
TEST(StudyRecordsFile, UnloadedBookLeavesTheStoredAreaAlone) {
    ConfigImage file;
    StudyRecords records = SampleRecords();
    records.book.data.clear();
    ASSERT_TRUE(SaveStudyRecords(&file, records));
    EXPECT_EQ(file.bytes[4627], 0xEE);
    EXPECT_EQ(file.bytes.back(), 0xEE);
}

struct FailedWriteCase {
    const char* name;
    std::size_t maxWrite;
    std::size_t zeroedAt;
};

class FailedWriteTest : public ::testing::TestWithParam<FailedWriteCase> {};

// A refused write leaves the first four bytes of that record zero, which the damage table below
// loads as an empty record.
TEST_P(FailedWriteTest, ZeroesTheFirstFourBytesOfTheRecord) {
    ConfigImage file(GetParam().maxWrite);
    EXPECT_FALSE(SaveStudyRecords(&file, SampleRecords()));
    EXPECT_EQ((Bytes(file.bytes.begin() + static_cast<std::ptrdiff_t>(GetParam().zeroedAt),
                     file.bytes.begin() + static_cast<std::ptrdiff_t>(GetParam().zeroedAt) + 4)),
              Bytes(4, 0));
}

// maxWrite 4 refuses the history record but lets the four zero bytes through. 2102, the distance
// from 2521 to 4623, lets the history pass and refuses the book's larger write.
INSTANTIATE_TEST_SUITE_P(Cases, FailedWriteTest,
                         ::testing::Values(FailedWriteCase{"history", 4, 2521},
                                           FailedWriteCase{"book_data", 2102, 4623}),
                         [](const auto& info) { return std::string(info.param.name); });

// The load-validation table: a damaged record reads as empty.
struct DamageCase {
    const char* name;
    std::size_t fileSize;
    std::vector<std::pair<std::size_t, std::uint8_t>> pokes;
    bool historyEmpty;
    bool bookEmpty;
};

class LoadDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Each case damages a sound save, then loads both records through a SpanFile over the changed
// bytes; an empty book must also show zero counts.
TEST_P(LoadDamageTest, DamagedRecordsLoadEmpty) {
    ConfigImage file;
    ASSERT_TRUE(SaveStudyRecords(&file, SampleRecords()));
    for (const auto& [at, value] : GetParam().pokes) file.bytes[at] = value;
    file.bytes.resize(GetParam().fileSize);
    SpanFile view(file.bytes);
    StudyRecords loaded = LoadStudyRecords(&view);
    LoadVocabularyBook(&view, loaded.book);
    EXPECT_EQ(loaded.history.count == 0, GetParam().historyEmpty);
    EXPECT_EQ(loaded.book.Empty(), GetParam().bookEmpty);
    if (loaded.book.Empty()) {
        EXPECT_EQ(loaded.book.usedBytes, 0);
        EXPECT_EQ(loaded.book.wordCount, 0);
    }
}

// Book data follows the 4-byte header at 4623.
constexpr std::size_t kBookAt = 4627;
// History cases poke count at 2521, current at 2522 and length bytes from 2525. In
// lengths_over_1024, count rises to 5, so five lengths of 255 sum to 1275. Book cases poke used
// bytes at 4623, word count at 4625 and the first head byte, normally 5; 0x45 sets the bit above
// the length. A file cut short inside a record empties that record.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadDamageTest,
    ::testing::Values(
        DamageCase{"sound", config::kSize, {}, false, false},
        DamageCase{"short_history", 2600, {}, true, true},
        DamageCase{"short_book_area", kBookAt + 100, {}, false, true},
        DamageCase{"count_over_50", config::kSize, {{2521, 51}}, true, false},
        DamageCase{"current_not_below_count", config::kSize, {{2522, 3}}, true, false},
        DamageCase{"lengths_beyond_count_ignored", config::kSize, {{2525, 255}, {2526, 255}, {2527, 255}, {2528, 255}}, false, false},
        DamageCase{"lengths_over_1024", config::kSize, {{2521, 5}, {2525, 255}, {2526, 255}, {2527, 255}, {2528, 255}, {2529, 255}}, true, false},
        DamageCase{"zero_used_bytes", config::kSize, {{4623, 0}}, false, true},
        DamageCase{"zero_word_count", config::kSize, {{4625, 0}}, false, true},
        DamageCase{"walk_misses_used_bytes", config::kSize, {{4625, 4}}, false, true},
        DamageCase{"trailing_bytes_after_the_words", config::kSize, {{4625, 2}}, false, true},
        DamageCase{"reserved_bit", config::kSize, {{kBookAt, 0x45}}, false, true},
        DamageCase{"zero_length_entry", config::kSize, {{kBookAt, 0x00}}, false, true},
        DamageCase{"used_past_the_area", config::kSize, {{4623, 0xFF}, {4624, 0xFF}}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
