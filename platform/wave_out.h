// Wave output: the sound device the player writes PCM buffers to. The desktop
// implementation plays through ALSA; the tests use a headless device that
// records what it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vane {

// Interleaved linear PCM: 8-bit unsigned or 16-bit signed little-endian.
struct PcmFormat {
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;       // bytes of one sample of every channel
    std::uint32_t bytesPerSecond = 0;   // sampleRate * blockAlign

    bool operator==(const PcmFormat&) const = default;
};

// Full volume on both channels: left in the low half, right in the high half.
constexpr std::uint32_t kFullVolume = 0xFFFFFFFF;

class WaveOut {
public:
    // Called once for every written buffer, on the device's own thread, in the
    // order the buffers were written, after the buffer's sound has played.
    using DoneFn = std::function<void(std::size_t bufferId)>;

    virtual ~WaveOut() = default;

    // Opens the device with the format; false when there is no device or it
    // refuses the format (the program then goes on without sound).
    virtual bool Open(const PcmFormat& format, DoneFn done) = 0;
    // Queues a copy of data behind the buffers written before; bufferId comes
    // back in the done-callback. May be called from inside a done-callback.
    virtual bool Write(std::span<const std::byte> data, std::size_t bufferId) = 0;
    // Holds the queued buffers back until Restart; used right after Open only.
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    // Drops every queued buffer. No done-callback runs after Reset or Close
    // returns, so neither may be called from inside a done-callback, nor while
    // holding a lock that a done-callback takes.
    virtual void Reset() = 0;
    virtual void Close() = 0;

    // The software volume of our stream (not the system mixer); nullopt when
    // it cannot be read.
    virtual std::optional<std::uint32_t> Volume() = 0;
    virtual void SetVolume(std::uint32_t volume) = 0;
};

}  // namespace vane
