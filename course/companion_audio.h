// The companion audio of an opened courseware: the MP3 file of the same path
// with the extension "mp3", opened and bound to the player.
#pragma once

namespace vane {

struct AppContext;
struct CourseRef;

// Opens the companion MP3 of ref as the course audio and binds it to the
// player at the mode's speed: afterwards the course audio and the active
// source are set and playback is Stopped with nothing queued yet, or, when
// there is no companion audio, both are null and the playback state is None.
void OpenCompanionAudio(AppContext& ctx, const CourseRef& ref);

}  // namespace vane
