// The test's wave input: captures nothing by itself; the test delivers the
// bytes, which fill the added buffers in order. A buffer that fills comes
// back at once, on the test's thread. Switches make the device missing, its
// open fail or its start fail.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/wave_in.h"

namespace vane::headless {

struct NullWaveInOptions {
    bool noDevice = false;
    bool failOpen = false;
    bool failStart = false;
};

class NullWaveIn final : public WaveIn {
public:
    explicit NullWaveIn(NullWaveInOptions options = {}) : options_(options) {}

    bool HasDevice() override { return !options_.noDevice; }
    bool Open(const PcmFormat& format, std::uint32_t recordingId, DoneFn done) override;
    bool AddBuffer(std::span<std::byte> buffer, std::size_t bufferId) override;
    bool Start() override;
    void Stop() override;
    void Reset() override;
    void Close() override;

    // Captures bytes while the device runs: they fill the buffers in order,
    // each full one coming back before Deliver returns. Returns how many
    // were taken; what finds no buffer is lost, as on a real device.
    std::size_t Deliver(std::span<const std::uint8_t> bytes);

    std::vector<PcmFormat> Formats();
    std::vector<std::string> Calls();
    std::size_t Held();  // buffers the device holds
    bool IsOpen();

private:
    struct HeldBuffer {
        std::span<std::byte> memory;
        std::size_t id = 0;
        std::size_t filled = 0;
    };
    void HandBack(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    NullWaveInOptions options_;
    std::uint32_t recordingId_ = 0;
    DoneFn done_;
    bool open_ = false;
    bool running_ = false;
    std::deque<HeldBuffer> held_;
    std::vector<PcmFormat> formats_;
    std::vector<std::string> calls_;
};

}  // namespace vane::headless
