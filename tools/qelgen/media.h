// Media for courseware fixtures and the demo, made without outside tools so
// that they are the same on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

// Silent MPEG-1 Layer III audio: 128 kbit/s, 44.1 kHz, mono frames of 417
// bytes whose side information is all zero, each decoding to 1152 zero
// samples. A range of frames lasts frames x 1152 / 44100 seconds exactly.
constexpr std::size_t kMp3FrameBytes = 417;
constexpr std::size_t kMp3FrameSamples = 1152;
constexpr std::uint32_t kMp3SampleRate = 44100;

Bytes SilentMp3(std::size_t frames);
// The fewest frames that last at least milliseconds.
std::size_t Mp3FramesFor(std::uint32_t milliseconds);

// A PNG picture of width x height pixels: a checkerboard of 4-pixel squares
// in two colours given as 0xRRGGBB. Empty when libpng fails.
Bytes CheckerPng(int width, int height, std::uint32_t colourA, std::uint32_t colourB);

}  // namespace vane::qelgen
