// The text course builder against the format tables, byte by byte, and the
// demo's reading and sentence courses read back through the program's
// readers.
#include <gtest/gtest.h>

#include "course/course_file.h"
#include "course/text/text_chapter.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tests/tools/demo_tree.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/text_builder.h"

namespace vane::qelgen {
namespace {

TEST(QelgenText, BodyMatchesTheTablesByteForByte) {
    TextCoursePlan course;
    course.currentChapter = 1;
    course.bookmarks = {{1, 3}};
    course.folders = {{u"F", kTopLevel}};
    TextChapterPlan sentences;
    sentences.title = u"S";
    sentences.level = 0;
    sentences.audio = true;
    sentences.sentences = {{u"Ab", u"\u4E2D", 16, 32}};
    TextChapterPlan longText;
    longText.title = u"L";
    longText.longText = u"x\r";
    course.chapters = {sentences, longText};
    CoursewarePlan container;
    container.encoding = 0x02;
    const Image image = BuildTextCourse(container, course);
    ASSERT_EQ(image.bytes[0], 2);  // a reading course
    const Bytes body(image.bytes.begin() + 292, image.bytes.end());

    Bytes expected(580, 0);
    const auto put = [&](std::size_t at, Bytes run) { std::copy(run.begin(), run.end(), expected.begin() + at); };
    // state: current chapter, bookmarks, chapters, title characters, folders,
    // folder title characters, the bookmark's chapter and position
    put(0, {1, 1, 2, 2, 1, 0, 1, 0, 1});
    put(108, {3, 0, 0, 0});
    // records: saved place, one per line, title length, level, audio,
    // sentences, lengths 1 and 2, data offset (base-relative)
    put(508, {0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x58, 3, 0, 0});
    put(532, {0, 0, 0, 0, 0, 1, 255, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x66, 3, 0, 0});
    // folder entry, folder title, chapter titles
    put(556, {255, 1, 'F', 0, 'S', 0, 'L', 0});
    // sentence chapter at base 856: lengths, text 1 in 8 bits, text 2, audio range
    put(564, {2, 1, 'A', 'b', 0x2D, 0x4E, 16, 0, 0, 0, 32, 0, 0, 0});
    // the long text at base 870
    put(578, {'x', '\r'});
    EXPECT_EQ(body, expected);
}

class DemoTextCourse : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoTextCourse, EveryChapterOpens) {
    testing::TempFolder temp;
    ASSERT_TRUE(testing::PlaceDemoTree(temp.Path()));
    const Bytes bytes = testing::ReadHostFile(temp.Path() / "My Documents" / "Verbanta" / GetParam());
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(bytes), false, courseFile, AllocateHeapBlock),
              kCourseLoaded);
    TextCourse course;
    ASSERT_TRUE(LoadTextCourseState(*courseFile, course));
    ASSERT_GE(course.chapters.size(), 3u);
    for (std::size_t c = 0; c < course.chapters.size(); ++c) {
        if (IsLongTextChapter(course.chapters[c])) {
            EXPECT_GT(LongTextLength(course.chapters[c]), 50u);
            continue;
        }
        const std::optional<ChapterTexts> texts = ReadChapterData(course, c);
        ASSERT_TRUE(texts) << c;
        EXPECT_FALSE(texts->text1.empty());
        EXPECT_FALSE(texts->text2.empty());
        // Sentences not ended by a line run on as one text: a blank parts them.
        if (!course.chapters[c].sentencePerLine) {
            std::size_t end = 0;
            for (std::size_t s = 0; s + 1 < texts->sentenceLengths.size(); s += 2) {
                end += texts->sentenceLengths[s];
                if (end == 0 || end >= texts->text1.size()) continue;
                EXPECT_TRUE(texts->text1[end - 1] == u' ' || texts->text1[end] == u' ')
                    << "chapter " << c << ", sentence " << s / 2;
            }
        }
        if (course.chapters[c].hasAudio) {
            const AudioRange last = ReadChapterAudioRange(course, c, course.chapters[c].sentenceCount - 1);
            EXPECT_GT(last.endMs, last.startMs);
            EXPECT_LE(last.endMs, 10000u);  // inside the demo's ten seconds of audio
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DemoTextCourse, ::testing::Values("reading.qel", "sentences.qel"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
}  // namespace vane::qelgen
