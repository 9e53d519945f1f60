// The test's wave output: plays nothing, records every format opened, every
// byte played (volume applied) and every call. Done-callbacks run on the
// device's own thread, either when the test completes buffers one by one or
// at a pace of the format's byte rate; opens and writes can be made to fail.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave_out.h"

namespace vane::headless {

enum class WaveOutPace : std::uint8_t {
    Manual,  // buffers play only when the test calls Complete
    Paced,   // buffers play at the byte rate times the speed factor
};

struct NullWaveOutOptions {
    WaveOutPace pace = WaveOutPace::Manual;
    double speedFactor = 1.0;  // paced: how much faster than real time
    bool failOpen = false;
    int failWriteAt = 0;       // the k-th write after an open fails (1 = the first); 0 none
    bool failVolumeRead = false;
    bool keepPlayed = true;    // false: played bytes are not kept (long soaks)
};

class NullWaveOut final : public WaveOut {
public:
    explicit NullWaveOut(NullWaveOutOptions options = {});
    ~NullWaveOut() override;

    bool Open(const PcmFormat& format, DoneFn done) override;
    bool Write(std::span<const std::byte> data, std::size_t bufferId) override;
    void Pause() override;
    void Restart() override;
    void Reset() override;
    void Close() override;
    std::optional<std::uint32_t> Volume() override;
    void SetVolume(std::uint32_t volume) override;

    // Manual pace: plays the n oldest queued buffers while the device runs
    // and returns when their done-callbacks have run; returns how many played.
    std::size_t Complete(std::size_t n);
    // Changes the options; a failing write counts from the next open.
    void SetOptions(const NullWaveOutOptions& options);

    std::vector<PcmFormat> Formats();
    std::vector<std::uint8_t> Played();
    std::vector<std::string> Calls();
    std::size_t Queued();
    bool IsOpen();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::vector<std::byte> data;
        std::size_t id = 0;
    };

    void Run();
    bool Playable() const;
    void ResetLocked(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    NullWaveOutOptions options_;
    PcmFormat format_;
    DoneFn done_;
    bool open_ = false;
    bool running_ = false;
    bool inCallback_ = false;
    bool quit_ = false;
    std::deque<Pending> queue_;
    std::size_t toComplete_ = 0;
    std::size_t writes_ = 0;
    Clock::time_point playStart_;  // paced: when the front buffer began to play
    std::uint32_t volume_ = kFullVolume;
    std::vector<PcmFormat> formats_;
    std::vector<std::uint8_t> played_;
    std::vector<std::string> calls_;
    std::thread thread_;  // last: starts after every member above exists
};

}  // namespace vane::headless
