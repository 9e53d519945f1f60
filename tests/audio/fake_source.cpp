/*
 * The constructor fixes 16-bit stereo at the given rate. Read serves block next_ and advances it,
 * and Seek moves next_ to the block that holds a time.
 */
#include "tests/audio/fake_source.h"

#include <algorithm>

namespace vane::testing {

FakeSource::FakeSource(std::size_t blocks, std::uint32_t sampleRate) : blocks_(blocks) {
    channels_ = 2;
    bitsPerSample_ = 16;
    sampleRate_ = sampleRate;
}

std::size_t FakeSource::Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) {
    // Counting both before and after the busy wait catches a read that was already running when
    // the test forbade reads.
    if (forbidden) ++forbiddenReads;
    const auto busyUntil = std::chrono::steady_clock::now() + readTime;
    while (std::chrono::steady_clock::now() < busyUntil) {
    }
    if (forbidden) ++forbiddenReads;
    // Both times are set before the end check, so an empty read still reports the position. After
    // 120 blocks both are 1200 ms.
    startMs = endMs = static_cast<std::uint32_t>(next_ * kBlockMs);
    if (next_ >= blocks_ || startMs >= EndLimit()) return 0;
    std::fill(block.begin(), block.end(), static_cast<std::byte>(next_ & 0xFF));
    ++next_;
    endMs = startMs + kBlockMs;
    return block.size();
}

std::uint32_t FakeSource::Seek(std::uint32_t ms) {
    seeks.push_back(ms);
    // The block index is clamped to the block count. Seek(25) gives block 2 and returns 20, and
    // Seek(5000) over 120 blocks returns 1200.
    next_ = std::min<std::size_t>(ms / kBlockMs, blocks_);
    return static_cast<std::uint32_t>(next_ * kBlockMs);
}

}  // namespace vane::testing
