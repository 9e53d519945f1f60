/*
 * Stops playback and tears down the old course audio before a courseware opens. Then, only in
 * modes using courseware audio, it opens the companion MP3 and attaches it to the player.
 */
#include "library/companion_audio.h"

#include "audio/companion_mp3_source.h"
#include "audio/playback.h"
#include "core/app_context.h"

namespace vane {

void OpenCompanionAudio(AppContext& ctx, const CourseRef& ref) {
    ControlPlayback(ctx, kPlaybackStop);
    ClosePlayerSource(ctx, ctx.courseAudio);
    ctx.activeSource = nullptr;
    ctx.playbackState = PlaybackState::None;
    if (!ctx.usesCoursewareAudio) return;
    ctx.courseAudio = OpenMp3Source(ctx, ref);
    ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), ctx.speedPercent);
    // Stopped only when attaching produced a source; otherwise it stays None.
    if (ctx.activeSource != nullptr) ctx.playbackState = PlaybackState::Stopped;
}

}  // namespace vane
