/*
 * Derives study minutes and the generator seed from the clock's Unix seconds, moved to a 1601
 * epoch and clamped at 0.
 */
#include "base/time_random.h"

#include "base/pseudo_random.h"
#include "platform/clock.h"

namespace vane {

namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

std::int64_t SecondsSince1601(Clock& clock) {
    const std::int64_t seconds = clock.UnixSeconds() + kSecondsFrom1601To1970;
    return seconds < 0 ? 0 : seconds;
}

}  // namespace

std::uint32_t MinutesSince1601(Clock& clock) {
    return static_cast<std::uint32_t>(SecondsSince1601(clock) / 60);
}

void SeedRandom(PseudoRandom& random, Clock& clock) {
    // The clock gives whole seconds, so the seed changes at most once per second.
    const auto fileTime = static_cast<std::uint64_t>(SecondsSince1601(clock)) * 10'000'000u;
    SeedPseudoRandom(random, static_cast<std::uint32_t>(fileTime & 0xFFFF'FFFFu) >> 16);
}

}  // namespace vane
