// The companion audio of an opened courseware: the MP3 file of the same path
// with the extension "mp3" (or, for a courseware embedded behind its audio,
// the audio in front of it), opened and bound to the player.
#pragma once

namespace vane {

struct AppContext;
struct CourseRef;

// Stops playback and closes the previous course audio. When the current mode
// uses courseware audio, opens the companion audio of ref as the course audio
// and binds it to the player at the mode's speed: the course audio and the
// active source are then set and playback is Stopped with nothing queued yet.
// Without companion audio, or in a mode that plays none, both are null and
// the playback state is None.
void OpenCompanionAudio(AppContext& ctx, const CourseRef& ref);

}  // namespace vane
