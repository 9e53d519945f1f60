#include "library/course_library.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "library/course_index.h"
#include "tests/library/library_device.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/container.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using testing::CourseFilePlan;
using testing::LibraryDevice;
using testing::TitlesOf;

std::string Narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

// An entry as "title id.index/prefix": where it stands in its series.
std::vector<std::string> SeriesView(const CourseLibrary& library) {
    std::vector<std::string> view;
    for (const CourseEntry& entry : library.Entries())
        view.push_back(Narrow(entry.Title()) + " " + std::to_string(entry.seriesId) + "." +
                       std::to_string(entry.seriesIndex) + "/" +
                       std::to_string(entry.seriesPrefixLength));
    return view;
}

class LibraryTest : public ::testing::Test {
protected:
    AppContext& ctx() { return device.ctx(); }
    CourseLibraryPtr Load() { return LoadCourseLibrary(ctx()); }
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device.device.host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    LibraryDevice device;
};

// Folders are searched in name order, so the order the files are met in is
// the order of their names.
struct OrderCase {
    const char* name;
    std::vector<CourseFilePlan> files;
    std::vector<std::string> library;  // "title id.index/prefix" in library order
};

class LibraryOrderTest : public LibraryTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LibraryOrderTest, SortsByTypeThenTitleAndGroupsSeries) {
    device.PutAll(GetParam().files);
    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(SeriesView(*library), GetParam().library);
    EXPECT_TRUE(library->changed);
    EXPECT_FALSE(library->overflow);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LibraryOrderTest,
    ::testing::Values(
        // The later unit is met first; the series still reads 1, 2.
        OrderCase{"series_met_backwards",
                  {{"a.qel", 2, u"Unit-2 Numbers", 1}, {"b.qel", 2, u"Unit-1 Greetings", 2}},
                  {"Unit-1 Greetings 1.0/4", "Unit-2 Numbers 1.1/4"}},
        // A number comes before any other character: Unit3 before Unit-1.
        OrderCase{"unit_series",
                  {{"a.qel", 2, u"Unit3", 1}, {"b.qel", 2, u"Unit-2", 2}, {"c.qel", 2, u"Unit-1", 3}},
                  {"Unit3 0.0/0", "Unit-1 1.0/4", "Unit-2 1.1/4"}},
        OrderCase{"one_prefix_in_two_types",
                  {{"a.qel", 2, u"Unit-2", 1}, {"b.qel", 1, u"Unit-1", 2}},
                  {"Unit-1 0.0/0", "Unit-2 0.0/0"}},
        OrderCase{"types_then_titles",
                  {{"a.qel", 5, u"Bravo", 1}, {"b.qel", 1, u"Zulu", 2}, {"c.qel", 1, u"Alpha", 3}},
                  {"Alpha 0.0/0", "Zulu 0.0/0", "Bravo 0.0/0"}},
        OrderCase{"titles_sharing_a_first_letter",
                  {{"a.qel", 2, u"Banana", 1}, {"b.qel", 2, u"Avocado", 2}, {"c.qel", 2, u"Apricot", 3},
                   {"d.qel", 2, u"Apple", 4}},
                  {"Apple 0.0/0", "Apricot 0.0/0", "Avocado 0.0/0", "Banana 0.0/0"}},
        OrderCase{"a_leading_dash_is_no_series",
                  {{"a.qel", 2, u"-two", 1}, {"b.qel", 2, u"-one", 2}},
                  {"-one 0.0/0", "-two 0.0/0"}},
        OrderCase{"series_across_sub_folders",
                  {{"sub1/x.qel", 4, u"NCE-3", 1}, {"sub2/y.qel", 4, u"NCE-1", 2},
                   {"z.qel", 4, u"NCE-2", 3}, {"w.QEL", 4, u"NC-9", 4}},
                  {"NC-9 0.0/0", "NCE-1 1.0/3", "NCE-2 1.1/3", "NCE-3 1.2/3"}},
        // Name order meets 1, 10, 2, ...; the series reads 1 to 10.
        OrderCase{"ten_part_series_in_number_order",
                  {{"a.qel", 2, u"Part-1", 1}, {"b.qel", 2, u"Part-10", 2}, {"c.qel", 2, u"Part-2", 3},
                   {"d.qel", 2, u"Part-3", 4}, {"e.qel", 2, u"Part-4", 5}, {"f.qel", 2, u"Part-5", 6},
                   {"g.qel", 2, u"Part-6", 7}, {"h.qel", 2, u"Part-7", 8}, {"i.qel", 2, u"Part-8", 9},
                   {"j.qel", 2, u"Part-9", 10}},
                  {"Part-1 1.0/4", "Part-2 1.1/4", "Part-3 1.2/4", "Part-4 1.3/4", "Part-5 1.4/4",
                   "Part-6 1.5/4", "Part-7 1.6/4", "Part-8 1.7/4", "Part-9 1.8/4", "Part-10 1.9/4"}},
        OrderCase{"two_series_of_one_type",
                  {{"a.qel", 6, u"B-2", 1}, {"b.qel", 6, u"A-2", 2}, {"c.qel", 6, u"B-1", 3},
                   {"d.qel", 6, u"A-1", 4}},
                  {"A-1 1.0/1", "A-2 1.1/1", "B-1 2.0/1", "B-2 2.1/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Titles compare by UTF-16 code units: case counts, and a character beyond
// U+FFFF (a surrogate pair) sorts below U+E000 to U+FFFF.
TEST_F(LibraryTest, OrdersTitlesByUtf16CodeUnits) {
    device.PutAll({{"a.qel", 2, u"\uFF01 wide", 1},
                   {"b.qel", 2, u"\U0001D400 bold", 2},
                   {"c.qel", 2, u"\u82F1\u8BED", 3},
                   {"d.qel", 2, u"apple", 4},
                   {"e.qel", 2, u"Zulu", 5}});
    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(TitlesOf(*library), (std::vector<std::u16string>{u"Zulu", u"apple", u"\u82F1\u8BED",
                                                               u"\U0001D400 bold", u"\uFF01 wide"}));
}

// Volumes numbered in Chinese numerals follow their numbers, not the code
// units of the numerals (二 U+4E8C sorts after 三 U+4E09).
TEST_F(LibraryTest, ChineseVolumesOfASeriesGoInTheirNumbersOrder) {
    device.PutAll({{"nce1.qel", 2, u"新概念英语-第一册", 1},
                   {"nce10.qel", 2, u"新概念英语-第十册", 10},
                   {"nce2.qel", 2, u"新概念英语-第二册", 2},
                   {"nce3.qel", 2, u"新概念英语-第三册", 3}});
    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(TitlesOf(*library), (std::vector<std::u16string>{u"新概念英语-第一册", u"新概念英语-第二册",
                                                               u"新概念英语-第三册", u"新概念英语-第十册"}));
    for (std::uint16_t i = 0; i < library->count; ++i) {
        EXPECT_EQ(library->entries[i].seriesId, 1);
        EXPECT_EQ(library->entries[i].seriesIndex, i);
    }
}

// Equal titles go by path, not by the order the search met them in: the
// folder "a" is searched before the file "a.qel" beside it, but "a.qel"'s
// path is the smaller.
TEST_F(LibraryTest, EqualTitlesGoInPathOrder) {
    device.PutAll({{"a/z.qel", 2, u"Same", 1}, {"a.qel", 2, u"Same", 2}});
    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->count, 2);
    EXPECT_LT(library->entries[0].ref.Path(), library->entries[1].ref.Path());
    EXPECT_EQ(library->entries[0].courseId, 2u);
}

// Device paths of the courseware folder are 23 characters before the name.
std::string NameForPathLength(std::size_t pathLength, char fill = 'a') {
    return std::string(pathLength - 23 - 4, fill) + ".qel";
}

TEST_F(LibraryTest, ListsOnlyCoursewareWhosePathACourseReferenceHolds) {
    device.Put({NameForPathLength(87, 'a'), 2, u"Longest", 1});
    device.Put({NameForPathLength(88, 'b'), 2, u"Too long", 2});
    device.Put({"UPPER.QEL", 2, u"Upper", 3});
    device.PutBytes("notes.qel", std::vector<std::uint8_t>(400, 'x'));
    device.Put({"kept.qel.bak", 2, u"Backup", 4});
    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(TitlesOf(*library), (std::vector<std::u16string>{u"Longest", u"Upper"}));
    EXPECT_FALSE(library->overflow);
}

// Every storage root is searched: a card's courseware and main memory's
// are listed together.
TEST(LibraryScan, ListsCoursewareFromEveryStorageRoot) {
    testing::TempFolder temp;
    const fs::path memory = temp.Path() / "device";
    const fs::path card = temp.Path() / "card1";
    fs::create_directories(memory / "My Documents");
    fs::create_directories(card / "My Documents");
    posix::PosixFileSystem files(posix::DevicePathMap(posix::DeviceRoots{memory, {card}}));
    headless::HeadlessHost host(files);
    AppContext ctx;
    ctx.host = &host;
    const auto put = [](const fs::path& file, const char16_t* title) {
        qelgen::CoursewarePlan plan;
        plan.courseType = 2;
        plan.title = title;
        testing::WriteHostFile(file, qelgen::BuildCourseware(plan).bytes);
    };
    put(card / "My Documents" / "on_card.qel", u"Card");
    put(memory / "My Documents" / "in_memory.qel", u"Memory");
    const CourseLibraryPtr library = MakeCourseLibrary(host);
    ASSERT_NE(library, nullptr);
    ScanCourseware(ctx, *library);
    const std::vector<std::u16string> titles = TitlesOf(*library);
    EXPECT_EQ(std::set<std::u16string>(titles.begin(), titles.end()),
              (std::set<std::u16string>{u"Card", u"Memory"}));
}

TEST_F(LibraryTest, MakesReadOnlyCoursewareWritableAndLeavesOtherFilesAlone) {
    device.Put({"course.qel", 2, u"Course", 1});
    device.PutBytes("other.qel", std::vector<std::uint8_t>(400, 'x'));
    const fs::path course = device.Folder() / "course.qel";
    const fs::path other = device.Folder() / "other.qel";
    fs::permissions(course, fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(other, fs::perms::owner_read | fs::perms::group_read);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(fs::status(course).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::status(other).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(LibraryTest, NothingFoundWarnsAndGivesNoLibrary) {
    device.PutBytes("other.qel", std::vector<std::uint8_t>(400, 'x'));
    EXPECT_EQ(Load(), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"没有可用课件！"});
}

TEST_F(LibraryTest, NoMemoryForTheBlockWarnsAndGivesNoLibrary) {
    device.Put({"course.qel", 2, u"Course", 1});
    device.device.host.failAllocationNumber = device.device.host.allocations + 1;
    EXPECT_EQ(Load(), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"内存不足！"});
}

// The block's capacity: an entry goes in only when more than 20 bytes
// remain between its end and the pointer slot it takes. "\My
// Documents\Verbanta\a.qel" (28 characters) titled "Course" takes 120 bytes;
// the first pointer slot begins at 58288.
struct CapacityCase {
    const char* name;
    std::size_t nextFree;
    bool added;
};

class LibraryCapacityTest : public LibraryTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(LibraryCapacityTest, AnEntryNeedsMoreThanTwentyBytesToSpare) {
    const std::u16string path = device.Put({"a.qel", 2, u"Course", 1});
    const CourseLibraryPtr library = MakeCourseLibrary(device.device.host);
    ASSERT_NE(library, nullptr);
    library->nextFree = GetParam().nextFree;
    EXPECT_EQ(AddCourseFile(device.device.files, *library, path), GetParam().added ? 1 : 0);
    EXPECT_EQ(library->count, GetParam().added ? 1 : 0);
    EXPECT_EQ(library->overflow, !GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(Boundary, LibraryCapacityTest,
                         ::testing::Values(CapacityCase{"twenty_four_spare", 58144, true},
                                           CapacityCase{"twenty_spare", 58148, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paths of 87 characters and titles of 40 take 304 bytes and a pointer
// slot each: behind the fixed fields and the header buffer (308 bytes), 188
// fit and the 189th does not, on every build.
TEST_F(LibraryTest, AFullBlockLeavesTheRestOutAtTheSameFileAndItsIndexLoadsWhole) {
    constexpr int kFiles = 190;
    for (int i = 0; i < kFiles; ++i) {
        std::string name = std::to_string(1000 + i);
        name += std::string(60 - name.size(), 'x') + ".qel";
        std::u16string title = u"Course " + std::u16string(name.begin(), name.begin() + 4);
        title.resize(40, u'.');
        device.Put({name, 2, title, static_cast<std::uint32_t>(i + 1)});
    }
    CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->count, 188);
    EXPECT_TRUE(library->overflow);
    std::set<std::u16string> numbers;
    for (const CourseEntry& entry : library->Entries())
        numbers.insert(std::u16string(entry.ref.Path().substr(23, 4)));
    EXPECT_EQ(*numbers.begin(), u"1000");
    EXPECT_EQ(*numbers.rbegin(), u"1187");

    FreeCourseLibrary(ctx(), std::move(library));
    library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(library->changed);
    EXPECT_EQ(library->count, 188);
    library.reset();

    // A list over a library that overflowed says so once it is open.
    InvalidateCourseIndex(ctx());
    ASSERT_EQ(OpenSelectionPopup(ctx(), 2), kRepaint);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"课件太多不能全部列出！"});
}

TEST_F(LibraryTest, AValidIndexIsReadInsteadOfScanningUntilItIsInvalidated) {
    device.Put({"one.qel", 2, u"One", 1});
    FreeCourseLibrary(ctx(), Load());
    device.Put({"two.qel", 2, u"Two", 2});

    CourseLibraryPtr fromIndex = Load();
    ASSERT_NE(fromIndex, nullptr);
    EXPECT_FALSE(fromIndex->changed);
    EXPECT_EQ(TitlesOf(*fromIndex), std::vector<std::u16string>{u"One"});
    FreeCourseLibrary(ctx(), std::move(fromIndex));

    InvalidateCourseIndex(ctx());
    const CourseLibraryPtr rescanned = Load();
    ASSERT_NE(rescanned, nullptr);
    EXPECT_TRUE(rescanned->changed);
    EXPECT_EQ(TitlesOf(*rescanned), (std::vector<std::u16string>{u"One", u"Two"}));
}

// A list opened before a refresh closes after the newer scan was saved: its
// older library must not take the index back.
TEST_F(LibraryTest, AnOlderLibraryNeverOverwritesANewerScan) {
    device.Put({"one.qel", 2, u"One", 1});
    CourseLibraryPtr older = Load();
    device.Put({"two.qel", 2, u"Two", 2});
    InvalidateCourseIndex(ctx());
    FreeCourseLibrary(ctx(), Load());
    FreeCourseLibrary(ctx(), std::move(older));

    const CourseLibraryPtr library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(library->changed);
    EXPECT_EQ(TitlesOf(*library), (std::vector<std::u16string>{u"One", u"Two"}));
}

}  // namespace
}  // namespace vane
