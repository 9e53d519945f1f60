#include "course/companion_audio.h"

#include "core/app_context.h"
#include "course/course_paths.h"

namespace vane {

// Until the audio sources exist no source is made: the companion file is only
// looked for, so that the playback state is what the player will report. An
// embedded courseware's audio is the file that holds it.
void OpenCompanionAudio(AppContext& ctx, const CourseRef& ref) {
    ctx.courseAudio = nullptr;
    ctx.activeSource = nullptr;
    CourseRef companion = ref;
    const bool named = SwapPathExtension(companion, u"mp3") ||
                       ref.kind == static_cast<std::uint8_t>(CourseRefKind::Embedded);
    const bool found = named && ctx.host->Files().Exists(companion.Path());
    ctx.playbackState = found ? PlaybackState::Stopped : PlaybackState::None;
}

}  // namespace vane
