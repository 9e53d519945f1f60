/*
 * Checks the dictionary's records kept in qel.cfg: vocabulary book changes written straight to the
 * file, an add whose write cannot land, query history that outlives closing the dictionaries, and
 * CheckDictionaries over a table of chosen slots. Each setup writes a blank qel.cfg of
 * config::kSize zero bytes with the marker byte first and opens it on a TestDevice, so stored
 * bytes can be read back from the host file at known offsets.
 */
#include "screens/dictionary/dictionary_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "course/course_ref.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/dictionary_screen.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReadHostFile;
using testing::TestDevice;
using testing::WriteHostFile;

// qel.cfg with the marker and nothing stored, open on the device.
class DictionaryRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes fresh(config::kSize, 0);
        fresh[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), fresh);
        ASSERT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
    }
    // Re-reads the whole host file on every call, so it shows what each change has already
    // written; offset plus count must lie within the file.
    Bytes Stored(std::uint64_t offset, std::size_t count) {
        const Bytes all = ReadHostFile(device.ConfigPath());
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(offset),
                     all.begin() + static_cast<std::ptrdiff_t>(offset + count));
    }

    TestDevice device;
    AppContext& ctx = device.ctx;
};

TEST_F(DictionaryRecordsTest, BookChangesReachTheFileAtOnce) {
    DictionaryState& state = EnsureDictionaryState(ctx);
    ASSERT_EQ(AddToVocabularyBook(ctx, state, u"b"), BookAdd::Added);
    ASSERT_EQ(AddToVocabularyBook(ctx, state, u"a"), BookAdd::Added);
    // Read straight after the adds, with no close or sync in between, which is what shows the
    // changes reach the file at once.
    EXPECT_EQ(Stored(config::kVocabularyUsedOffset, 8), (Bytes{4, 0, 2, 0, 1, 'a', 1, 'b'}));

    // Cursor and top both sit on the second entry; removing it moves both back to 0, the only
    // entry left.
    state.listCursor = 1;
    state.listTop = 1;
    EXPECT_EQ(RemoveBookEntryAtCursor(ctx, state), BookRemoval::Removed);
    EXPECT_EQ(state.listCursor, 0u);
    EXPECT_EQ(state.listTop, 0u);
    EXPECT_EQ(Stored(config::kVocabularyUsedOffset, 6), (Bytes{2, 0, 1, 0, 1, 'a'}));
    // Removing the last entry reports Emptied, and the expected four bytes at the offset are all
    // zero.
    EXPECT_EQ(RemoveBookEntryAtCursor(ctx, state), BookRemoval::Emptied);
    EXPECT_EQ(Stored(config::kVocabularyUsedOffset, 4), Bytes(4, 0));
}

// A qel.cfg that reads but takes no write.
class UnwritableConfig final : public File {
public:
    // Every read fills the buffer with zeros and reports the full count, while writes take nothing
    // and Sync fails.
    std::size_t Read(void* buffer, std::size_t count) override {
        std::fill_n(static_cast<std::uint8_t*>(buffer), count, 0);
        return count;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t) override { return true; }
    std::optional<std::uint64_t> Size() override { return config::kSize; }
    bool Sync() override { return false; }
};

TEST_F(DictionaryRecordsTest, AnAddThatCannotBeSavedFailsAndChangesNothing) {
    // Replaces the file SetUp opened, so every save after this point fails.
    ctx.configFile = std::make_unique<UnwritableConfig>();
    DictionaryState& state = EnsureDictionaryState(ctx);
    // The failed save is reported as NoRoom and the book's word count stays 0.
    EXPECT_EQ(AddToVocabularyBook(ctx, state, u"word"), BookAdd::NoRoom);
    EXPECT_EQ(state.records.book.wordCount, 0);
    // A 64-character word is refused as TooLong.
    EXPECT_EQ(AddToVocabularyBook(ctx, state, std::u16string(64, u'a')), BookAdd::TooLong);
}

TEST_F(DictionaryRecordsTest, HistorySurvivesClosingAndReopening) {
    DictionaryState& state = EnsureDictionaryState(ctx);
    AddToQueryHistory(state, u"apple");
    state.noHistory = true;
    // With noHistory set the word is not recorded, so only "apple" and "pear" end up in history.
    AddToQueryHistory(state, u"from the list");
    state.noHistory = false;
    AddToQueryHistory(state, u"pear");
    // Index 1 is "apple", since rows list the newest word first.
    SetCurrentHistoryEntry(ctx, 1);
    // Closing drops ctx.dictionary; EnsureDictionaryState below builds it again, and the words and
    // current index are expected to come back.
    CloseDictionaries(ctx, 1);
    EXPECT_FALSE(ctx.dictionary);

    EnsureDictionaryState(ctx);
    const QueryHistoryRows rows = QueryHistoryWords(ctx);
    EXPECT_EQ(rows.words, (std::vector<std::u16string_view>{u"pear", u"apple"}));
    EXPECT_EQ(rows.current, 1u);
    // Index 2 is past the two words, so the current entry stays 1.
    SetCurrentHistoryEntry(ctx, 2);  // past the words: ignored
    EXPECT_EQ(QueryHistoryWords(ctx).current, 1u);
}

struct CheckCase {
    const char* name;
    std::array<const char16_t*, 4> records;  // null: none chosen
    bool found;
    // Whether CheckDictionaries is expected to leave ctx.voiceLibraryTried nonzero.
    bool voiceLibraryTried;
};

class CheckDictionariesTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckDictionariesTest, NeedsAChosenDictionaryThatExists) {
    TestDevice device;
    Bytes fresh(config::kSize, 0);
    fresh[0] = config::kMarker;
    WriteHostFile(device.ConfigPath(), fresh);
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
    // The found cases rest on this file, whose ten bytes are not a built dictionary.
    WriteHostFile(device.DataFolder() / "there.qel", Bytes(10, 1));
    std::array<CourseRef, 4> refs{};
    std::array<const CourseRef*, 4> chosen{};
    // Null entries leave their slot in chosen null, so only the listed paths are recorded.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!GetParam().records[i]) continue;
        ASSERT_TRUE(MakeCourseRef(GetParam().records[i], kCourseRefRecordSlot, refs[i]));
        chosen[i] = &refs[i];
    }
    auto block = AccessDictionarySelection(ctx);
    ASSERT_TRUE(block);
    ASSERT_TRUE(AccessDictionarySelection(ctx, *block, chosen));
    EXPECT_EQ(CheckDictionaries(ctx), GetParam().found);
    EXPECT_EQ(ctx.voiceLibraryTried != 0, GetParam().voiceLibraryTried);
}

constexpr const char16_t* kThere = u"\\My Documents\\there.qel";
constexpr const char16_t* kGone = u"\\My Documents\\gone.qel";
// voiceLibraryTried is expected false only in first_exists, where slot 0 names an existing file;
// third_exists is found yet still expects it true.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckDictionariesTest,
    ::testing::Values(CheckCase{"nothing_chosen", {nullptr, nullptr, nullptr, nullptr}, false, true},
                      CheckCase{"first_exists", {kThere, nullptr, nullptr, kThere}, true, false},
                      CheckCase{"third_exists", {kGone, nullptr, kThere, nullptr}, true, true},
                      CheckCase{"all_gone", {kGone, kGone, kGone, kGone}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
