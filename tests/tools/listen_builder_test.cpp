// The listening course builder against the format tables, byte by byte, and
// the demo's listening course read back through the program's readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "audio/mp3_source.h"
#include "course/course_file.h"
#include "course/listening/listen_course.h"
#include "tests/audio/audio_test_support.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tests/tools/demo_tree.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/listen_builder.h"

namespace vane::qelgen {
namespace {

TEST(QelgenListening, BodyMatchesTheTablesByteForByte) {
    ListenCoursePlan course;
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

// The loudest sample between two times of decoded 16-bit stereo.
int Loudest(const testing::Decoding& pcm, std::uint32_t rate, std::uint32_t fromMs, std::uint32_t toMs) {
    int loudest = 0;
    const std::size_t from = 2u * fromMs * rate / 1000;
    const std::size_t to = std::min<std::size_t>(2u * toMs * rate / 1000, pcm.samples.size());
    for (std::size_t i = from; i < to; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(pcm.samples[i])));
    return loudest;
}

TEST(QelgenListening, TheDemoCourseIsSpokenWhereItsSentencesSayIt) {
    testing::TempFolder temp;
    ASSERT_TRUE(testing::PlaceDemoTree(temp.Path()));
    const std::filesystem::path folder = temp.Path() / "My Documents" / "Verbanta";
    const Bytes bytes = testing::ReadHostFile(folder / "listening.qel");
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(bytes), false, courseFile, AllocateHeapBlock),
              kCourseLoaded);
    ListenCourse course;
    ASSERT_TRUE(LoadListenCourse(*courseFile, course));
    const std::unique_ptr<Mp3Source> audio = testing::OpenMp3Bytes(testing::ReadHostFile(folder / "listening.mp3"));
    ASSERT_NE(audio, nullptr);
    const std::uint32_t duration = audio->GetDuration(0);
    const std::uint32_t rate = audio->SampleRate();
    const testing::Decoding pcm = testing::ReadAll(*audio);
    ASSERT_GT(course.state.sentenceCount, 4);
    for (std::uint32_t s = 0; s < course.state.sentenceCount; ++s) {
        SCOPED_TRACE("sentence " + std::to_string(s));
        ASSERT_TRUE(LoadSentence(course, s));
        EXPECT_FALSE(course.sentence.damaged);
        EXPECT_FALSE(course.sentence.text.empty());
        ASSERT_FALSE(course.sentence.timedWords.empty());
        AudioRange range;
        ASSERT_TRUE(GetSentenceTimes(course, s, range));
        const std::uint32_t end = std::min(range.endMs, duration);
        ASSERT_LT(range.startMs + 500, end);
        // The voice speaks inside the sentence, and its words are timed inside it.
        EXPECT_GT(Loudest(pcm, rate, range.startMs, range.startMs + 500), 1000);
        const TimedWord& last = course.sentence.timedWords.back();
        EXPECT_LE(last.startMs + last.durationMs, end);
        // The pause before the next sentence is quiet.
        if (range.endMs != kToAudioEnd) {
            EXPECT_LT(Loudest(pcm, rate, range.endMs - 150, range.endMs), 200);
        }
    }
    EXPECT_TRUE(ListenPicture(course, 0));
}

}  // namespace
}  // namespace vane::qelgen
