/*
 * Tests how course references are read from and written into fixed-size slots. The checks cover
 * MaxCourseRefPath's capacity for each slot size, and ParseCourseRef both on records from the
 * qelgen writer and on hand-built slots that claim too much or break the layout. Further tests pin
 * SameCourseRef's comparison, the round trip of SwapPathExtension, and how CourseFileKind
 * classifies a path by its extension.
 */
#include "course/course_ref.h"

#include <gtest/gtest.h>

#include <string>

#include "course/course_paths.h"
#include "tools/qelgen/byte_writer.h"

namespace vane {
namespace {

struct SlotCase {
    const char* name;
    std::size_t slotBytes;
    // The rows fit (slotBytes - 12) / 2 - 1 units, never below 0 and capped at 93: 16 bytes give
    // 1, 188 give 176 / 2 - 1 = 87, and 200 or more give 93.
    std::size_t longestPath;  // what a slot of that size holds
};

class ParseCourseRefTest : public ::testing::TestWithParam<SlotCase> {};

// Builds a raw slot: a kind byte, a claimed length, 5 and 0 in bytes 2 and 3, then the path as
// little-endian UTF-16 from byte 4 with a terminating 0 unit.
std::vector<std::uint8_t> Slot(std::size_t bytes, std::uint8_t kind, std::uint8_t length,
                               std::u16string_view path) {
    std::vector<std::uint8_t> slot(bytes, 0);
    // Filler cycles through 'a'..'g' and is never zero, so any zero unit the parser meets is one
    // the path loop wrote.
    for (std::size_t i = 0; i < bytes; ++i) slot[i] = static_cast<std::uint8_t>('a' + i % 7);
    // A slot under four bytes has no room for the fixed bytes and stays pure filler.
    if (bytes < 4) return slot;
    slot[0] = kind;
    slot[1] = length;
    slot[2] = 5;
    slot[3] = 0;
    // Running to i == path.size() writes the terminator; 5 + 2*i < bytes stops before a unit's
    // high byte would land past the slot.
    for (std::size_t i = 0; i <= path.size() && 5 + 2 * i < bytes; ++i) {
        const char16_t c = i < path.size() ? path[i] : 0;
        slot[4 + 2 * i] = static_cast<std::uint8_t>(c);
        slot[5 + 2 * i] = static_cast<std::uint8_t>(c >> 8);
    }
    return slot;
}

// Any slot size is read without reaching past the slot or the reference: the
// longest path that fits comes back whole, any longer claim reads as empty.
TEST_P(ParseCourseRefTest, HoldsWhatTheSlotHoldsAndRefusesMore) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(MaxCourseRefPath(c.slotBytes), c.longestPath);
    if (c.longestPath > 0) {
        const std::u16string path(c.longestPath, u'p');
        qelgen::ByteWriter out;
        // The writer's record with kind 2, type 5 and the longest path that fits must parse back
        // whole.
        qelgen::CourseRefRecord(out, 2, path, 5, c.slotBytes);
        const CourseRef ref = ParseCourseRef(out.Finish().bytes);
        EXPECT_EQ(ref.kind, 2);
        EXPECT_EQ(ref.courseType, 5);
        EXPECT_EQ(ref.Path(), path);
    }
    // Both one unit over capacity and 255, the most a length byte can claim, must read as an empty
    // reference. The path is written only as far as the slot has room.
    for (const std::size_t claimed : {c.longestPath + 1, std::size_t{255}}) {
        const std::u16string path(std::min<std::size_t>(claimed, 255), u'q');
        const auto slot = Slot(c.slotBytes, 1, static_cast<std::uint8_t>(claimed), path);
        EXPECT_TRUE(ParseCourseRef(slot).IsEmpty()) << claimed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ParseCourseRefTest,
    ::testing::Values(SlotCase{"slot_0", 0, 0}, SlotCase{"slot_3", 3, 0}, SlotCase{"slot_4", 4, 0},
                      SlotCase{"slot_13", 13, 0}, SlotCase{"slot_15", 15, 0},
                      SlotCase{"slot_16", 16, 1}, SlotCase{"slot_188", 188, 87},
                      SlotCase{"slot_200", 200, 93}, SlotCase{"slot_201", 201, 93},
                      SlotCase{"slot_210", 210, 93}, SlotCase{"slot_600", 600, 93}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCourseRef, RefusesABadKindAMissingTerminatorAndANulInsideThePath) {
    EXPECT_FALSE(ParseCourseRef(Slot(188, 1, 3, u"\\ab")).IsEmpty());
    // Same slot but kind 3, which is refused.
    EXPECT_TRUE(ParseCourseRef(Slot(188, 3, 3, u"\\ab")).IsEmpty());
    EXPECT_TRUE(ParseCourseRef(Slot(188, 1, 2, u"\\ab")).IsEmpty());  // no terminator at 2
    // A 3-unit path with a NUL at index 1 is refused even though the claimed length matches.
    EXPECT_TRUE(ParseCourseRef(Slot(188, 1, 3, std::u16string(u"\\\0b", 3))).IsEmpty());
}

// courseType is ignored, paths compare case-sensitively (a.qel vs A.qel), and the kind must match.
TEST(SameCourseRef, ComparesKindAndPathExactlyButNotTheType) {
    CourseRef a;
    CourseRef b;
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\a.qel", kCourseRefSlot, a));
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\a.qel", kCourseRefSlot, b));
    b.courseType = 4;
    EXPECT_TRUE(SameCourseRef(a, b));
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\A.qel", kCourseRefSlot, b));
    EXPECT_FALSE(SameCourseRef(a, b));
    b = a;
    b.kind = 2;
    EXPECT_FALSE(SameCourseRef(a, b));
}

TEST(SwapPathExtension, ParksTheExtensionAndPutsItBack) {
    // Covers the shortest tested path and the longest a record slot holds, so the swap must not
    // reach past the slot's end.
    for (const std::size_t length : {std::size_t{5}, MaxCourseRefPath(kCourseRefRecordSlot)}) {
        CourseRef ref;
        const std::u16string path = std::u16string(length - 4, u'x') + u".qel";
        ASSERT_TRUE(MakeCourseRef(path, kCourseRefRecordSlot, ref));
        ASSERT_TRUE(SwapPathExtension(ref, u"mp3"));
        EXPECT_EQ(ref.Path(), std::u16string(length - 4, u'x') + u".mp3");
        EXPECT_EQ(ref.path[length], 0);  // the terminator stays
        // An empty extension puts back the parked original.
        ASSERT_TRUE(SwapPathExtension(ref, u""));
        EXPECT_EQ(ref.Path(), path);
    }
    CourseRef embedded;
    ASSERT_TRUE(MakeCourseRef(u"\\a.mp3", kCourseRefSlot, embedded));
    embedded.kind = 2;
    // A kind-2 reference is refused and left unchanged.
    EXPECT_FALSE(SwapPathExtension(embedded, u"mp3"));
    EXPECT_EQ(embedded.Path(), u"\\a.mp3");
}

struct KindCase {
    const char* name;
    std::u16string path;
    int kind;
};

class CourseFileKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(CourseFileKindTest, TellsCoursewareFromPackagesByTheExtension) {
    EXPECT_EQ(CourseFileKind(GetParam().path), GetParam().kind);
}

// The extension matches case-insensitively and must be exactly qel or qep after a dot, with at
// least one character before it; a bare .qel, qel2, mp3, no dot or an empty path is neither.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseFileKindTest,
    ::testing::Values(KindCase{"upper", u"\\a\\B.QEL", kCoursewarePath},
                      KindCase{"mixed", u"\\a\\b.qEl", kCoursewarePath},
                      KindCase{"one_character_name", u"b.qel", kCoursewarePath},
                      KindCase{"bare_extension", u".qel", kNeitherPath},
                      KindCase{"longer_extension", u"\\a\\b.qel2", kNeitherPath},
                      KindCase{"package", u"\\a\\b.QEP", kPackagePath},
                      KindCase{"audio", u"\\a\\b.mp3", kNeitherPath},
                      KindCase{"no_dot", u"\\a\\bqel", kNeitherPath},
                      KindCase{"empty", u"", kNeitherPath}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
