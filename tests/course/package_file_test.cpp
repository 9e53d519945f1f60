/*
 * Tests reading a courseware package: the per-entry checks on names and data ranges, the
 * package-wide verdict drawn from them, and the choice of the main courseware among the entries.
 * Packages are built by qelgen from a PackagePlan, mostly via Named, and read back from memory
 * through the Read helper. IsSafePackageName is tested on its own over a table of names. The last
 * test reads the demo package written to a temporary folder on the host.
 */
#include "course/package_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/core/test_device.h"
#include "tests/memory_file.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/package.h"

namespace vane {
namespace {

using qelgen::PackagePlan;

Package Read(const qelgen::Image& image, bool shortReads = false) {
    testing::MemoryFile file(image.bytes, [](std::uint64_t, std::size_t) {});
    // Only the first read test turns this on, and the package must still read correctly in that
    // mode.
    file.shortReads = shortReads;
    return ReadPackage(file);
}

PackagePlan Named(std::vector<std::string> names) {
    PackagePlan plan;
    // Every entry carries the four bytes "data" and nothing else is set.
    for (std::string& name : names) plan.entries.push_back({std::move(name), {'d', 'a', 't', 'a'}, {}, {}});
    return plan;
}

struct NameCase {
    const char* label;
    std::string name;
    // Whether IsSafePackageName must accept the name.
    bool safe;
};

class PackageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PackageNameTest, OnlyPlainNamesForTheCoursewareFolderPass) {
    EXPECT_EQ(IsSafePackageName(GetParam().name), GetParam().safe);
}

// The limits are shown case by case. 20 bytes pass and 21 fail. CON, PRN, NUL, COM1, LPT9 and Aux
// fail as the base before the first dot whatever their case, while CONSOLE, COM0 and COM10 pass.
// Tab, newline, 0x7F and a byte above 0x7F fail. The settings, index, skin and recording file
// names fail in any case, but pass with more after them or with another extension.
INSTANTIATE_TEST_SUITE_P(
    Names, PackageNameTest,
    ::testing::Values(NameCase{"plain", "lesson1.qel", true},
                      NameCase{"one_character", "x", true},
                      NameCase{"twenty_bytes", "abcdefghijklmnop.qel", true},
                      NameCase{"inner_space_and_punctuation", "a b-c_(2)+~.mp3", true},
                      NameCase{"device_name_inside_a_longer_base", "CONSOLE.qel", true},
                      NameCase{"com_zero", "COM0.qel", true},
                      NameCase{"com_ten", "com10", true},
                      NameCase{"empty", "", false},
                      NameCase{"twenty_one_bytes", "abcdefghijklmnopq.qel", false},
                      NameCase{"dot", ".", false},
                      NameCase{"dot_dot", "..", false},
                      NameCase{"backslash_traversal", "..\\x.qel", false},
                      NameCase{"slash_traversal", "../x.qel", false},
                      NameCase{"absolute", "/etc/passwd", false},
                      NameCase{"drive", "C:x.qel", false},
                      NameCase{"star", "a*.qel", false},
                      NameCase{"question_mark", "a?.qel", false},
                      NameCase{"quote", "a\".qel", false},
                      NameCase{"less_than", "a<b", false},
                      NameCase{"greater_than", "a>b", false},
                      NameCase{"pipe", "a|b", false},
                      NameCase{"trailing_dot", "lesson.", false},
                      NameCase{"trailing_space", "lesson.qel ", false},
                      NameCase{"tab", "a\tb.qel", false},
                      NameCase{"newline", "a\nb.qel", false},
                      NameCase{"delete_byte", "a\x7f.qel", false},
                      NameCase{"high_byte", "caf\xe9.qel", false},
                      NameCase{"con", "CON", false},
                      NameCase{"con_lower_with_extension", "con.qel", false},
                      NameCase{"aux_before_two_dots", "Aux.tar.gz", false},
                      NameCase{"prn", "prn", false},
                      NameCase{"nul_with_extension", "NUL.mp3", false},
                      NameCase{"com1", "com1.qel", false},
                      NameCase{"lpt9", "LPT9", false},
                      NameCase{"settings_file", "qel.cfg", false},
                      NameCase{"index_file_upper_case", "QELKJ.DAT", false},
                      NameCase{"skin_file_mixed_case", "Qel_Res.dat", false},
                      NameCase{"recording_file", "qel_rec.WAV", false},
                      NameCase{"settings_name_inside_a_longer_one", "qel.cfg.txt", true},
                      NameCase{"index_base_with_another_extension", "qelkj.qel", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadPackageTest, ReadsEveryEntryAndItsVerdict) {
    PackagePlan plan = Named({"a.mp3", "b.qel", "bad/name", "c.txt"});
    plan.entries[3].size = 5;  // one byte past the end of the file
    const qelgen::Image image = qelgen::BuildPackage(plan);

    // Read with short reads on.
    const Package package = Read(image, true);

    // One bad entry marks the package BadEntry, yet every entry is still read and keeps its own
    // verdict.
    EXPECT_EQ(package.verdict, PackageVerdict::BadEntry);
    EXPECT_EQ(package.entryCount, 4);
    // totalSize is the whole file's size.
    EXPECT_EQ(package.totalSize, image.bytes.size());
    ASSERT_EQ(package.entries.size(), 4u);
    EXPECT_EQ(package.entries[0].name, "a.mp3");
    EXPECT_EQ(package.entries[0].offset, image.At("data0"));
    EXPECT_EQ(package.entries[0].size, 4u);
    EXPECT_EQ(package.entries[0].verdict, EntryVerdict::Ok);
    EXPECT_EQ(package.entries[1].verdict, EntryVerdict::Ok);
    // The slash makes bad/name fail the name check.
    EXPECT_EQ(package.entries[2].verdict, EntryVerdict::BadName);
    EXPECT_EQ(package.entries[3].verdict, EntryVerdict::DataOutsideFile);
}

TEST(ReadPackageTest, ANameOfTwentyBytesWithoutTerminatorIsWhole) {
    // The name fills all 20 bytes with nothing after it, and must still come back whole.
    const Package package = Read(qelgen::BuildPackage(Named({"abcdefghijklmnop.qel"})));
    EXPECT_EQ(package.verdict, PackageVerdict::Accepted);
    ASSERT_EQ(package.entries.size(), 1u);
    EXPECT_EQ(package.entries[0].name, "abcdefghijklmnop.qel");
}

TEST(ReadPackageTest, OffsetPlusSizeIsSummedWithoutWrapping) {
    PackagePlan plan = Named({"a.qel"});
    plan.entries[0].offset = 0xFFFFFFF0u;
    plan.entries[0].size = 0x20u;  // the 32-bit sum would be 0x10, inside the file
    // Taken wider than 32 bits, the sum 0x100000010 lies past the file's end.
    const Package package = Read(qelgen::BuildPackage(plan));
    EXPECT_EQ(package.verdict, PackageVerdict::BadEntry);
    EXPECT_EQ(package.entries.at(0).verdict, EntryVerdict::DataOutsideFile);
}

TEST(ReadPackageTest, AnEntryOfNoBytesAtTheVeryEndIsInside) {
    PackagePlan plan = Named({"empty.qel"});
    // With no data the entry sits at the file's very end with size 0, which counts as inside.
    plan.entries[0].data.clear();
    EXPECT_EQ(Read(qelgen::BuildPackage(plan)).verdict, PackageVerdict::Accepted);
}

struct OverlapCase {
    const char* label;
    // Offset and size of the second entry, relative to the first's data of 8 bytes.
    std::uint32_t offset;
    std::uint32_t size;
    // Whether the package must be accepted with the second entry placed so.
    bool accepted;
};

class PackageOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// No byte of the file is the data of two entries: a package whose entries
// share data would write far more than its size.
TEST_P(PackageOverlapTest, EntriesSharingDataRefuseThePackage) {
    const OverlapCase& c = GetParam();
    PackagePlan plan = Named({"a.qel", "b.mp3"});
    plan.entries[0].data = {1, 2, 3, 4, 5, 6, 7, 8};
    plan.entries[1].data = {9, 9, 9, 9, 9, 9, 9, 9};
    const qelgen::Image plain = qelgen::BuildPackage(plan);
    // Where the first entry's data lies in the unmoved build, used as the origin for the second
    // entry.
    const std::uint32_t first = static_cast<std::uint32_t>(plain.At("data0"));
    plan.entries[1].offset = first + c.offset;
    plan.entries[1].size = c.size;
    // Rebuilt with the second entry moved; the first keeps its place and its eight bytes.
    const Package package = Read(qelgen::BuildPackage(plan));
    EXPECT_EQ(package.Accepted(), c.accepted);
    ASSERT_EQ(package.entries.size(), 2u);
    EXPECT_EQ(package.entries[0].verdict, EntryVerdict::Ok);
    // Only the second entry is ever marked.
    EXPECT_EQ(package.entries[1].verdict, c.accepted ? EntryVerdict::Ok : EntryVerdict::DataOverlaps);
}

// Taking the first entry's bytes as 0 to 7: same_data covers 0 to 7 again, inside covers 2 to 4,
// and last_byte_shared covers 7 to 15, so each shares a byte. right_behind covers 8 to 15, its own
// data, and the empty entry at 3 claims no byte.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PackageOverlapTest,
    ::testing::Values(OverlapCase{"same_data", 0, 8, false},
                      OverlapCase{"inside", 2, 3, false},
                      OverlapCase{"last_byte_shared", 7, 9, false},
                      OverlapCase{"right_behind", 8, 8, true},
                      OverlapCase{"empty_inside", 3, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The table names the later entry first: order in the file decides, not in
// the table.
TEST(ReadPackageTest, AnOverlapIsFoundWhateverTheTableOrder) {
    PackagePlan plan = Named({"a.qel", "b.mp3"});
    const qelgen::Image plain = qelgen::BuildPackage(plan);
    // Entry 0 now takes 2 bytes starting 2 bytes into entry 1's data, so it lies later in the file
    // although it comes first in the table.
    plan.entries[0].offset = static_cast<std::uint32_t>(plain.At("data1")) + 2;
    plan.entries[0].size = 2;
    const Package package = Read(qelgen::BuildPackage(plan));
    EXPECT_EQ(package.verdict, PackageVerdict::BadEntry);
    // The entry lying later in the file is the one marked.
    EXPECT_EQ(package.entries[0].verdict, EntryVerdict::DataOverlaps);
    EXPECT_EQ(package.entries[1].verdict, EntryVerdict::Ok);
}

struct MainCase {
    const char* label;
    std::vector<std::string> names;
    // Index of the expected main entry, or none.
    std::optional<std::size_t> main;
};

class MainCoursewareTest : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainCoursewareTest, IsTheFirstNameEndingInQel) {
    const Package package = Read(qelgen::BuildPackage(Named(GetParam().names)));
    ASSERT_TRUE(package.Accepted());
    EXPECT_EQ(MainCoursewareEntry(package), GetParam().main);
}

// The main entry is the first name ending in .qel in any case with at least one character before
// the dot. So B.QEL wins at 1, y.QeL at 2 after a.qel.bak and x.qelx, and z.qel at 1 after a bare
// .qel.
INSTANTIATE_TEST_SUITE_P(
    Names, MainCoursewareTest,
    ::testing::Values(MainCase{"first_match_in_any_case", {"a.mp3", "B.QEL", "c.qel"}, 1},
                      MainCase{"qel_must_end_the_name", {"a.qel.bak", "x.qelx", "y.QeL"}, 2},
                      MainCase{"a_character_before_the_dot", {".qel", "z.qel"}, 1},
                      MainCase{"none", {"notes.txt", "a.mp3"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadPackageTest, TheDemoPackageIsAcceptedWithItsCoursewareAsMain) {
    testing::TempFolder temp;
    // Writes the demo package to a temporary folder, then reads the host file back into memory.
    ASSERT_TRUE(qelgen::WriteDemoPackage(temp.Path() / "lessons.qep"));
    testing::MemoryFile file(testing::ReadHostFile(temp.Path() / "lessons.qep"), [](std::uint64_t, std::size_t) {});
    const Package package = ReadPackage(file);
    ASSERT_TRUE(package.Accepted());
    // Its courseware, dialogue.qel, is the first entry.
    ASSERT_EQ(MainCoursewareEntry(package), 0u);
    EXPECT_EQ(package.entries[0].name, "dialogue.qel");
}

}  // namespace
}  // namespace vane
