/*
 * Advances the state by a fixed multiply and add modulo 2^32 and returns its bits 16 to 30.
 */
#include "base/pseudo_random.h"

namespace vane {

void SeedPseudoRandom(PseudoRandom& random, std::uint32_t seed) { random.state = seed; }

std::uint16_t NextPseudoRandom(PseudoRandom& random) {
    random.state = random.state * 214013u + 2531011u;
    return static_cast<std::uint16_t>((random.state >> 16) & kPseudoRandomMax);
}

}  // namespace vane
