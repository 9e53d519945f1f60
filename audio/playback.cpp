#include "audio/playback.h"

#include "core/app_context.h"

namespace vane {

// The wave player arrives with the audio subsystem. Until then there is no
// source to stop, no output device and no event to dispatch.
void ControlPlayback(AppContext&, int) {}

void ClosePlayerSource(AppContext&, AudioSource*) {}

int PlayerVolume(AppContext&, int) { return -1; }

int DispatchAudioEvent(AppContext&, AudioEvent, std::uint32_t) { return 1; }

}  // namespace vane
