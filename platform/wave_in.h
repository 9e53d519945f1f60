// Wave input: the capture device the voice recorder reads the learner's
// voice from. The desktop implementation captures through ALSA; the tests
// use a headless device whose bytes the test delivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/wave_out.h"

namespace vane {

class WaveIn {
public:
    // Called for every buffer the device hands back, full or (at Stop) with
    // what it holds, in the order the buffers were added; on the device's own
    // thread, or inside Stop. From then on the buffer is the caller's again.
    using DoneFn = std::function<void(std::uint32_t recordingId, std::size_t bufferId, std::size_t bytesRecorded)>;

    virtual ~WaveIn() = default;

    // Whether there is a capture device at all.
    virtual bool HasDevice() = 0;
    // Opens the device with the format for one recording, whose id comes back
    // with every buffer; false when it cannot be opened.
    virtual bool Open(const PcmFormat& format, std::uint32_t recordingId, DoneFn done) = 0;
    // Hands a buffer to the device, which fills it from its start after the
    // buffers added before; the memory must stay valid until it comes back
    // or the device is reset or closed.
    virtual bool AddBuffer(std::span<std::byte> buffer, std::size_t bufferId) = 0;
    virtual bool Start() = 0;
    // Stops capturing. The buffer being filled comes back with the bytes it
    // holds before Stop returns; the empty ones stay with the device.
    virtual void Stop() = 0;
    // Stops and lets go of every buffer without handing any back. No buffer
    // is written and no done-callback runs after Reset or Close returns, so
    // neither may be called from inside a done-callback.
    virtual void Reset() = 0;
    virtual void Close() = 0;
};

}  // namespace vane
