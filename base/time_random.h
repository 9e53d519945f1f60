// The time unit of every stored study time, and the seeding of the
// pseudo-random generator.
#pragma once

#include <cstdint>

namespace vane {

class Clock;
struct PseudoRandom;

// Whole minutes since 1601-01-01 00:00 UTC of the clock's current time.
std::uint32_t MinutesSince1601(Clock& clock);

// Seeds the generator with the upper 16 bits of the low 32 bits of the
// clock's current time in 100-ns units since 1601.
void SeedRandom(PseudoRandom& random, Clock& clock);

}  // namespace vane
