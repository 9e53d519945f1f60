// Playback control of the course audio through the wave player.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;
class AudioSource;

struct PlaybackRange {
    std::uint32_t start = 0;     // milliseconds of the source
    std::uint32_t endLimit = 0;
    std::uint32_t position = 0;
};

enum class PlaybackState : std::uint8_t { None = 0, Playing = 1, Stopped = 2 };

// Audio events as the screens receive them.
enum class AudioEvent : std::uint8_t {
    Resumed = 2,
    Progress = 3,
    Stopped = 4,
    End = 5,
    RecordingProgress = 11,
    RecordingFinished = 12,
};

// operation 0 stops playback.
void ControlPlayback(AppContext& ctx, int operation);
void ClosePlayerSource(AppContext& ctx, AudioSource* source);
// Sets the output volume (0-100); -1 only reads it. Returns the volume, or a
// negative value when there is no output device.
int PlayerVolume(AppContext& ctx, int volume);
// Updates the playback state and hands the event to the screen; a HandlerResult.
int DispatchAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs);

}  // namespace vane
