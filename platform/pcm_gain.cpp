/*
 * Scales interleaved PCM samples in place, choosing each sample's gain by its position within the
 * frame; 16-bit samples are read as signed little-endian values, and 8-bit ones are shifted to be
 * centred on zero before scaling.
 */
#include "platform/pcm_gain.h"

namespace vane {
namespace {

constexpr std::int32_t kUnity = 0xFFFF;

// Multiplies and then divides, truncating toward zero: sample 1000 at gain 0x8000 gives
// 1000*32768/65535 = 500.
std::int32_t Scale(std::int32_t sample, std::int32_t gain) { return sample * gain / kUnity; }

}  // namespace

void ApplyPcmGain(std::span<std::byte> data, const PcmFormat& format, std::uint32_t volume) {
    const auto left = static_cast<std::int32_t>(volume & 0xFFFF);
    const auto right = static_cast<std::int32_t>(volume >> 16);
    if ((left == kUnity && right == kUnity) || format.channels == 0) return;
    const std::size_t bytes = format.bitsPerSample == 16 ? 2 : 1;
    std::size_t channel = 0;
    for (std::size_t i = 0; i + bytes <= data.size(); i += bytes) {
        const std::int32_t gain = channel == 0 ? left : right;
        if (bytes == 2) {
            const auto raw = static_cast<std::uint16_t>(std::to_integer<std::uint16_t>(data[i]) |
                                                        std::to_integer<std::uint16_t>(data[i + 1]) << 8);
            const auto scaled = static_cast<std::uint16_t>(Scale(static_cast<std::int16_t>(raw), gain));
            data[i] = static_cast<std::byte>(scaled & 0xFF);
            data[i + 1] = static_cast<std::byte>(scaled >> 8);
        } else {
            const std::int32_t centred = std::to_integer<std::int32_t>(data[i]) - 128;
            data[i] = static_cast<std::byte>(Scale(centred, gain) + 128);
        }
        // Wraps the channel index, so with two channels the samples alternate left and right, and
        // with one channel every sample takes the left gain.
        channel = channel + 1 == format.channels ? 0 : channel + 1;
    }
}

}  // namespace vane
