/*
 * Finds the MP3 audio of a course. A file course uses a companion file whose path ends in "mp3" in
 * place of its last three characters. An embedded course uses the bytes before the embedded course
 * inside its container. Their end is found through a base offset in the container's last four
 * bytes and a tag just before that base.
 */
#include "audio/companion_audio.h"

#include <array>
#include <cstring>
#include <string>

#include "core/app_context.h"
#include "course/course_ref.h"
#include "platform/little_endian.h"

namespace vane {
namespace {

// The tag is compared with its terminating NUL, eleven bytes in all.
constexpr std::array<char, 11> kEmbeddedCourseTag = {'M', 'O', 'R', '_', 'Q', 'E', 'L', '_', 'K', 'J', '\0'};
constexpr std::uint64_t kSmallestContainer = 15;
constexpr std::size_t kBaseFieldBytes = 4;

// The path with its last three characters replaced by "mp3".
std::optional<std::u16string> CompanionAudioPath(std::u16string_view path) {
    // The last three characters are replaced whatever they are, so "a.qel" gives "a.mp3". A path
    // shorter than three characters gives nullopt.
    constexpr std::u16string_view kExtension = u"mp3";
    if (path.size() < kExtension.size()) return std::nullopt;
    std::u16string companion(path.substr(0, path.size() - kExtension.size()));
    companion += kExtension;
    return companion;
}

std::unique_ptr<Mp3Source> OpenMp3SourceOn(FileHandle file, std::uint64_t byteLimit) {
    if (!file) return nullptr;
    auto source = std::make_unique<Mp3Source>();
    if (!source->OpenFile(std::move(file), byteLimit)) return nullptr;
    return source;
}

bool ReadAt(File& file, std::uint64_t offset, void* buffer, std::size_t count) {
    return file.Seek(offset) && file.Read(buffer, count) == count;
}

}  // namespace

std::optional<std::uint64_t> AudioBytesBeforeEmbeddedCourse(File& file) {
    const std::optional<std::uint64_t> size = file.Size();
    if (!size || *size <= kSmallestContainer) return std::nullopt;
    std::array<std::uint8_t, kBaseFieldBytes> field{};
    if (!ReadAt(file, *size - kBaseFieldBytes, field.data(), field.size())) return std::nullopt;
    // The base offset is read little-endian from the last four bytes of the container.
    const std::uint64_t base = ReadLe32(field.data());
    // The base must leave room for the tag before it and lie below size minus kSmallestContainer.
    // For example, with size 1000 and base 600, the tag is read from 589 to 600, and 589 audio
    // bytes are reported.
    if (base < kEmbeddedCourseTag.size() || base >= *size - kSmallestContainer) return std::nullopt;
    const std::uint64_t tagOffset = base - kEmbeddedCourseTag.size();
    std::array<char, kEmbeddedCourseTag.size()> tag{};
    if (!ReadAt(file, tagOffset, tag.data(), tag.size()) || tag != kEmbeddedCourseTag) return std::nullopt;
    return tagOffset;
}

std::unique_ptr<Mp3Source> OpenMp3SourceAtPath(AppContext& ctx, std::u16string_view path,
                                               std::uint64_t byteLimit) {
    return OpenMp3SourceOn(ctx.host->Files().Open(path, OpenMode::ReadExisting), byteLimit);
}

std::unique_ptr<Mp3Source> OpenMp3Source(AppContext& ctx, const CourseRef& ref) {
    // Any other kind gets no audio source.
    switch (static_cast<CourseRefKind>(ref.kind)) {
    case CourseRefKind::File: {
        const std::optional<std::u16string> companion = CompanionAudioPath(ref.Path());
        return companion ? OpenMp3SourceAtPath(ctx, *companion) : nullptr;
    }
    case CourseRefKind::Embedded: {
        FileHandle container = ctx.host->Files().Open(ref.Path(), OpenMode::ReadExisting);
        if (!container) return nullptr;
        const std::optional<std::uint64_t> audioBytes = AudioBytesBeforeEmbeddedCourse(*container);
        // The byte count becomes the source's byte limit, so the MP3 source reads only the audio
        // in front of the tag.
        return audioBytes ? OpenMp3SourceOn(std::move(container), *audioBytes) : nullptr;
    }
    default: return nullptr;
    }
}

}  // namespace vane
