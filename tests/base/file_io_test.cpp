/*
 * Exercises FindFilesRecursive over a temporary device from CardDevice. Each test searches a
 * device path with a wildcard, gathers the device paths handed to the callback and checks the code
 * returned. The callback's nonzero return ends only the current folder. The result tells a find,
 * no find and an unreadable folder apart.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "tests/base/card_device.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using testing::CardDevice;
using testing::MakeFile;

// \My Documents holds matches at the top and in sub-folders, near misses, a
// folder named like a match, hidden entries and a link back to itself.
class FileSearchTest : public ::testing::Test {
protected:
    // Near misses: x.qel.bak, a.qelp and qel end otherwise. .d.qel and .hidden are dot-named, and
    // empty.qel is a folder. loop points back at My Documents and would never end if followed.
    void SetUp() override {
        const fs::path& docs = device.myDocuments;
        for (const char* name :
             {"a.qel", "B.QEL", "z.qel", "x.qel.bak", "a.qelp", "qel", "notes.txt", ".d.qel",
              "sub/d1.qel", "sub/d2.qel", "sub/deeper/e.Qel", ".hidden/c.qel",
              "empty.qel/inside.txt"})
            MakeFile(docs / name);
        fs::create_directory_symlink(docs, docs / "loop");
    }

    std::vector<std::u16string> Search(bool recurse, int stopAt = -1) {
        std::vector<std::u16string> found;
        result = FindFilesRecursive(device.files, u"\\My Documents", u"*.qel", recurse,
                                    [&](std::u16string_view path) {
                                        found.emplace_back(path);
                                        // Returns 1 on the stopAt-th file and 0 otherwise; the
                                        // default -1 never matches, so the whole tree is searched.
                                        return static_cast<int>(found.size()) == stopAt ? 1 : 0;
                                    });
        return found;
    }

    CardDevice device;
    int result = -99;
};

TEST_F(FileSearchTest, RecursiveSearchMatchesEndingsOnlyAndSkipsHiddenAndLinks) {
    const std::vector<std::u16string> found = Search(true);
    EXPECT_EQ(result, kSearchFound);
    const std::vector<std::u16string> expected = {
        u"\\My Documents\\B.QEL",         u"\\My Documents\\a.qel",
        u"\\My Documents\\sub\\d1.qel",   u"\\My Documents\\sub\\d2.qel",
        u"\\My Documents\\sub\\deeper\\e.Qel", u"\\My Documents\\z.qel"};
    // Matches come in name order with upper case before lower, and a sub-folder's matches appear
    // where its name falls, between a.qel and z.qel.
    EXPECT_EQ(found, expected);
}

TEST_F(FileSearchTest, FlatSearchStaysInTheFolder) {
    const std::vector<std::u16string> found = Search(false);
    EXPECT_EQ(result, kSearchFound);
    const std::vector<std::u16string> expected = {
        u"\\My Documents\\B.QEL", u"\\My Documents\\a.qel", u"\\My Documents\\z.qel"};
    EXPECT_EQ(found, expected);
}

TEST_F(FileSearchTest, StopEndsOnlyTheCurrentFolder) {
    // The third file is sub\d1.qel: sub\d2.qel and sub\deeper are left, the
    // top folder goes on with z.qel.
    const std::vector<std::u16string> found = Search(true, 3);
    EXPECT_EQ(result, kSearchFound);
    const std::vector<std::u16string> expected = {
        u"\\My Documents\\B.QEL", u"\\My Documents\\a.qel", u"\\My Documents\\sub\\d1.qel",
        u"\\My Documents\\z.qel"};
    EXPECT_EQ(found, expected);
}

TEST_F(FileSearchTest, NothingFoundWhenEveryCallbackStops) {
    int calls = 0;
    // A trailing backslash and an upper-case pattern are accepted. The one match the callback
    // stopped on does not count as found.
    const int outcome = FindFilesRecursive(device.files, u"\\My Documents\\sub\\", u"*.QEL", true,
                                           [&](std::u16string_view) { return ++calls, 1; });
    EXPECT_EQ(outcome, kSearchNothingFound);
    EXPECT_EQ(calls, 1);  // d1.qel ends the folder before d2.qel and deeper
}

TEST_F(FileSearchTest, UnreadableFolderIsAnErrorNotAFind) {
    for (const std::u16string_view folder :
         {u"\\My Documents\\missing", u"\\My Documents\\a.qel", u"relative"}) {
        EXPECT_EQ(FindFilesRecursive(device.files, folder, u"*.qel", true,
                                     [](std::u16string_view) { return 0; }),
                  kSearchFolderUnreadable)
            << std::string(folder.begin(), folder.end());
    }
}

TEST(FileSearchPathLength, PathsThatADeviceSlotCannotHoldAreSkipped) {
    CardDevice device;
    // "\My Documents\" is 14 units: with a 245-unit name the path has 259
    // units and fits with its terminator, with 246 it does not.
    const std::string fits = std::string(241, 'f') + ".qel";
    const std::string tooLong = std::string(242, 'g') + ".qel";
    MakeFile(device.myDocuments / fits);
    MakeFile(device.myDocuments / tooLong);
    std::vector<std::size_t> lengths;
    FindFilesRecursive(device.files, u"\\My Documents", u"*.qel", true,
                       [&](std::u16string_view path) { return lengths.push_back(path.size()), 0; });
    // Only the 245-unit name is reported; the longer one is skipped without an error.
    EXPECT_EQ(lengths, std::vector<std::size_t>{259});
}

}  // namespace
}  // namespace vane
