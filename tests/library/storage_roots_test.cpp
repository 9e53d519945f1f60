/*
 * Tests storage-root discovery against real host folders that posix::DevicePathMap shows as device
 * paths. Each tree case builds a device root and numbered card folders, lists every root that
 * EnumerateStorageRoots reports with its level, and asks GetFirstStorageRoot for the courseware
 * folder. The cases expect cards first, in number order, then main memory, with at most one root
 * per storage. The prefix test then checks IsOutsideStorageRoots on a fixed tree of one bare card
 * and main memory's courseware folder.
 */
#include "library/storage_roots.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/posix/posix_files.h"
#include "tests/temp_folder.h"

namespace vane {
namespace {

namespace fs = std::filesystem;

// One report from the enumeration callback; the defaulted == lets whole lists be compared with
// EXPECT_EQ.
struct Root {
    std::u16string path;
    int level;
    bool operator==(const Root&) const = default;
};

// gtest calls this to print a Root in a failure message; each char16_t is narrowed to char, so
// only ASCII paths print readably.
void PrintTo(const Root& root, std::ostream* os) {
    *os << "(" << std::string(root.path.begin(), root.path.end()) << ", " << root.level << ")";
}

// A device tree: host folders created under the device root ("device/...")
// and under the cards ("card1/...", "card2/...").
struct TreeCase {
    const char* name;
    std::vector<const char*> folders;
    // Number of card folders, made on the host as card1 to cardN.
    int cards;
    // Expected reports in callback order.
    std::vector<Root> roots;
    // Expected GetFirstStorageRoot result: the best root with a trailing backslash, or nullopt
    // when no root qualifies.
    std::optional<std::u16string> coursewareFolder;
};

class StorageRootsTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(StorageRootsTest, EnumeratesCardsThenMainMemoryAndFindsTheCoursewareFolder) {
    const TreeCase& c = GetParam();
    testing::TempFolder temp;
    posix::DeviceRoots roots{temp.Path() / "device", {}};
    for (int i = 1; i <= c.cards; ++i) roots.cards.push_back(temp.Path() / ("card" + std::to_string(i)));
    // The device root and every card exist even when no folder is listed, so a card with nothing
    // on it still counts as a bare card.
    fs::create_directories(roots.deviceRoot);
    for (const fs::path& card : roots.cards) fs::create_directories(card);
    for (const char* folder : c.folders) fs::create_directories(temp.Path() / folder);
    posix::PosixFileSystem files{posix::DevicePathMap(roots)};

    std::vector<Root> seen;
    EnumerateStorageRoots(files, [&](std::u16string_view path, int level) {
        seen.push_back({std::u16string(path), level});
        return 0;
    });
    EXPECT_EQ(seen, c.roots);
    EXPECT_EQ(GetFirstStorageRoot(files), c.coursewareFolder);
}

// From these cases: a bare card reports level 0, "My Documents" reports 1, "Verbanta" directly on
// a card reports 2, and "My Documents\Verbanta" reports 3. The highest level wins within one
// storage, and host folder case is ignored. The reported name is always spelled "Verbanta", even
// for a host "verbanta". With no "My Documents", main memory reports nothing. A level 0 card is
// never the courseware folder, so the next root is used.
INSTANTIATE_TEST_SUITE_P(
    Trees, StorageRootsTest,
    ::testing::Values(
        TreeCase{"main_memory_only", {"device/My Documents"}, 0,
                 {{u"\\My Documents", 1}}, u"\\My Documents\\"},
        TreeCase{"main_memory_courseware_folder", {"device/My Documents/verbanta"}, 0,
                 {{u"\\My Documents\\Verbanta", 3}}, u"\\My Documents\\Verbanta\\"},
        TreeCase{"storage_my_documents", {"device/Storage/My Documents"}, 0,
                 {{u"\\Storage\\My Documents", 1}}, u"\\Storage\\My Documents\\"},
        TreeCase{"nothing", {}, 0, {}, std::nullopt},
        TreeCase{"card_my_documents_verbanta_first",
                 {"card1/My Documents/Verbanta", "card1/Verbanta", "device/My Documents"}, 1,
                 {{u"\\Storage Card\\My Documents\\Verbanta", 3}, {u"\\My Documents", 1}},
                 u"\\Storage Card\\My Documents\\Verbanta\\"},
        TreeCase{"card_verbanta_before_my_documents",
                 {"card1/VERBANTA", "card1/My Documents", "device/My Documents"}, 1,
                 {{u"\\Storage Card\\Verbanta", 2}, {u"\\My Documents", 1}},
                 u"\\Storage Card\\Verbanta\\"},
        TreeCase{"card_my_documents", {"card1/My Documents", "device/My Documents"}, 1,
                 {{u"\\Storage Card\\My Documents", 1}, {u"\\My Documents", 1}},
                 u"\\Storage Card\\My Documents\\"},
        TreeCase{"bare_card_is_no_courseware_folder", {"device/My Documents/Verbanta"}, 1,
                 {{u"\\Storage Card", 0}, {u"\\My Documents\\Verbanta", 3}},
                 u"\\My Documents\\Verbanta\\"},
        TreeCase{"second_card", {"card2/Verbanta", "device/My Documents"}, 2,
                 {{u"\\Storage Card", 0}, {u"\\Storage Card2\\Verbanta", 2}, {u"\\My Documents", 1}},
                 u"\\Storage Card2\\Verbanta\\"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrefixCase {
    const char* name;
    std::u16string path;
    bool outside;
};

class OutsideStorageRootsTest : public ::testing::TestWithParam<PrefixCase> {};

// One bare card and main memory's courseware folder.
TEST_P(OutsideStorageRootsTest, ARootCountsOnlyWhenABackslashFollowsIt) {
    // Main memory's root here is "\My Documents\Verbanta" (level 3), and the card maps to
    // "\Storage Card" (level 0).
    testing::TempFolder temp;
    fs::create_directories(temp.Path() / "device" / "My Documents" / "Verbanta");
    fs::create_directories(temp.Path() / "card");
    posix::PosixFileSystem files{
        posix::DevicePathMap({temp.Path() / "device", {temp.Path() / "card"}})};
    EXPECT_EQ(IsOutsideStorageRoots(files, GetParam().path), GetParam().outside);
}

// A path is inside only when a root, matched without regard to case, is followed by a backslash.
// The root itself and "Verbanta2" are outside, and so is "\Storage Card2", because only one card
// exists and "Storage Card" is not followed by a backslash there.
INSTANTIATE_TEST_SUITE_P(
    Paths, OutsideStorageRootsTest,
    ::testing::Values(
        PrefixCase{"in_courseware_folder", u"\\My Documents\\Verbanta\\a.qel", false},
        PrefixCase{"in_a_sub_folder_other_case", u"\\my documents\\VERBANTA\\x\\a.qel", false},
        PrefixCase{"beside_the_courseware_folder", u"\\My Documents\\a.qel", true},
        PrefixCase{"longer_folder_name", u"\\My Documents\\Verbanta2\\a.qel", true},
        PrefixCase{"the_root_itself", u"\\My Documents\\Verbanta", true},
        PrefixCase{"on_the_bare_card", u"\\Storage Card\\a.qel", false},
        PrefixCase{"on_another_card_name", u"\\Storage Card2\\a.qel", true},
        PrefixCase{"host_file", u"\\Host\\tmp\\a.qel", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
