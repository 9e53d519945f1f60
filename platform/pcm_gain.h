// Software volume of a PCM stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/wave_out.h"

namespace vane {

// Scales data in place by volume (left gain in the low 16 bits, right gain in
// the high 16 bits, 0xFFFF = unchanged). Channel 0 takes the left gain, the
// other channels the right gain; 8-bit samples are unsigned around 128.
void ApplyPcmGain(std::span<std::byte> data, const PcmFormat& format, std::uint32_t volume);

}  // namespace vane
