/*
 * Tests finding the MP3 audio that goes with a course reference. For a file reference this is the
 * same-named .mp3 in the device's data folder. For embedded courseware it is the MP3 bytes in
 * front of the container's tag. A parametrised suite alters a container's tag byte or last four
 * bytes and expects AudioBytesBeforeEmbeddedCourse to find no embedded audio.
 */
#include "audio/companion_mp3_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include "course/course_ref.h"
#include "tests/audio/audio_test_support.h"
#include "tests/core/test_device.h"
#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

using fixtures::Bytes;
using testing::TestDevice;
using testing::WriteHostFile;

// A failed MakeCourseRef only marks the test as failed. The reference is still returned and used.
CourseRef RefTo(std::u16string_view path, CourseRefKind kind) {
    CourseRef ref;
    EXPECT_TRUE(MakeCourseRef(path, kCourseRefSlot, ref));
    ref.kind = static_cast<std::uint8_t>(kind);
    return ref;
}

TEST(CompanionAudio, CoursewareFileHasTheMp3OfTheSameName) {
    TestDevice device;
    const Bytes audio = fixtures::ReadAudioFixture("tones-8k-mono-8k.mp3");
    WriteHostFile(device.DataFolder() / "lesson.mp3", audio);
    const std::unique_ptr<Mp3Source> source =
        OpenMp3Source(device.ctx, RefTo(u"\\My Documents\\lesson.qel", CourseRefKind::File));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->SampleRate(), 8000u);
    // No other.mp3 was written, so this reference opens nothing.
    EXPECT_EQ(OpenMp3Source(device.ctx, RefTo(u"\\My Documents\\other.qel", CourseRefKind::File)), nullptr);
    // A clip of any extension is read as its "mp3" namesake.
    WriteHostFile(device.DataFolder() / "clip.mp3", audio);
    EXPECT_NE(OpenMp3Source(device.ctx, RefTo(u"\\My Documents\\clip.dat", CourseRefKind::File)), nullptr);
}

// The courseware behind the audio holds frames of the same stream: they must
// not become part of the sound.
Bytes ContainerFor(const Bytes& audio) { return fixtures::MakeEmbeddedContainer(audio, audio); }

TEST(CompanionAudio, EmbeddedCoursewarePlaysOnlyTheAudioBeforeItsTag) {
    TestDevice device;
    const Bytes audio = fixtures::ReadAudioFixture("tones-22k-mono-32k.mp3");
    const std::unique_ptr<Mp3Source> alone = testing::OpenMp3Bytes(audio);
    ASSERT_NE(alone, nullptr);
    // The container holds the stream twice, so a frame count and duration equal to the lone MP3's
    // show that only the first copy is played.
    WriteHostFile(device.DataFolder() / "book.qel", ContainerFor(audio));
    const std::unique_ptr<Mp3Source> source =
        OpenMp3Source(device.ctx, RefTo(u"\\My Documents\\book.qel", CourseRefKind::Embedded));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->FrameCount(), alone->FrameCount());
    EXPECT_EQ(source->DurationMs(), alone->DurationMs());
}

TEST(CompanionAudio, EmbeddedAudioIsNeverReadPastItsTag) {
    const Bytes audio = fixtures::ReadAudioFixture("tones-22k-mono-32k.mp3");
    auto file = std::make_unique<fixtures::MemoryFile>(ContainerFor(audio));
    // The audio length is read from the container itself and must equal the size of the MP3 placed
    // in front of the tag.
    const std::optional<std::uint64_t> audioBytes = AudioBytesBeforeEmbeddedCourse(*file);
    ASSERT_EQ(audioBytes, audio.size());
    file->readEnd = audio.size();  // the source may read nothing from the tag on
    Mp3Source source;
    // The source is limited to audioBytes and read to its end, then read again after a seek to its
    // last millisecond. Both paths reach the bytes just before the tag.
    ASSERT_TRUE(source.OpenFile(std::move(file), *audioBytes));
    testing::ReadAll(source);
    source.Seek(source.DurationMs() - 1);
    testing::ReadAll(source);
}

struct ContainerCase {
    const char* name;
    Bytes (*make)(const Bytes& audio);
};

void PrintTo(const ContainerCase& c, std::ostream* out) { *out << c.name; }

Bytes WithBase(Bytes container, std::uint32_t base) {
    // Writes base little-endian into the last four bytes, so a base of 10 becomes 0A 00 00 00.
    for (int i = 0; i < 4; ++i) container[container.size() - 4 + i] = static_cast<std::uint8_t>(base >> (8 * i));
    return container;
}

// Each maker gives a file with no embedded audio to find: a bare MP3, a 15-byte file, or a
// container whose last four bytes or tag byte are altered. The lambdas capture nothing, so they
// convert to the make function pointer.
const ContainerCase kNoCourseware[] = {
    {"PlainMp3", [](const Bytes& audio) { return audio; }},
    {"TinyFile", [](const Bytes&) { return Bytes(15, 0); }},
    {"BaseZero", [](const Bytes& audio) { return WithBase(ContainerFor(audio), 0); }},
    {"BaseInsideTheTag", [](const Bytes& audio) { return WithBase(ContainerFor(audio), 10); }},
    {"BaseTooNearTheEnd",
     [](const Bytes& audio) {
         const Bytes container = ContainerFor(audio);
         // The value is set 15 bytes before the end of the container.
         return WithBase(container, static_cast<std::uint32_t>(container.size() - 15));
     }},
    {"WrongTag",
     [](const Bytes& audio) {
         Bytes container = ContainerFor(audio);
         // Index audio.size() is the first byte after the audio, which is where the container's
         // tag begins.
         container[audio.size()] = 'N';
         return container;
     }},
};

class NoEmbeddedCourseTest : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(NoEmbeddedCourseTest, HasNoEmbeddedAudio) {
    fixtures::MemoryFile file(GetParam().make(fixtures::ReadAudioFixture("tones-8k-mono-8k.mp3")));
    // The maker's result is wrapped as an in-memory file and must yield no length at all.
    EXPECT_EQ(AudioBytesBeforeEmbeddedCourse(file), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Files, NoEmbeddedCourseTest, ::testing::ValuesIn(kNoCourseware),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
