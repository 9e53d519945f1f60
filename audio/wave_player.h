// The wave player: plays the PCM of one bound audio source through the wave
// output. A ring of buffers stays queued on the device; each buffer that has
// played is refilled from the source on the device's thread, so the UI thread
// only starts, resumes and stops. Playback speed changes the output rate;
// positions are always those of the source.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "audio/audio_source.h"
#include "platform/wave_out.h"

namespace vane {

// Notification codes the player posts: a buffer finished and playback goes on,
// or the end (the last queued buffer finished and the source has no more).
constexpr std::uint32_t kPlayerProgress = 4;
constexpr std::uint32_t kPlayerEnd = 5;

enum class PlayerState : std::uint8_t { Closed = 0, Queued = 1, Playing = 3 };

struct PlayerBuffer {
    std::uint32_t sequence = 0;  // the sequence counter when the buffer was last written
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    std::uint32_t length = 0;    // bytes of data holding sound
    std::array<std::byte, kAudioBlockBytes> data{};
};

// The output rate for a speed in percent: r + r*s/100, truncated.
std::uint32_t SpeedAdjustedRate(std::uint32_t sampleRate, std::int16_t speedPercent);
// Device volume (left channel in the low half) as percent, and back.
int VolumeToPercent(std::uint32_t deviceVolume);
std::uint32_t PercentToVolume(int percent);

class WavePlayer {
public:
    // Called on the device's thread with a code, the position in ms and the
    // generation of the play that produced it.
    using Notify = std::function<void(std::uint32_t code, std::uint32_t positionMs, std::uint32_t generation)>;

    WavePlayer(std::size_t bufferCount, std::unique_ptr<WaveOut> device, Notify notify);
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;
    // Stops playback; no notification comes afterwards.
    ~WavePlayer();

    // Binds a source (not owned) at a speed; playback stops. Binding another
    // source than before starts it from 0 and clears its end limit.
    void Setup(AudioSource* source, std::int16_t speedPercent);
    // Opens the device, moves the source to startMs, sets its end limit and
    // queues the buffers paused. 1 queued (or the end posted at once), 0 failed.
    int Play(std::uint32_t startMs, std::uint32_t endLimitMs);
    // Starts the queued buffers, or plays on from the end of the last buffer
    // that finished before a stop. 1 playing, 0 nothing to play or failed.
    int Resume();
    // 1 when a device was open and is closed now. Every Stop and Play starts a
    // new generation; once Stop returns, no refill touches the source.
    int Stop();
    // Forgets the source and frees the buffers; the player must be stopped.
    void Release();

    bool GetVolume(int& percent);
    void SetVolume(int percent);

    AudioSource* Source();
    PlayerState State() const { return state_.load(); }
    std::uint32_t Generation() const { return generation_.load(); }

private:
    bool AllocateBuffers();
    PcmFormat OutputFormat() const;
    // Moves the source and fills and writes the buffers in order; false when
    // a write failed. Runs under the lock.
    bool QueueBuffers(std::uint32_t startMs, std::uint32_t endLimitMs);
    int StartQueued();
    // The device's done-callback: refills the buffer and posts progress or the end.
    void OnBufferDone(std::size_t index);

    const std::size_t bufferCount_;
    std::unique_ptr<WaveOut> device_;
    Notify notify_;
    std::atomic<PlayerState> state_{PlayerState::Closed};
    std::atomic<std::uint32_t> generation_{0};
    bool deviceOpen_ = false;  // UI thread only

    // Held by every refill on the device's thread from start to end.
    std::mutex lock_;
    AudioSource* source_ = nullptr;
    std::int16_t speedPercent_ = 0;
    std::uint32_t positionMs_ = 0;
    std::unique_ptr<PlayerBuffer[]> buffers_;
    std::uint32_t sequence_ = 0;
    bool endPosted_ = false;
};

}  // namespace vane
