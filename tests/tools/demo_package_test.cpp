// The demo package read back through the program's readers: what a new user
// opens first must show content, not an empty course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "audio/mp3_source.h"
#include "course/course_file.h"
#include "course/listening/listen_course.h"
#include "course/package_file.h"
#include "course/text/text_chapter.h"
#include "tests/audio/audio_test_support.h"
#include "tests/core/test_device.h"
#include "tests/memory_file.h"
#include "tests/temp_folder.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/demo.h"

namespace vane::qelgen {
namespace {

class DemoPackage : public ::testing::Test {
protected:
    // Writes the package to a temporary file, reads it back, and keeps each entry's bytes by name,
    // sliced at its offset and size. Tests then open entries directly from memory.
    DemoPackage() {
        EXPECT_TRUE(WriteDemoPackage(temp.Path() / "lessons.qep"));
        const Bytes bytes = testing::ReadHostFile(temp.Path() / "lessons.qep");
        testing::MemoryFile file(bytes, [](std::uint64_t, std::size_t) {});
        const Package package = ReadPackage(file);
        EXPECT_TRUE(package.Accepted());
        for (const PackageEntry& entry : package.entries)
            entries[entry.name] = Bytes(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size);
    }

    // Opens the named entry as a course file held in memory. For an unknown name, operator[]
    // inserts an empty byte vector and loads from that.
    std::unique_ptr<CourseFile> Load(const std::string& name) {
        std::unique_ptr<CourseFile> courseFile;
        EXPECT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(entries[name]), false, courseFile,
                                 AllocateHeapBlock),
                  kCourseLoaded);
        return courseFile;
    }

    testing::TempFolder temp;
    std::map<std::string, Bytes> entries;
};

// The dialogue must have at least four sentences, each with a text and a translation. Its audio
// must run past the last sentence's start and must not be silent.
TEST_F(DemoPackage, ItsDialogueHasTranslatedSentencesSpokenInItsAudio) {
    const std::unique_ptr<CourseFile> courseFile = Load("dialogue.qel");
    ASSERT_NE(courseFile, nullptr);
    ListenCourse course;
    ASSERT_TRUE(LoadListenCourse(*courseFile, course));
    ASSERT_GE(course.state.sentenceCount, 4);
    for (std::uint32_t s = 0; s < course.state.sentenceCount; ++s) {
        ASSERT_TRUE(LoadSentence(course, s));
        EXPECT_FALSE(course.sentence.text.empty()) << s;
        EXPECT_FALSE(course.sentence.translation.empty()) << s;
    }
    const std::unique_ptr<Mp3Source> audio = testing::OpenMp3Bytes(entries["dialogue.mp3"]);
    ASSERT_NE(audio, nullptr);
    AudioRange last;
    ASSERT_TRUE(GetSentenceTimes(course, course.state.sentenceCount - 1, last));
    EXPECT_GT(audio->GetDuration(0), last.startMs);
    const testing::Decoding pcm = testing::ReadAll(*audio);
    // std::abs promotes each int16 to int, so -32768 compares as 32768 and the loudest sample is
    // picked by magnitude.
    const auto loudest = std::max_element(pcm.samples.begin(), pcm.samples.end(),
                                          [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    ASSERT_NE(loudest, pcm.samples.end());
    EXPECT_GT(std::abs(*loudest), 1000);  // spoken, not silence
}

// Long-text chapters are checked by length only; every other chapter must read back with both
// texts non-empty.
TEST_F(DemoPackage, ItsStoryHasChaptersWithText) {
    const std::unique_ptr<CourseFile> courseFile = Load("story.qel");
    ASSERT_NE(courseFile, nullptr);
    TextCourse course;
    ASSERT_TRUE(LoadTextCourseState(*courseFile, course));
    ASSERT_GE(course.chapters.size(), 2u);
    for (std::size_t c = 0; c < course.chapters.size(); ++c) {
        if (IsLongTextChapter(course.chapters[c])) {
            EXPECT_GT(LongTextLength(course.chapters[c]), 50u) << c;
            continue;
        }
        const std::optional<ChapterTexts> texts = ReadChapterData(course, c);
        ASSERT_TRUE(texts) << c;
        EXPECT_FALSE(texts->text1.empty()) << c;
        EXPECT_FALSE(texts->text2.empty()) << c;
    }
}

}  // namespace
}  // namespace vane::qelgen
