// The listening course builder against the format tables, byte by byte, and
// the demo's listening course read back through the program's readers.
#include <gtest/gtest.h>

#include "course/course_file.h"
#include "course/listen_course.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/listen_builder.h"

namespace vane::qelgen {
namespace {

TEST(QelgenListening, BodyMatchesTheTablesByteForByte) {
    ListenCourseSpec course;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.sentences = {{5, u"Hi", u"\u55E8", {u"ab"}, 0, {{0, 2, 300, 500}}}};
    course.chapters = {{u"C", 0}};
    course.pictures = {Bytes{9, 8}};
    const Image image = BuildListenCourse({}, course);
    ASSERT_EQ(image.bytes[0], 1);  // course type
    const Bytes body(image.bytes.begin() + 292, image.bytes.end());
    const Bytes expected = {
        // state: current sentence, count, flags, chapters, index size, 6 unread,
        // pictures, 7 unread, items, 4 unread
        0, 0, 1, 0, 0x11, 1, 18, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // index: sentence start and record length, picture offset (base-relative) and size,
        // chapter title length and first sentence, the title
        5, 0, 41, 0, 0x7B, 1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 'C', 0,
        // record: lengths 2, 1, one note line, unread, no items, picture 0, notes of 2
        2, 1, 1, 0, 0, 0, 0, 0, 2, 0,
        'H', 0, 'i', 0, 0xE8, 0x55, 'a', 0, 'b', 0, 2,
        // timed words: head 4 with its tag, count 1, an entry
        4, 'M' | 4, 'O' | 4, 'R' | 4, 1, 0, 0, 0, 0, 2, 0, 0, 0x2C, 1, 0, 0, 0xF4, 1, 0, 0,
        // the picture at base 379
        9, 8};
    EXPECT_EQ(body, expected);
    EXPECT_EQ(image.At("picture_0") - image.At("header"), 379u);
}

TEST(QelgenListening, TheDemoCourseReadsBackWithAllItsSentences) {
    testing::TempFolder temp;
    ASSERT_TRUE(WriteDemoTree(temp.Path()));
    const Bytes bytes = testing::ReadHostFile(temp.Path() / "My Documents" / "Verbanta" / "listening.qel");
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(bytes), false, courseFile, AllocateHeapBlock),
              kCourseLoaded);
    ListenCourse course;
    ASSERT_TRUE(LoadListenCourse(*courseFile, course));
    ASSERT_GT(course.state.sentenceCount, 4);
    for (std::uint32_t s = 0; s < course.state.sentenceCount; ++s) {
        ASSERT_TRUE(LoadSentence(course, s));
        EXPECT_FALSE(course.sentence.damaged);
        EXPECT_FALSE(course.sentence.text.empty());
        EXPECT_FALSE(course.sentence.timedWords.empty());
        AudioRange range;
        ASSERT_TRUE(GetSentenceTimes(course, s, range));
        EXPECT_LT(range.startMs, 10000u);  // inside the demo's ten seconds of audio
    }
    EXPECT_TRUE(ListenPicture(course, 0));
}

}  // namespace
}  // namespace vane::qelgen
