/*
 * Runs playback through the application's one wave player and keeps ctx.playbackState,
 * activeSource and playbackRange in step with it. Notifications come back through
 * DispatchAudioEvent, which drops those of an older generation or recording before updating state
 * and calling the registered handler. ControlPlayback turns toggle, stop and resume into player
 * calls only when the state allows. PlayAudioRange stops, queues a range and leaves the state
 * Stopped before an optional resume. Without a player most calls return 0 or do nothing.
 */
#include "audio/playback.h"

#include <algorithm>

#include "audio/recorder.h"
#include "core/app_context.h"

namespace vane {
namespace {

std::uint32_t CurrentGeneration(const AppContext& ctx) {
    // Without a player the generation reads 0.
    return ctx.globalPlayer ? ctx.globalPlayer->Generation() : 0;
}

bool IsPlayerEvent(AudioEvent event) { return event == AudioEvent::Progress || event == AudioEvent::End; }

bool IsRecorderEvent(AudioEvent event) {
    return event == AudioEvent::RecordingProgress || event == AudioEvent::RecordingFinished;
}

}  // namespace

int DispatchAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs, std::uint32_t generation) {
    // What a play or stop since left in the queue belongs to sound that no longer plays.
    if (IsPlayerEvent(event) && generation != CurrentGeneration(ctx)) return 0;
    // Likewise what an earlier recorder, or this one before it stopped, left there.
    if (IsRecorderEvent(event) && !IsCurrentRecording(ctx, generation, event == AudioEvent::RecordingProgress))
        return 0;
    // Voice library audio only sets Stopped on Stopped or End; it never moves the position or
    // reaches the handler.
    if (ctx.activeSource != nullptr && ctx.activeSource == ctx.voiceLibraryAudio.get()) {
        if (event == AudioEvent::Stopped || event == AudioEvent::End) ctx.playbackState = PlaybackState::Stopped;
        return 0;
    }
    switch (event) {
    case AudioEvent::Resumed: ctx.playbackState = PlaybackState::Playing; break;
    case AudioEvent::Stopped:
    case AudioEvent::End: ctx.playbackState = PlaybackState::Stopped; break;
    // Progress and other events record the position they carry.
    default: ctx.playbackRange.position = positionMs; break;
    }
    return ctx.handlers.audioEvent(ctx, event, positionMs, ctx.playbackState);
}

int ControlPlayback(AppContext& ctx, int operation) {
    if (ctx.activeSource == nullptr) return 0;
    if (operation == kPlaybackToggle)
        operation = ctx.playbackState == PlaybackState::Playing ? kPlaybackStop : kPlaybackResume;
    if (operation == kPlaybackStop) {
        // Stop only from Playing, and only when the player reports 1.
        if (ctx.playbackState != PlaybackState::Playing) return 0;
        if (StopOrResumePlayer(ctx, ctx.activeSource, 0) != 1) return 0;
        // The current generation is passed so this event is not taken as stale.
        DispatchAudioEvent(ctx, AudioEvent::Stopped, ctx.playbackRange.position, CurrentGeneration(ctx));
        return 1;
    }
    // Resume only from Stopped; any nonzero player result counts.
    if (ctx.playbackState != PlaybackState::Stopped) return 0;
    if (StopOrResumePlayer(ctx, ctx.activeSource, 1) == 0) return 0;
    DispatchAudioEvent(ctx, AudioEvent::Resumed, ctx.playbackRange.position, CurrentGeneration(ctx));
    return 1;
}

int PlayAudioRange(AppContext& ctx, std::uint32_t startMs, std::uint32_t endLimitMs, int startNow) {
    if (ctx.activeSource == nullptr) {
        ctx.playbackState = PlaybackState::None;
        return 0;
    }
    // Stopping first dispatches Stopped when something is playing.
    ControlPlayback(ctx, kPlaybackStop);
    const int queued = QueuePlayerRange(ctx, ctx.activeSource, startMs, endLimitMs);
    // Stopped even when queuing fails, so a later resume is allowed.
    ctx.playbackState = PlaybackState::Stopped;
    if (startNow) return ControlPlayback(ctx, kPlaybackResume);
    return queued;
}

AudioSource* AttachPlayerSource(AppContext& ctx, AudioSource* source, std::int16_t speedPercent) {
    if (source == nullptr) return nullptr;
    if (ctx.globalPlayer) ctx.globalPlayer->Setup(source, speedPercent);
    return source;
}

int QueuePlayerRange(AppContext& ctx, AudioSource* source, std::uint32_t startMs, std::uint32_t endLimitMs) {
    if (source == nullptr || !ctx.globalPlayer) return 0;
    return ctx.globalPlayer->Play(startMs, endLimitMs);
}

int StopOrResumePlayer(AppContext& ctx, AudioSource* source, int resume) {
    if (!ctx.globalPlayer) return 0;
    if (resume == 0) return ctx.globalPlayer->Stop();
    // Resuming needs a source.
    return source != nullptr ? ctx.globalPlayer->Resume() : 0;
}

void ClosePlayerSource(AppContext& ctx, std::unique_ptr<AudioSource>& source) {
    AudioSource* closing = source.get();
    // Stops the player when the closing source is its own; a null source stops it without a
    // release.
    if (ctx.globalPlayer && (closing == nullptr || ctx.globalPlayer->Source() == closing)) {
        ctx.globalPlayer->Stop();
        if (closing != nullptr) ctx.globalPlayer->Release();
    }
    if (closing == nullptr) return;
    // activeSource is cleared before the source is destroyed, so it never points at a freed
    // object.
    if (ctx.activeSource == closing) ctx.activeSource = nullptr;
    source.reset();
}

int PlayerVolume(AppContext& ctx, int volume) {
    if (volume < 0) {
        int percent = 0;
        return ctx.globalPlayer && ctx.globalPlayer->GetVolume(percent) ? percent : -1;
    }
    // Negative values query; others are capped at 100 and returned even without a player, so 150
    // gives 100.
    volume = std::min(volume, 100);
    if (ctx.globalPlayer) ctx.globalPlayer->SetVolume(volume);
    return volume;
}

}  // namespace vane
