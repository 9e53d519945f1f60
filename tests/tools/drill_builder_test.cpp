// The drill builder against the format tables, byte by byte, so that the
// drill's round trips stand on a writer known to be right.
#include <gtest/gtest.h>

#include "tools/qelgen/container.h"
#include "tools/qelgen/drill_builder.h"

namespace vane::qelgen {
namespace {

TEST(QelgenDrill, ABodyMatchesTheTablesByteForByte) {
    DrillPlan plan;
    plan.initialised = true;
    plan.startMinute = 0x01020304;
    plan.positions = {1, 2, 3, 4};
    DrillWordPlan word;
    word.headword = u"ab";
    word.phonetic = {'x'};
    word.explanation = u"中";
    word.example1 = u"A";
    word.translation1 = u"B";
    word.notes = u"n";
    word.picture = 0;
    word.state = 0x10;
    word.review = 0x123;
    plan.words = {word};
    plan.pictures = {{9, 8}};
    const Image image = BuildCourseware({}, [&](ByteWriter& out) { WriteDrillBody(out, plan); });

    const Bytes body(image.bytes.begin() + 292, image.bytes.end());
    const Bytes expected = {
        // state block: positions, flags (initialised, 1 picture), N, reserved,
        // progress at 328, records at 337, reserved
        0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x01, 0x80, 0x01, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x48, 0x01, 0x00, 0x00, 0x51, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00,
        // picture 0 at 374, 2 bytes
        0x76, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        // progress: start minute, state byte, review word
        0x04, 0x03, 0x02, 0x01, 0x10, 0x23, 0x01, 0x00, 0x00,
        // record: length 37, picture 0, W F E reserved A1 B1 A2 B2
        0x25, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00,
        // headword, explanation, translation, example, phonetic
        'a', 0x00, 'b', 0x00, 0x2D, 0x4E, 'B', 0x00, 'A', 0x00, 'x',
        // notes sub-block: head 4 with M O R, count 1, 6 reserved, "n"
        0x04, 'M' | 4, 'O' | 4, 'R' | 4, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 'n', 0x00,
        // the picture's data
        0x09, 0x08,
    };
    EXPECT_EQ(body, expected);
    EXPECT_EQ(image.At("record_0"), 292u + 45);
    EXPECT_EQ(image.At("notes_0"), 292u + 45 + 23);
}

}  // namespace
}  // namespace vane::qelgen
