/*
 * Tests header validation on courseware built by the qelgen writer, with each check run in both
 * the plain and the embedded layout. Every validation row can edit the plan before building,
 * damage the built bytes, or both. It then checks the code ValidateCourseHeader returns, what it
 * leaves in the demanded type and, when the header is valid, the base and fields it reports.
 * Further tables cover how FindCourseBase judges the trailer pointer and tag of an embedded file,
 * where the font marker counts, and CheckCourseFile on a file system that opens nothing.
 */
#include "course/course_header.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"

namespace vane {
namespace {

using qelgen::CoursewarePlan;
using qelgen::Image;
using qelgen::Layout;

// A reading courseware in the given layout; embedded behind a silent MP3.
CoursewarePlan Reading(Layout layout) {
    // Every field lies inside the ranges the table probes (id 4711 within 1..100000, work size
    // 70000 under 0x100000), so a row that changes one field is refused for that field alone; the
    // title mixes a CJK character with a surrogate-pair emoji.
    CoursewarePlan plan;
    plan.courseType = kReadingCourse;
    plan.title = u"Unit \u4E00 \U0001F600";
    plan.courseId = 4711;
    plan.workSize = 70000;
    plan.layout = layout;
    if (layout == Layout::Embedded) plan.prefix = qelgen::SilentMp3(3);
    return plan;
}

// Gives the suffix of each generated test name, so each row runs once as name_plain and once as
// name_embedded.
const char* LayoutName(Layout layout) { return layout == Layout::Plain ? "plain" : "embedded"; }

// One table row; a null edit or damage leaves the plan or the built image as it is.
struct ValidationCase {
    const char* name;
    void (*edit)(CoursewarePlan&);  // fields the writer writes as asked
    void (*damage)(Image&);         // bytes changed after writing
    // Course type passed in. The valid rows show that 0 accepts any type and is replaced by the
    // header's type, while a failing row leaves the value as given.
    std::uint8_t demanded;
    CourseHeaderError expected;
    std::uint8_t demandedAfter;  // what the demanded type holds afterwards
};

class ValidateCourseHeaderTest
    : public ::testing::TestWithParam<std::tuple<ValidationCase, Layout>> {};

TEST_P(ValidateCourseHeaderTest, GivesTheFirstFailingChecksCode) {
    const auto& [c, layout] = GetParam();
    CoursewarePlan plan = Reading(layout);
    if (c.edit) c.edit(plan);
    Image image = qelgen::BuildCourseware(plan);
    if (c.damage) c.damage(image);
    fixtures::MemoryFile file(image.bytes);
    std::uint8_t demanded = c.demanded;
    CourseHeader header;
    // Seeded with 99 so that the comparison with the header mark shows the call stored the
    // header's offset.
    std::uint64_t base = 99;
    EXPECT_EQ(ValidateCourseHeader(file, layout == Layout::Embedded, demanded, header, base),
              c.expected);
    EXPECT_EQ(demanded, c.demandedAfter);
    // Fields are compared only for accepted headers; after an error the header's contents are not
    // checked.
    if (c.expected == kHeaderValid) {
        EXPECT_EQ(base, image.At("header"));
        EXPECT_EQ(header.courseType, plan.courseType);
        EXPECT_EQ(header.courseId, plan.courseId);
        EXPECT_EQ(header.workSize, plan.workSize);
        EXPECT_EQ(header.encoding, plan.encoding);
        EXPECT_EQ(header.Title(), plan.title);
    }
}

// The header ends one byte early: the file stops inside it (the embedded
// layout's base still pointing at it from the file's last four bytes).
void CutHeaderShort(Image& image) {
    // The header's offset in the built image: 0 bytes of prefix in the plain layout, or the MP3's
    // length in the embedded one.
    const std::size_t base = image.At("header");
    qelgen::Truncate(image, base + qelgen::kHeaderBytes - 1);
    // Only the embedded layout has a tag, and truncating drops its trailer, so the base is
    // rewritten over the last four bytes. The new size is base+kHeaderBytes-1, and offset
    // kHeaderBytes-5 from the header puts the u32 at bytes base+kHeaderBytes-5 through
    // base+kHeaderBytes-2, the final four.
    if (image.marks.count("tag"))
        qelgen::SetU32(image, "header", static_cast<std::uint32_t>(base),
                       static_cast<std::ptrdiff_t>(qelgen::kHeaderBytes - 5));
}

// Revision 17 paired with the refused encoding 0x04; the expected kHeaderBadRevision shows the
// revision is checked before the encoding.
void SetRevision17AndBadEncoding(CoursewarePlan& s) {
    s.revision = 17;
    s.encoding = 0x04;
}

// The refused encoding paired with type 0; the expected kHeaderBadEncoding shows the encoding is
// checked before the type.
void SetBadEncodingAndType0(CoursewarePlan& s) {
    s.encoding = 0x04;
    s.courseType = 0;
}

// The rows pin each boundary: revision 16 passes while 17 and 0 fail, id 1..100000, work size
// 1..0x100000, type up to 7, title 1..40 units, and encodings 0x12 and 0x83 pass while 0x04 fails.
// Title 41 is made by overwriting the length byte after building, not through the plan.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidateCourseHeaderTest,
    ::testing::Combine(
        ::testing::Values(
            ValidationCase{"valid_any_type", nullptr, nullptr, 0, kHeaderValid, kReadingCourse},
            ValidationCase{"valid_demanded", nullptr, nullptr, kReadingCourse, kHeaderValid,
                           kReadingCourse},
            ValidationCase{"other_type_demanded", nullptr, nullptr, kListeningCourse,
                           kHeaderOutOfRange, kListeningCourse},
            ValidationCase{"revision_17_before_bad_encoding", SetRevision17AndBadEncoding, nullptr,
                           0, kHeaderBadRevision, 0},
            ValidationCase{"revision_16", [](CoursewarePlan& s) { s.revision = 16; }, nullptr, 0,
                           kHeaderValid, kReadingCourse},
            ValidationCase{"revision_0", [](CoursewarePlan& s) { s.revision = 0; }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"encoding_0x12", [](CoursewarePlan& s) { s.encoding = 0x12; }, nullptr,
                           0, kHeaderValid, kReadingCourse},
            ValidationCase{"encoding_0x83", [](CoursewarePlan& s) { s.encoding = 0x83; }, nullptr,
                           0, kHeaderValid, kReadingCourse},
            ValidationCase{"encoding_0x04_before_type_0", SetBadEncodingAndType0, nullptr, 0,
                           kHeaderBadEncoding, 0},
            ValidationCase{"course_id_100000", [](CoursewarePlan& s) { s.courseId = 100000; },
                           nullptr, 0, kHeaderValid, kReadingCourse},
            ValidationCase{"course_id_100001", [](CoursewarePlan& s) { s.courseId = 100001; },
                           nullptr, 0, kHeaderOutOfRange, 0},
            ValidationCase{"course_id_0", [](CoursewarePlan& s) { s.courseId = 0; }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"work_size_1MiB", [](CoursewarePlan& s) { s.workSize = 0x100000; },
                           nullptr, 0, kHeaderValid, kReadingCourse},
            ValidationCase{"work_size_1MiB_plus_1",
                           [](CoursewarePlan& s) { s.workSize = 0x100001; }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"work_size_0", [](CoursewarePlan& s) { s.workSize = 0; }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"type_7", [](CoursewarePlan& s) { s.courseType = 7; }, nullptr, 0,
                           kHeaderValid, 7},
            ValidationCase{"type_8", [](CoursewarePlan& s) { s.courseType = 8; }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"title_40", [](CoursewarePlan& s) { s.title = std::u16string(40, u't'); },
                           nullptr, 0, kHeaderValid, kReadingCourse},
            ValidationCase{"title_41", nullptr,
                           [](Image& i) { qelgen::SetU8(i, "title_length", 41); }, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"title_empty", [](CoursewarePlan& s) { s.title.clear(); }, nullptr, 0,
                           kHeaderOutOfRange, 0},
            ValidationCase{"header_one_byte_short", nullptr, CutHeaderShort, 0, kHeaderUnreadable,
                           0}),
        ::testing::Values(Layout::Plain, Layout::Embedded)),
    [](const auto& info) {
        // Joins the row name and the layout name, such as type_8_embedded.
        return std::string(std::get<0>(info.param).name) + "_" +
               LayoutName(std::get<1>(info.param));
    });

// found says whether FindCourseBase must return a base for the damaged file.
struct BaseCase {
    const char* name;
    void (*damage)(Image&);
    bool found;
};

class FindCourseBaseTest : public ::testing::TestWithParam<BaseCase> {};

// Every row starts from a correct embedded reading courseware and damages only its trailer, tag or
// length.
TEST_P(FindCourseBaseTest, AcceptsOnlyATaggedBaseThatLeavesRoomBehindIt) {
    Image image = qelgen::BuildCourseware(Reading(Layout::Embedded));
    GetParam().damage(image);
    fixtures::MemoryFile file(image.bytes);
    // true asks for the embedded search; the plain layout has no trailer to follow.
    const std::optional<std::uint64_t> base = FindCourseBase(file, true);
    ASSERT_EQ(base.has_value(), GetParam().found);
    if (!base) return;
    EXPECT_EQ(*base, image.At("header"));
    // The file stands at the base: the header is read from there.
    CourseHeader header;
    // No seek comes between the two calls, so reading id 4711, the Reading plan's id, proves
    // FindCourseBase left the file positioned at the header.
    ASSERT_TRUE(ReadCourseHeader(file, header));
    EXPECT_EQ(header.courseId, 4711u);
}

// The image size as a u32, so that trailer values can be set relative to the file's end.
std::uint32_t Size(const Image& image) { return static_cast<std::uint32_t>(image.bytes.size()); }

// Trailer values 0, 10, size-15 and one past the file are each refused. The two tag rows overwrite
// one byte of the tag, at offsets 9 and 10 from its mark; by its row name, the second replaces the
// tag's NUL. A 15-byte file has no room for a trailer at all.
INSTANTIATE_TEST_SUITE_P(
    Table, FindCourseBaseTest,
    ::testing::Values(
        BaseCase{"valid", [](Image&) {}, true},
        BaseCase{"p_0", [](Image& i) { qelgen::SetU32(i, "trailer", 0); }, false},
        BaseCase{"p_10", [](Image& i) { qelgen::SetU32(i, "trailer", 10); }, false},
        BaseCase{"p_size_minus_15",
                 [](Image& i) { qelgen::SetU32(i, "trailer", Size(i) - 15); }, false},
        BaseCase{"p_beyond_file", [](Image& i) { qelgen::SetU32(i, "trailer", 0xFFFFFFF0u); },
                 false},
        BaseCase{"wrong_tag",
                 [](Image& i) { qelgen::SetU8(i, "tag", 'X', 9); }, false},
        BaseCase{"tag_without_nul", [](Image& i) { qelgen::SetU8(i, "tag", ' ', 10); }, false},
        BaseCase{"file_of_15_bytes", [](Image& i) { qelgen::Truncate(i, 15); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// titleLength is in UTF-16 units; expectedFont is the font the header reports, 0 when no marker
// counts.
struct FontCase {
    const char* name;
    std::size_t titleLength;
    std::uint8_t expectedFont;
};

class FontMarkerTest : public ::testing::TestWithParam<FontCase> {};

// The marker counts only with all four bytes inside the header; for longer
// titles its bytes are written straddling into the body, which must not count.
TEST_P(FontMarkerTest, CountsOnlyInsideTheHeader) {
    CoursewarePlan plan;
    plan.title = std::u16string(GetParam().titleLength, u'w');
    // The body callback writes eight zero bytes after the header, so a marker that straddles the
    // header's end still lies inside the file.
    Image image = qelgen::BuildCourseware(plan, [](qelgen::ByteWriter& out) { out.Zeros(8); });
    // Puts the four marker bytes right after the title's last unit, 2*length bytes past the title
    // mark. For 38 units they fill title bytes 76..79 and count. For 39 they start at 78 and run
    // past the header, so the font stays 0.
    qelgen::Overwrite(image, "title", qelgen::Bytes{'d', 'h', 'R', 5},
                      static_cast<std::ptrdiff_t>(2 * plan.title.size()));
    fixtures::MemoryFile file(image.bytes);
    CourseHeader header;
    ASSERT_TRUE(ReadCourseHeader(file, header));
    EXPECT_EQ(header.fontId, GetParam().expectedFont);
}

INSTANTIATE_TEST_SUITE_P(Boundary, FontMarkerTest,
                         ::testing::Values(FontCase{"title_37", 37, 5}, FontCase{"title_38", 38, 5},
                                           FontCase{"title_39", 39, 0}, FontCase{"title_40", 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening fails before any byte is read, and CheckCourseFile reports that as kHeaderUnreadable
// rather than as a format error.
TEST(CheckCourseFile, AFileThatCannotBeOpenedIsUnreadable) {
    // A file system on which every operation fails and Open returns no handle.
    class NoFiles : public FileSystem {
    public:
        FileHandle Open(std::u16string_view, OpenMode) override { return nullptr; }
        bool Exists(std::u16string_view) override { return false; }
        bool IsFolder(std::u16string_view) override { return false; }
        bool IsLink(std::u16string_view) override { return false; }
        bool CreateFolder(std::u16string_view) override { return false; }
        FolderHandle OpenFolder(std::u16string_view) override { return nullptr; }
        bool DeleteFile(std::u16string_view) override { return false; }
        bool Rename(std::u16string_view, std::u16string_view) override { return false; }
        bool MoveFile(std::u16string_view, std::u16string_view) override { return false; }
        std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view) override {
            return std::nullopt;
        }
        std::vector<std::u16string> StorageCards() override { return {}; }
        bool ClearReadOnly(std::u16string_view) override { return false; }
    } files;
    std::uint8_t demanded = 0;
    CourseHeader header;
    EXPECT_EQ(CheckCourseFile(files, u"\\gone.qel", false, demanded, header), kHeaderUnreadable);
}

}  // namespace
}  // namespace vane
