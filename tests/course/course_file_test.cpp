/*
 * Checks loading courseware into a CourseFile object. The object is sized from the header's work
 * size, reused when large enough, and replaced only by a successful larger allocation; the file is
 * left at the body. Courseware builds images with the qelgen tools in the plain or the embedded
 * layout, the latter behind an MP3 prefix that LoadCourseFile is told about. Further tests read
 * body text in the course encodings, including from a file that hands out a few bytes per read,
 * and find tagged sub-blocks in a record.
 */
#include "course/course_file.h"

#include <gtest/gtest.h>

#include <string>

#include "course/sub_block.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"

namespace vane {
namespace {

using qelgen::CoursewarePlan;
using qelgen::Layout;

FileHandle Courseware(std::uint32_t workSize, Layout layout = Layout::Plain,
                      const qelgen::BodyWriter& body = {}, std::uint8_t encoding = 3) {
    CoursewarePlan plan;
    plan.workSize = workSize;
    plan.layout = layout;
    plan.encoding = encoding;
    plan.title = u"Title";
    plan.fontId = 9;
    // The embedded layout puts a silent MP3 in front, so the courseware does not start at byte 0.
    if (layout == Layout::Embedded) plan.prefix = qelgen::SilentMp3(2);
    return std::make_unique<fixtures::MemoryFile>(qelgen::BuildCourseware(plan, body).bytes);
}

// Counts the blocks asked for and fails once asked to.
struct CountingAllocator {
    int count = 0;
    bool fail = false;
    BlockAllocator Get() {
        return [this](std::size_t bytes) -> std::unique_ptr<std::byte[]> {
            ++count;
            // count rises even for a refused block, so attempts are counted as well as grants.
            return fail ? nullptr : AllocateHeapBlock(bytes);
        };
    }
};

// 100 is below the header size, so the object gets kNewCourseFileSize. 100000 gives exactly 100000
// bytes: the head takes kCourseFileHeadSize and the rest is the work area.
TEST(LoadCourseFile, CreatesAnObjectOfTheWorkSizeButNeverSmallerThanTheHeader) {
    CountingAllocator blocks;
    std::unique_ptr<CourseFile> small;
    ASSERT_EQ(LoadCourseFile(Courseware(100), false, small, blocks.Get()), kCourseLoaded);
    EXPECT_EQ(small->allocationSize, kNewCourseFileSize);
    std::unique_ptr<CourseFile> large;
    ASSERT_EQ(LoadCourseFile(Courseware(100000), false, large, blocks.Get()), kCourseLoaded);
    EXPECT_EQ(large->allocationSize, 100000u);
    EXPECT_EQ(large->WorkArea().size(), 100000u - kCourseFileHeadSize);
    EXPECT_EQ(blocks.count, 2);
}

// Starting from 65536, 1000 fits in the same object and 200000 takes a second block of exactly
// that size. 70000 then fits in that block, so only two blocks are asked for.
TEST(LoadCourseFile, GrowsToExactlyTheWorkSizeAndNeverShrinks) {
    CountingAllocator blocks;
    std::unique_ptr<CourseFile> courseFile = AllocCourseFile(65536, blocks.Get());
    ASSERT_TRUE(courseFile);
    const CourseFile* first = courseFile.get();

    ASSERT_EQ(LoadCourseFile(Courseware(1000), false, courseFile, blocks.Get()), kCourseLoaded);
    EXPECT_EQ(courseFile.get(), first);
    EXPECT_EQ(courseFile->allocationSize, 65536u);

    ASSERT_EQ(LoadCourseFile(Courseware(200000), false, courseFile, blocks.Get()), kCourseLoaded);
    EXPECT_EQ(courseFile->allocationSize, 200000u);
    EXPECT_TRUE(IsCourseFileOpen(courseFile.get()));

    ASSERT_EQ(LoadCourseFile(Courseware(70000), false, courseFile, blocks.Get()), kCourseLoaded);
    EXPECT_EQ(courseFile->allocationSize, 200000u);
    EXPECT_EQ(blocks.count, 2);
}

// With allocation failing, the 300000-byte load reports kCourseNoMemory, and the old object keeps
// its size and its loaded header.
TEST(LoadCourseFile, AFailedGrowthKeepsTheOldObjectAndItsCourseware) {
    CountingAllocator blocks;
    std::unique_ptr<CourseFile> courseFile = AllocCourseFile(65536, blocks.Get());
    ASSERT_EQ(LoadCourseFile(Courseware(1000), false, courseFile, blocks.Get()), kCourseLoaded);
    const CourseFile* before = courseFile.get();
    blocks.fail = true;
    EXPECT_EQ(LoadCourseFile(Courseware(300000), false, courseFile, blocks.Get()), kCourseNoMemory);
    EXPECT_EQ(courseFile.get(), before);
    EXPECT_EQ(courseFile->allocationSize, 65536u);
    EXPECT_EQ(courseFile->header.workSize, 1000u);
}

// A work size near 4 GiB is refused as unreadable before any block is asked for; the object keeps
// its size but is left closed.
TEST(LoadCourseFile, RefusesADamagedHeaderWhateverTheCaller) {
    CountingAllocator blocks;
    std::unique_ptr<CourseFile> courseFile = AllocCourseFile(65536, blocks.Get());
    qelgen::Image damaged = qelgen::BuildCourseware({});
    qelgen::SetU32(damaged, "work_size", 0xFFFFFFF0u);  // would ask for 4 GiB
    EXPECT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(damaged.bytes), false,
                             courseFile, blocks.Get()),
              kCourseUnreadable);
    EXPECT_EQ(courseFile->allocationSize, 65536u);
    EXPECT_FALSE(IsCourseFileOpen(courseFile.get()));
    EXPECT_EQ(blocks.count, 1);
}

