// A wave output that keeps the pace of real time whatever the device does:
// each buffer is reported done no earlier than the clock says it would have
// played. Without a device (it cannot open, or refuses the format) the clock
// alone reports the buffers, so playback goes on silently at its own speed;
// a device that takes buffers faster than real time (a null sink) is held
// to the clock; a real device, a little slower or faster than the clock,
// keeps its own pace.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/wave_out.h"

namespace vane {

class ClockPacedWaveOut final : public WaveOut {
public:
    explicit ClockPacedWaveOut(std::unique_ptr<WaveOut> device);
    ~ClockPacedWaveOut() override;

    bool Open(const PcmFormat& format, DoneFn done) override;
    bool Write(std::span<const std::byte> data, std::size_t bufferId) override;
    void Pause() override;
    void Restart() override;
    void Reset() override;
    void Close() override;
    std::optional<std::uint32_t> Volume() override { return device_->Volume(); }
    void SetVolume(std::uint32_t volume) override { device_->SetVolume(volume); }

    // Whether the last Open reached the device.
    bool HasDevice();

private:
    using Clock = std::chrono::steady_clock;
    using Lock = std::unique_lock<std::mutex>;
    struct Written {
        std::size_t id = 0;
        std::uint64_t endByte = 0;  // bytes written through this buffer
        bool played = false;        // the device reported it (always, without one)
        Clock::time_point playedAt; // when the device reported it
    };

    void OnDevicePlayed(std::size_t bufferId);
    // When the clock lets the buffer be done.
    Clock::time_point Due(const Written& buffer) const;
    bool Ready() const;
    void ResetLocked(Lock& lock);
    void Run();

    std::unique_ptr<WaveOut> device_;
    std::mutex mutex_;
    std::condition_variable changed_;
    PcmFormat format_;
    DoneFn done_;
    bool open_ = false;
    bool deviceOpen_ = false;
    bool running_ = false;
    bool inCallback_ = false;
    bool quit_ = false;
    std::uint64_t resets_ = 0;
    std::deque<Written> written_;  // not yet reported done, in order
    std::uint64_t bytesWritten_ = 0;
    std::uint64_t doneByte_ = 0;  // bytes written through the last buffer done or dropped
    // The clock: the byte anchorByte_ plays at anchorTime_.
    Clock::time_point anchorTime_;
    std::uint64_t anchorByte_ = 0;
    std::thread thread_;  // last: starts after every member above exists
};

}  // namespace vane
