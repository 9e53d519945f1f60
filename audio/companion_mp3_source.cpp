/*
 * Opens the MP3 audio that belongs to a courseware reference. For a courseware file it is the file
 * at the same path with the extension swapped to mp3. For a courseware embedded at the end of a
 * container it is the container's own bytes up to the embedded tag. Every path ends in
 * OpenMp3SourceOn, which turns a missing handle or a failed OpenFile into null, so callers test
 * one pointer.
 */
#include "audio/companion_mp3_source.h"

#include "core/app_context.h"
#include "course/course_header.h"
#include "course/course_paths.h"
#include "course/course_ref.h"

namespace vane {
namespace {

// Takes the handle over; the source is dropped when OpenFile rejects the file.
std::unique_ptr<Mp3Source> OpenMp3SourceOn(FileHandle file, std::uint64_t byteLimit) {
    if (!file) return nullptr;
    auto source = std::make_unique<Mp3Source>();
    if (!source->OpenFile(std::move(file), byteLimit)) return nullptr;
    return source;
}

}  // namespace

std::optional<std::uint64_t> AudioBytesBeforeEmbeddedCourse(File& file) {
    const std::optional<std::uint64_t> base = FindCourseBase(file, true);
    if (!base) return std::nullopt;
    // The audio ends where the embedded tag begins, kEmbeddedTagSize bytes before the course base.
    return *base - kEmbeddedTagSize;
}

std::unique_ptr<Mp3Source> OpenMp3SourceAtPath(AppContext& ctx, std::u16string_view path,
                                               std::uint64_t byteLimit) {
    return OpenMp3SourceOn(ctx.host->Files().Open(path, OpenMode::ReadBesideWriter), byteLimit);
}

std::unique_ptr<Mp3Source> OpenMp3Source(AppContext& ctx, const CourseRef& ref) {
    switch (static_cast<CourseRefKind>(ref.kind)) {
    case CourseRefKind::File: {
        // A copy is changed so the caller's reference keeps its path; a failed swap yields null.
        CourseRef companion = ref;
        return SwapPathExtension(companion, u"mp3") ? OpenMp3SourceAtPath(ctx, companion.Path()) : nullptr;
    }
    case CourseRefKind::Embedded: {
        // One handle serves both steps: the audio length is measured through it, then it moves
        // into the source.
        FileHandle container = ctx.host->Files().Open(ref.Path(), OpenMode::ReadBesideWriter);
        if (!container) return nullptr;
        const std::optional<std::uint64_t> audioBytes = AudioBytesBeforeEmbeddedCourse(*container);
        return audioBytes ? OpenMp3SourceOn(std::move(container), *audioBytes) : nullptr;
    }
    default: return nullptr;
    }
}

}  // namespace vane