class CourseBodyTest : public ::testing::TestWithParam<Layout> {};

// After loading, the next byte read is the first byte of the body; SeekCourseBody moves to a body
// offset in either layout.
TEST_P(CourseBodyTest, LoadsTitleFontAndLeavesTheFileAtTheBody) {
    std::unique_ptr<CourseFile> courseFile;
    const auto body = [](qelgen::ByteWriter& out) { out.Raw(qelgen::Bytes{0x5A, 0x41, 0xE9}); };
    ASSERT_EQ(LoadCourseFile(Courseware(5000, GetParam(), body), GetParam() == Layout::Embedded,
                             courseFile, AllocateHeapBlock),
              kCourseLoaded);
    EXPECT_EQ(courseFile->Title(), u"Title");
    EXPECT_EQ(courseFile->FontId(), 9);
    std::uint8_t first = 0;
    ASSERT_EQ(courseFile->file->Read(&first, 1), 1u);
    EXPECT_EQ(first, 0x5A);
    ASSERT_TRUE(SeekCourseBody(*courseFile, 1));
    ASSERT_EQ(courseFile->file->Read(&first, 1), 1u);
    EXPECT_EQ(first, 0x41);
}

// Encoding 0x02 takes one byte per character and 0x83 takes two, hence the seek to the second
// character at 1 or at 2.
TEST_P(CourseBodyTest, ReadsTextInTheCourseEncoding) {
    const auto text = [](qelgen::ByteWriter& out) { out.CourseText(u"A\u00E9"); };
    for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x83}}) {
        std::unique_ptr<CourseFile> courseFile;
        ASSERT_EQ(LoadCourseFile(Courseware(5000, GetParam(), text, encoding),
                                 GetParam() == Layout::Embedded, courseFile, AllocateHeapBlock),
                  kCourseLoaded);
        std::u16string read(3, u'?');
        EXPECT_EQ(ReadCourseText(*courseFile, read, 2), 2u) << int{encoding};
        EXPECT_EQ(read, u"A\u00E9?") << int{encoding};
        // At the end of the file fewer characters come back; a buffer too
        // small for the count takes none.
        ASSERT_TRUE(SeekCourseBody(*courseFile, encoding == 0x02 ? 1 : 2));
        // Only the plain image ends right after the body, so one character is left there; the
        // embedded image has bytes after it, and all three come back.
        EXPECT_EQ(ReadCourseText(*courseFile, read, 3), GetParam() == Layout::Plain ? 1u : 3u);
        EXPECT_EQ(ReadCourseText(*courseFile, std::span(read).first(1), 2), 0u);
    }
}

