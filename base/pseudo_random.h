// The program's own pseudo-random generator: a 32-bit linear congruential
// generator whose numbers are 15 bits wide (0 to 32767), the range the drill
// and quiz choices are designed for. Plain state, so tests seed it and get the
// same choices on every machine.
#pragma once

#include <cstdint>

namespace vane {

constexpr std::uint16_t kPseudoRandomMax = 32767;

struct PseudoRandom {
    std::uint32_t state = 1;
};

void SeedPseudoRandom(PseudoRandom& random, std::uint32_t seed);
// The next number, 0 to kPseudoRandomMax.
std::uint16_t NextPseudoRandom(PseudoRandom& random);

}  // namespace vane
