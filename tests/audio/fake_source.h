// A source whose blocks are known: block i spans [10 i, 10 i + 10) ms and each
// of its 1024 bytes is i & 0xFF. It counts reads made while the test has
// forbidden them (after a stop, before the source is freed).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "audio/audio_source.h"

namespace vane::testing {

class FakeSource final : public AudioSource {
public:
    static constexpr std::uint32_t kBlockMs = 10;

    explicit FakeSource(std::size_t blocks, std::uint32_t sampleRate = 44100);

    std::uint32_t GetDuration(std::uint64_t) override { return static_cast<std::uint32_t>(blocks_ * kBlockMs); }
    std::size_t Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) override;
    std::uint32_t Seek(std::uint32_t ms) override;

    std::vector<std::uint32_t> seeks;  // every position asked for
    std::chrono::microseconds readTime{0};  // how long a read takes, as decoding would
    std::atomic<bool> forbidden{false};
    std::atomic<int> forbiddenReads{0};

protected:
    bool Open() override { return true; }

private:
    std::size_t blocks_;
    std::size_t next_ = 0;
};

}  // namespace vane::testing
