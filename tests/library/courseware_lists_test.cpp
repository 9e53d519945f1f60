/*
 * Tests the selection lists that the courseware folder feeds: which courseware each list kind
 * shows, how a series folds into one row and opens, and what selecting, refreshing, deleting and
 * reordering do to the screen, the files, the index and the stored choices. Each test starts from
 * one shelved folder, opens a list through OpenSelectionPopup, moves the cursor and sends commands
 * after a full paint. It then checks the rows, the message boxes, the host files and the index
 * file's bytes. Many tests open and close a list once first, because closing saves the index and
 * only a library read back from it has record offsets.
 */
#include "library/courseware_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "library/course_index.h"
#include "library/open_courseware.h"
#include "tests/library/library_device.h"
#include "tools/qelgen/course_index.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using testing::CourseFilePlan;
using testing::LibraryDevice;
using testing::ReadHostFile;

// Each UTF-16 code unit gives one char, so a title outside ASCII still compares as a std::string;
// a surrogate pair gives two '?'.
std::string AsciiOrQuestionMark(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// One courseware folder for every list: a listening series of three, a
// listening and a reading courseware with companions, a drill, three
// dictionaries and two voice libraries. Every title begins with its own
// letter but the series, listed Talk-1, Talk-2, Talk-3.
const std::vector<CourseFilePlan> kShelf = {
    {"alone.qel", 1, u"Alone", 1},   {"t1.qel", 1, u"Talk-1", 2},  {"t2.qel", 1, u"Talk-2", 3},
    {"t3.qel", 1, u"Talk-3", 4},     {"read.qel", 2, u"Read", 5},  {"drill.qel", 4, u"Drill", 6},
    {"da.qel", 3, u"A dict", 7},     {"db.qel", 3, u"B dict", 8},  {"dc.qel", 3, u"C dict", 9},
    {"v1.qel", 7, u"Voice", 10},     {"v2.qel", 7, u"Wave", 11},
};

class ListTest : public ::testing::Test {
protected:
    // Every test gets kShelf and its audio companions unless a fixture overrides SetUp.
    void SetUp() override { Shelve(kShelf); }

    void Shelve(const std::vector<CourseFilePlan>& files) {
        device.PutAll(files);
        // Only alone, read, v1 and t1 get an audio file. The delete tests check which of these go
        // with their courseware and which stay.
        for (const char* audio : {"alone.mp3", "read.mp3", "v1.mp3", "t1.mp3"})
            device.PutBytes(audio, {0xFF, 0xFB, 0x90, 0x00});
    }

    AppContext& ctx() { return device.ctx(); }
    SelectionPopup* Popup() { return ctx().selectionPopup.get(); }
    fs::path Host(const char* name) const { return device.Folder() / name; }
    // The prefix "\My Documents\Verbanta\" is 23 characters, which is why StoredChoice cuts paths
    // at 23.
    std::u16string Device(const char* name) const {
        return u"\\My Documents\\Verbanta\\" + std::u16string(name, name + std::strlen(name));
    }

    // Gives kRepaint when the list opened and kNotHandled when the kind has nothing to list.
    int Open(PopupKind kind) { return OpenSelectionPopup(ctx(), kind); }
    // The rows as "text:icon".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // With no list open the rows are empty, so a closed list compares equal to {}.
        if (!Popup()) return rows;
        for (int i = 0; i < Popup()->rowCount; ++i) {
            const PopupRow& row = Popup()->rows[i];
            rows.push_back(AsciiOrQuestionMark({row.text, row.length}) + ":" + std::to_string(row.icon));
        }
        return rows;
    }
    // The absolute row is the first visible line plus the cursor's row inside the view.
    int Cursor() { return static_cast<int>(Popup()->rowList.firstVisibleLine + Popup()->rowList.cursorRow); }
    void CursorTo(std::uint32_t row) { PlacePopupCursor(*Popup(), 0, row); }
    // The command on the cursor row, as the soft key gives it after a paint.
    int Command(CommandId command) {
        // The whole screen is repainted before the handler runs, so the soft key has been drawn
        // for the row the cursor is now on.
        ctx().repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx());
        return ctx().handlers.command(ctx(), command);
    }
    int CommandOn(std::uint32_t row, CommandId command) {
        CursorTo(row);
        return Command(command);
    }
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device.device.host.boxes) texts.push_back(box.request.text);
        return texts;
    }
    // The index's first two bytes, little-endian, hold its record count; the tests read zero as a
    // stale index.
    std::uint16_t IndexCount() { return ReadLe16(ReadHostFile(device.IndexPath()).data()); }

    LibraryDevice device;
};

