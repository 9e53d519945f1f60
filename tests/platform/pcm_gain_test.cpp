/*
 * Checks ApplyPcmGain on small buffers of 8- and 16-bit samples, mono and stereo, with volumes
 * that hold a separate gain for each channel.
 */
#include "platform/pcm_gain.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace vane {
namespace {

struct GainCase {
    const char* name;
    std::uint16_t channels;
    std::uint16_t bits;
    // The low 16 bits are the left gain and the high 16 bits the right; 0xFFFF leaves a sample as
    // it is.
    std::uint32_t volume;
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
};

void PrintTo(const GainCase& c, std::ostream* out) { *out << c.name; }

// 16-bit samples little-endian: 1000 = E8 03, -1000 = 18 FC, 499 = F3 01, -499 = 0D FE.
const GainCase kCases[] = {
    {"FullVolumeLeavesSamples", 2, 16, kFullVolume, {0xE8, 0x03, 0x18, 0xFC}, {0xE8, 0x03, 0x18, 0xFC}},
    {"HalfOnBothChannels", 2, 16, 0x7FFF7FFF, {0xE8, 0x03, 0x18, 0xFC}, {0xF3, 0x01, 0x0D, 0xFE}},
    {"LeftInTheLowHalfRightInTheHigh", 2, 16, 0x0000FFFF, {0xE8, 0x03, 0xE8, 0x03}, {0xE8, 0x03, 0x00, 0x00}},
    {"MonoTakesTheLeftGain", 1, 16, 0x0000FFFF, {0xE8, 0x03, 0x18, 0xFC}, {0xE8, 0x03, 0x18, 0xFC}},
    {"EightBitIsCentredOn128", 1, 8, 0x7FFF7FFF, {128, 255, 0}, {128, 191, 65}},
    {"SilenceAtZero", 1, 8, 0, {128, 255, 0}, {128, 128, 128}},
};

class PcmGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(PcmGainTest, ScalesEachChannel) {
    const GainCase& c = GetParam();
    PcmFormat format;
    format.channels = c.channels;
    format.bitsPerSample = c.bits;
    std::vector<std::byte> data;
    for (std::uint8_t b : c.in) data.push_back(static_cast<std::byte>(b));
    // At half gain 0x7FFF the result is truncated toward zero, so 1000 gives 499 and -1000 gives
    // -499. 8-bit samples are offset from 128 first, so 255 becomes 127, then 63, then 191, while
    // 0 ends as 65.
    ApplyPcmGain(data, format, c.volume);
    std::vector<std::uint8_t> out;
    for (std::byte b : data) out.push_back(std::to_integer<std::uint8_t>(b));
    EXPECT_EQ(out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Volumes, PcmGainTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
