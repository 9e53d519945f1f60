// Playback control: the application's layer over the one wave player. It
// keeps the playback state and range of the application object in step with
// the player and turns the player's notifications into audio events for the
// current screen. UI thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace vane {

struct AppContext;
class AudioSource;

struct PlaybackRange {
    std::uint32_t start = 0;     // milliseconds of the source
    std::uint32_t endLimit = 0;  // 0xFFFFFFFF: to the end of the source
    std::uint32_t position = 0;  // moved on by progress events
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

enum PlaybackOperation : int { kPlaybackStop = 0, kPlaybackResume = 1, kPlaybackToggle = 2 };

// Updates the playback state and position and hands the event to the screen;
// returns the screen's HandlerResult, or 0. Progress and end events of an
// earlier generation of the player (a play or stop since) are dropped, and
// so are recorder events stamped by another recorder than the live one
// (generation is then the recorder's stamp); events of the voice library's
// audio only update the state.
int DispatchAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs, std::uint32_t generation);

// Stops, resumes or toggles the active source's playback and raises the
// stopped or resumed event at once. 1 when it stopped or resumed, else 0
// (resuming after the end has nothing to resume).
int ControlPlayback(AppContext& ctx, int operation);

// Stops what plays, queues [startMs, endLimitMs) of the active source and,
// with startNow, starts it. With startNow the result of ControlPlayback;
// otherwise 1 queued, 0 not. 0 without an active source.
int PlayAudioRange(AppContext& ctx, std::uint32_t startMs, std::uint32_t endLimitMs, int startNow);

// Binds a source to the player at a speed and returns it; null binds nothing.
AudioSource* AttachPlayerSource(AppContext& ctx, AudioSource* source, std::int16_t speedPercent);
// Queues a range of whatever source is bound; 1 queued, 0 not.
int QueuePlayerRange(AppContext& ctx, AudioSource* source, std::uint32_t startMs, std::uint32_t endLimitMs);
// resume 0 stops (1 when a device was open); otherwise resumes (1 playing).
int StopOrResumePlayer(AppContext& ctx, AudioSource* source, int resume);
// Destroys a source. When it is bound to the player (or null) the player
// stops first; a bound source is unbound and the player's buffers freed. The
// active source is cleared when it was this one.
void ClosePlayerSource(AppContext& ctx, std::unique_ptr<AudioSource>& source);

// Sets the output volume (clamped to 100) and returns it; a negative value
// only reads it, -1 when it cannot be read.
int PlayerVolume(AppContext& ctx, int volume);

}  // namespace vane