struct KindCase {
    const char* name;
    PopupKind kind;
    // Icons in the expected rows differ by type: 2 for listening, 3 for reading, 4 for
    // dictionaries, 5 for drills and 8 for voice libraries.
    std::vector<std::string> rows;  // empty: the list does not open
};

class ListKindTest : public ListTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ListKindTest, ShowsTheKindsCoursewareWithEachSeriesFolded) {
    EXPECT_EQ(Open(GetParam().kind), GetParam().rows.empty() ? kNotHandled : kRepaint);
    EXPECT_EQ(Rows(), GetParam().rows);
    // An empty list gives exactly one box, the same text as the nothing-found warning in the
    // library tests.
    EXPECT_EQ(BoxTexts(), GetParam().rows.empty() ? std::vector<std::u16string>{u"没有可用课件！"}
                                                   : std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ListKindTest,
    ::testing::Values(KindCase{"home", 0, {"Alone:2", "Talk:2", "Read:3", "Drill:5"}},
                      KindCase{"listening", 1, {"Alone:2", "Talk:2"}},
                      KindCase{"reading", 2, {"Read:3"}},
                      KindCase{"voice_libraries", 7, {"Voice:8", "Wave:8"}},
                      KindCase{"dictionary_setting", 3,
                               {"A dict:4", "B dict:4", "C dict:4", "Voice:8", "Wave:8"}},
                      KindCase{"nothing_of_the_type", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, ASeriesOpensOnAnyCommandAndTheBackRowRestoresThePlace) {
    ASSERT_EQ(Open(1), kRepaint);
    // Delete on a series row opens the series instead of deleting: no question is asked and t1.qel
    // stays. The rows become a head row with icon 1 and one row per member, showing what follows
    // the prefix. The cursor lands on the first member, row 1.
    EXPECT_EQ(CommandOn(1, cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Talk:1", "1:2", "2:2", "3:2"}));
    EXPECT_EQ(Cursor(), 1);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(fs::exists(Host("t1.qel")));

    // Row 0 of an open series is the way back; the top level returns with the cursor on the series
    // row.
    EXPECT_EQ(CommandOn(0, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alone:2", "Talk:2"}));
    EXPECT_EQ(Cursor(), 1);
}

TEST_F(ListTest, RefreshSearchesAgainAndKeepsTheNewerLibrary) {
    ASSERT_EQ(Open(2), kRepaint);
    device.Put({"more.qel", 2, u"More", 20});
    // more.qel was added after the list opened, so only a new scan can show it.
    EXPECT_EQ(Command(cmd::kPopupRefresh), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"More:3", "Read:3"}));
    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(2), kRepaint);
    // changed is false on the reopen, so the library came from the index the refreshed scan wrote
    // and not from the older library.
    EXPECT_FALSE(Popup()->library->changed);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"More:3", "Read:3"}));
}

TEST_F(ListTest, SelectingOpensTheCoursewareAndClosesTheList) {
    ASSERT_EQ(Open(0), kRepaint);
    // Row 2 of the home list is Read, so the reading screen opens on read.qel.
    EXPECT_EQ(CommandOn(2, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(ctx().screenMode, kReadingScreen);
    EXPECT_EQ(ctx().currentCourse.Path(), Device("read.qel"));

    // The courseware open already: the list closes, the file stays as opened.
    const auto* opened = ctx().courseFile.get();
    ASSERT_EQ(Open(2), kRepaint);
    EXPECT_EQ(CommandOn(0, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    // Selecting the courseware already open keeps the same file object.
    EXPECT_EQ(ctx().courseFile.get(), opened);
}

TEST_F(ListTest, AFileThatHasGoneMakesTheIndexStaleAndClosesTheList) {
    ASSERT_EQ(Open(2), kRepaint);
    CloseSelectionPopup(ctx());
    // The first open and close saves a non-empty index, so the zero count later can only come from
    // the missing file.
    ASSERT_NE(IndexCount(), 0);
    ASSERT_EQ(Open(2), kRepaint);
    fs::remove(Host("read.qel"));
    EXPECT_EQ(CommandOn(0, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(IndexCount(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ListTest, ACoursewareThatFailsToOpenIsReportedAndStaysListed) {
    ASSERT_EQ(Open(2), kRepaint);
    // 300 bytes of 0xEE are not courseware, so opening read.qel fails and one box naming the file
    // appears.
    testing::WriteHostFile(Host("read.qel"), std::vector<std::uint8_t>(300, 0xEE));
    EXPECT_EQ(CommandOn(0, cmd::kPopupSelect), kRepaint);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Read:3"});
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find(u"read.qel"), std::u16string::npos);
    // The list still answers its keys.
    EXPECT_EQ(Command(cmd::kPopupCancel), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
}

// Deleting asks first, then removes the courseware and, for the types that
// have one, its companion; the record is marked in place and the index
// stays valid.
struct DeleteCase {
    const char* name;
    PopupKind kind;
    std::uint32_t row;
    const char* file;
    const char* companion;
    bool companionGoes;
    // Rows expected after the delete; the deleted row is gone from them.
    std::vector<std::string> rowsAfter;
};

class DeleteTest : public ListTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, RemovesTheFileItsCompanionForAudioTypesAndMarksItsRecord) {
    const DeleteCase& c = GetParam();
    ASSERT_EQ(Open(c.kind), kRepaint);
    CloseSelectionPopup(ctx());  // the index is saved
    // The saved record count, which a delete must leave as it is.
    const std::uint16_t records = IndexCount();
    ASSERT_EQ(Open(c.kind), kRepaint);
    // A row's value is an index into the library's entries.
    const CourseEntry& entry =
        Popup()->library->entries[static_cast<std::size_t>(Popup()->rows[c.row].value)];
    const std::uint32_t offset = entry.indexOffset;
    // A zero offset would mean the entry has no record in the index, so the deleted mark could not
    // be checked.
    ASSERT_NE(offset, 0u);

    EXPECT_EQ(CommandOn(c.row, cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"删除此课件？"});
    EXPECT_FALSE(fs::exists(Host(c.file)));
    EXPECT_EQ(fs::exists(Host(c.companion)), !c.companionGoes);
    EXPECT_EQ(Rows(), c.rowsAfter);
    // After a delete the cursor moves up one row, except that it stays on row 0.
    EXPECT_EQ(Cursor(), c.row == 0 ? 0 : static_cast<int>(c.row) - 1);
    const std::vector<std::uint8_t> index = ReadHostFile(device.IndexPath());
    // The record's first byte becomes zero to mark it deleted, without rewriting the index.
    EXPECT_EQ(index[offset], 0);
    EXPECT_EQ(ReadLe16(index.data()), records);

    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(0), kRepaint);
    // Reopening reads the index again (changed is false), so marking in place kept it valid.
    EXPECT_FALSE(Popup()->library->changed);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DeleteTest,
    ::testing::Values(
        DeleteCase{"listening", 1, 0, "alone.qel", "alone.mp3", true, {"Talk:2"}},
        DeleteCase{"reading_keeps_its_mp3", 0, 2, "read.qel", "read.mp3", false,
                   {"Alone:2", "Talk:2", "Drill:5"}},
        DeleteCase{"voice_library", 7, 0, "v1.qel", "v1.mp3", true, {"Wave:8"}},
        DeleteCase{"dictionary_from_the_setting_list", 3, 1, "db.qel", "read.mp3", false,
                   {"A dict:4", "C dict:4", "Voice:8", "Wave:8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A library read before the index was last written does not know where
// the index's records now lie: deleting through it marks none of them.
TEST_F(ListTest, DeletingThroughALibraryOlderThanTheIndexWritesNoDeletedMark) {
    ASSERT_EQ(Open(1), kRepaint);
    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(1), kRepaint);
    const std::vector<std::uint8_t> before = ReadHostFile(device.IndexPath());
    // Raising the generation makes the open library older than the index, as if the index had been
    // written again since.
    ++ctx().courseIndexGeneration;  // the index was written again since
    EXPECT_EQ(CommandOn(0, cmd::kPopupDelete), kRepaint);
    EXPECT_FALSE(fs::exists(Host("alone.qel")));
    // The courseware itself is still deleted; only the index bytes stay exactly as they were.
    EXPECT_EQ(ReadHostFile(device.IndexPath()), before);
}

TEST_F(ListTest, DeletingTheHeadOfThreeLeavesASeriesOfTwoWithANewHead) {
    ASSERT_EQ(Open(1), kRepaint);
    // Opens the Talk series; its rows are back, 1, 2, 3.
    CommandOn(1, cmd::kPopupSelect);
    EXPECT_EQ(CommandOn(1, cmd::kPopupDelete), kRepaint);
    EXPECT_FALSE(fs::exists(Host("t1.qel")));
    EXPECT_FALSE(fs::exists(Host("t1.mp3")));
    // Deleting Talk-1 took its mp3 with it. The cursor moves from row 1 up to the back row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Talk:1", "2:2", "3:2"}));
    EXPECT_EQ(Cursor(), 0);

    EXPECT_EQ(Command(cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alone:2", "Talk:2"}));
    const CourseEntry& head =
        Popup()->library->entries[static_cast<std::size_t>(Popup()->rows[1].value)];
    EXPECT_EQ(head.Title(), u"Talk-2");
    // Talk-2 now leads the series, with series index 0.
    EXPECT_EQ(head.seriesIndex, 0);

    // Read back from the index, the two are still a series.
    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(1), kRepaint);
    EXPECT_FALSE(Popup()->library->changed);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alone:2", "Talk:2"}));
}

TEST_F(ListTest, ASeriesThatLosesItsLastMemberGoesBackToTheTopLevelAndTheLastRowCloses) {
    ASSERT_EQ(Open(1), kRepaint);
    CommandOn(1, cmd::kPopupSelect);
    // Rows shift up after each delete, so deleting row 1 three times removes Talk-1, Talk-2 and
    // Talk-3 in turn. The emptied series then gives way to the top level.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CommandOn(1, cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Alone:2"});
    EXPECT_EQ(Cursor(), 0);
    // Deleting the list's last row closes the list.
    EXPECT_EQ(CommandOn(0, cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    for (const char* gone : {"t1.qel", "t2.qel", "t3.qel", "alone.qel"}) EXPECT_FALSE(fs::exists(Host(gone)));
}

TEST_F(ListTest, AnsweringNoDeletesNothing) {
    // The queued answer makes the delete question come back as no.
    device.device.host.questionAnswers.push_back(false);
    ASSERT_EQ(Open(2), kRepaint);
    // A refused delete returns kNotHandled and nothing is removed.
    EXPECT_EQ(CommandOn(0, cmd::kPopupDelete), kNotHandled);
    EXPECT_TRUE(fs::exists(Host("read.qel")));
    EXPECT_EQ(Rows(), std::vector<std::string>{"Read:3"});
}

// The courseware open on the screen is in use: its delete fails, is
// reported, and nothing else changes.
TEST_F(ListTest, ACoursewareInUseIsNotDeletedAndNothingChanges) {
    ASSERT_EQ(Open(1), kRepaint);
    // Selecting row 0 opens alone.qel on the listening screen, so its file is in use.
    CommandOn(0, cmd::kPopupSelect);
    ASSERT_EQ(ctx().currentCourse.Path(), Device("alone.qel"));
    ASSERT_EQ(Open(1), kRepaint);
    const std::vector<std::uint8_t> index = ReadHostFile(device.IndexPath());
    EXPECT_EQ(CommandOn(0, cmd::kPopupDelete), kRepaint);
    EXPECT_TRUE(fs::exists(Host("alone.qel")));
    EXPECT_TRUE(fs::exists(Host("alone.mp3")));
    EXPECT_EQ(ReadHostFile(device.IndexPath()), index);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Alone:2", "Talk:2"}));
    // Two boxes: the delete question, then the failure naming alone.qel.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_NE(BoxTexts()[1].find(u"alone.qel"), std::u16string::npos);
}

// An index may name a courseware outside every storage root; the list
// shows it, but deleting it touches nothing there.
TEST_F(ListTest, ARecordNamingAPlaceOutsideTheRootsIsNotDeleted) {
    const fs::path outside = device.device.DataFolder().parent_path() / "My Documents2" / "x.qel";
    fs::create_directories(outside.parent_path());
    testing::WriteHostFile(outside, {1, 2, 3});
    qelgen::IndexRecordPlan record;
    record.courseType = 2;
    record.title = u"Elsewhere";
    record.path = u"\\My Documents2\\x.qel";
    // The index is replaced by one record whose path lies outside the storage roots, so the list
    // comes from that index alone.
    testing::WriteHostFile(device.IndexPath(), qelgen::BuildCourseIndex({{record}, std::nullopt}).bytes);

    ASSERT_EQ(Open(2), kRepaint);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Elsewhere:3"});
    EXPECT_EQ(CommandOn(0, cmd::kPopupDelete), kRepaint);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(Rows(), std::vector<std::string>{"Elsewhere:3"});
}

class StoredChoiceTest : public ListTest {
protected:
    // Builds the reference the stored-choice block holds for a courseware in the test folder.
    CourseRef Ref(const char* name) {
        CourseRef ref;
        EXPECT_TRUE(MakeCourseRef(Device(name), kCourseRefSlot, ref));
        return ref;
    }
    void StoreChoice(const std::array<const char*, 4>& names) {
        std::optional<DictionarySelection> block = AccessDictionarySelection(ctx());
        ASSERT_TRUE(block);
        std::array<CourseRef, 4> refs;
        // A null pointer leaves that slot empty. chosen points into refs, so refs must outlive the
        // write below.
        std::array<const CourseRef*, 4> chosen{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!names[i]) continue;
            refs[i] = Ref(names[i]);
            chosen[i] = &refs[i];
        }
        // The same function called with a block and the chosen references writes them back.
        ASSERT_TRUE(AccessDictionarySelection(ctx(), *block, chosen));
    }
    std::vector<std::string> StoredChoice() {
        std::vector<std::string> names;
        const std::optional<DictionarySelection> stored = AccessDictionarySelection(ctx());
        for (const CourseRef& ref : *stored)
            names.push_back(ref.IsEmpty() ? "" : AsciiOrQuestionMark(ref.Path().substr(23)));
        return names;
    }
};

TEST_F(StoredChoiceTest, DeletingEmptiesTheRecordsOfQelCfgThatNameTheFile) {
    StoreChoice({"da.qel", "db.qel", nullptr, "v1.qel"});
    for (int mode : {kListeningScreen, kReadingScreen}) {
        CourseRef ref = Ref(mode == kListeningScreen ? "alone.qel" : "read.qel");
        // The last argument 0 stores the reference; below, 1 reads one back into last.
        ReadWriteLastCourseware(ctx(), ref, mode, 0);
    }
    ASSERT_EQ(Open(1), kRepaint);
    // Row 0 of the listening list is Alone, and row 0 of the dictionary list is A dict.
    CommandOn(0, cmd::kPopupDelete);
    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(3), kRepaint);
    CommandOn(0, cmd::kPopupDelete);
    CloseSelectionPopup(ctx());

    CourseRef last;
    ReadWriteLastCourseware(ctx(), last, kListeningScreen, 1);
    EXPECT_TRUE(last.IsEmpty());
    ReadWriteLastCourseware(ctx(), last, kReadingScreen, 1);
    EXPECT_EQ(last.Path(), Device("read.qel"));
    // Only the records that named a deleted file are emptied: the listening one and slot 0. The
    // reading record, db.qel and v1.qel stay.
    EXPECT_EQ(StoredChoice(), (std::vector<std::string>{"", "db.qel", "", "v1.qel"}));
}

TEST_F(StoredChoiceTest, TheStoredChoiceComesFirstInItsOrder) {
    StoreChoice({"dc.qel", "da.qel", nullptr, "v2.qel"});
    ASSERT_EQ(Open(3), kRepaint);
    // The stored dictionaries lead in their stored order, with the unchosen B dict after them. In
    // the voice group, the stored v2 puts Wave before Voice.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C dict:4", "A dict:4", "B dict:4", "Wave:8",
                                                "Voice:8"}));
}

TEST_F(StoredChoiceTest, EnterMovesARowToTheTopOfItsGroupAndOnTheFirstRowSaves) {
    ASSERT_EQ(Open(3), kRepaint);
    // Enter on C dict moves it to the top of the dictionary group, and the cursor stays on row 2.
    EXPECT_EQ(CommandOn(2, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C dict:4", "A dict:4", "B dict:4", "Voice:8",
                                                "Wave:8"}));
    EXPECT_EQ(Cursor(), 2);
    // Wave moves to the top of the voice group.
    EXPECT_EQ(CommandOn(4, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C dict:4", "A dict:4", "B dict:4", "Wave:8",
                                                "Voice:8"}));
    // Row 3 is already the top of its group, so Enter changes nothing and gives kHandled.
    EXPECT_EQ(CommandOn(3, cmd::kPopupSelect), kHandled);

    EXPECT_EQ(CommandOn(0, cmd::kPopupSelect), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    // Saving writes the three dictionaries in row order and the first voice row in slot 3.
    EXPECT_EQ(StoredChoice(), (std::vector<std::string>{"dc.qel", "da.qel", "db.qel", "v2.qel"}));
}

TEST_F(StoredChoiceTest, AChosenFileThatHasGoneSavesNothingAndMakesTheIndexStale) {
    StoreChoice({"db.qel", nullptr, nullptr, nullptr});
    ASSERT_EQ(Open(3), kRepaint);
    CloseSelectionPopup(ctx());
    ASSERT_EQ(Open(3), kRepaint);
    fs::remove(Host("dc.qel"));
    // dc.qel is gone, so saving fails. The list closes, the index is made stale and the stored
    // choice keeps only db.qel.
    EXPECT_EQ(Command(cmd::kPopupSave), kRepaint);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(IndexCount(), 0);
    EXPECT_EQ(StoredChoice(), (std::vector<std::string>{"db.qel", "", "", ""}));
}

// Only one dictionary; the stored choice names a file on a removed card
// first. The dictionary takes the first place and nothing from after its
// group is drawn in.
class LoneDictionaryTest : public StoredChoiceTest {
protected:
    // Overriding SetUp replaces kShelf, so this folder holds only these four courseware.
    void SetUp() override {
        Shelve({{"db.qel", 3, u"B dict", 8}, {"drill.qel", 4, u"Drill", 6},
                {"v1.qel", 7, u"Voice", 10}, {"v2.qel", 7, u"Wave", 11}});
    }
};

TEST_F(LoneDictionaryTest, AStaleRecordLeavesTheGroupsAloneAndSavesOneDictionaryAndTheFirstVoice) {
    StoreChoice({"gone.qel", "db.qel", nullptr, nullptr});
    ASSERT_EQ(Open(3), kRepaint);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B dict:4", "Voice:8", "Wave:8"}));
    EXPECT_EQ(Command(cmd::kPopupSave), kRepaint);
    // The record for gone.qel is dropped. db.qel takes slot 0, the first voice row takes slot 3,
    // and slots 1 and 2 stay empty.
    EXPECT_EQ(StoredChoice(), (std::vector<std::string>{"db.qel", "", "", "v1.qel"}));
}

}  // namespace
}  // namespace vane