// A slow file hands out a few bytes per read; the text still comes whole.
TEST_P(CourseBodyTest, ReadsTheWholeTextFromAFileThatHandsItOutPieceByPiece) {
    const std::u16string text = u"Piece by piece \u4E2D\u6587 text";
    for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x03}}) {
        const std::u16string stored = encoding == 0x02 ? u"Piece by piece, 8-bit text" : text;
        const auto body = [&](qelgen::ByteWriter& out) { out.CourseText(stored); };
        std::unique_ptr<CourseFile> courseFile;
        ASSERT_EQ(LoadCourseFile(Courseware(5000, GetParam(), body, encoding), GetParam() == Layout::Embedded,
                                 courseFile, AllocateHeapBlock),
                  kCourseLoaded);
        // shortReads makes the memory file return fewer bytes than asked, so ReadCourseText must
        // keep reading until the count is met. Encoding 0x02 is given a text with no wide
        // characters.
        static_cast<testing::MemoryFile*>(courseFile->file.get())->shortReads = true;
        ASSERT_TRUE(SeekCourseBody(*courseFile, 0));
        std::u16string read(stored.size(), u'?');
        EXPECT_EQ(ReadCourseText(*courseFile, read, stored.size()), stored.size());
        EXPECT_EQ(read, stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CourseBodyTest,
                         ::testing::Values(Layout::Plain, Layout::Embedded),
                         [](const auto& info) {
                             return std::string(info.param == Layout::Plain ? "plain" : "embedded");
                         });

struct SubBlockCase {
    const char* name;
    qelgen::Bytes record;
    // nullopt when the record must be refused.
    std::optional<qelgen::Bytes> payload;
};

// Writes payload behind a head byte with the qelgen writer, giving a record that FindSubBlock
// should accept.
qelgen::Bytes Tagged(std::uint8_t head, qelgen::Bytes payload) {
    qelgen::ByteWriter out;
    qelgen::SubBlock(out, payload, head);
    return out.Finish().bytes;
}

class FindSubBlockTest : public ::testing::TestWithParam<SubBlockCase> {};

// A head byte h is followed by 'M', 'O' and 'R', each OR'ed with h, and the payload runs from
// offset h to the end of the record.
TEST_P(FindSubBlockTest, FindsThePayloadOnlyBehindAWholeTaggedHead) {
    const std::optional<std::span<const std::uint8_t>> payload = FindSubBlock(GetParam().record);
    ASSERT_EQ(payload.has_value(), GetParam().payload.has_value());
    if (payload) {
        EXPECT_EQ(qelgen::Bytes(payload->begin(), payload->end()), *GetParam().payload);
    }
}

// h must be at least 4 to clear its tag and at most the record length. A lowercase letter, tags
// OR'ed with another length, and a record shorter than the tag are all refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FindSubBlockTest,
    ::testing::Values(
        SubBlockCase{"head_4", Tagged(4, {1, 2, 3}), qelgen::Bytes{1, 2, 3}},
        SubBlockCase{"head_8", Tagged(8, {7}), qelgen::Bytes{7}},
        SubBlockCase{"head_is_the_whole_record", Tagged(6, {}), qelgen::Bytes{}},
        SubBlockCase{"head_3_overlapping_its_tag", {3, 'M' | 3, 'O' | 3, 'R' | 3, 9},
                     std::nullopt},
        SubBlockCase{"head_past_the_record", {9, 'M' | 9, 'O' | 9, 'R' | 9, 1, 2}, std::nullopt},
        SubBlockCase{"wrong_letter", {4, 'M' | 4, 'o' | 4, 'R' | 4, 1}, std::nullopt},
        SubBlockCase{"letters_of_another_length", {4, 'M' | 5, 'O' | 5, 'R' | 5}, std::nullopt},
        SubBlockCase{"shorter_than_a_tag", {4, 'M' | 4, 'O' | 4}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
