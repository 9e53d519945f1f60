// Source positions: milliseconds of the source, derived from sample and byte
// counts in 64-bit arithmetic so that they never drift.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vane {

// An end limit that never stops a source.
constexpr std::uint32_t kNoEndLimit = 0xFFFFFFFF;
// The latest position a source reports; kNoEndLimit stays unreachable.
constexpr std::uint32_t kLatestPosition = kNoEndLimit - 1;

// The time of a sample count, truncated to whole milliseconds.
constexpr std::uint32_t SamplesToMilliseconds(std::uint64_t samples, std::uint32_t sampleRate) {
    if (sampleRate == 0) return 0;
    const std::uint64_t ms = samples / sampleRate * 1000 + samples % sampleRate * 1000 / sampleRate;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, kLatestPosition));
}

// The first sample at or after a time; rounding up makes
// SamplesToMilliseconds(MillisecondsToSamples(ms)) == ms for every rate of
// at least 1000 Hz.
constexpr std::uint64_t MillisecondsToSamples(std::uint32_t ms, std::uint32_t sampleRate) {
    return (static_cast<std::uint64_t>(ms) * sampleRate + 999) / 1000;
}

// The time of a byte count of PCM, truncated to whole milliseconds.
constexpr std::uint32_t BytesToMilliseconds(std::uint64_t bytes, std::uint32_t bytesPerSecond) {
    return SamplesToMilliseconds(bytes, bytesPerSecond);
}

}  // namespace vane
