/*
 * Makes media without outside tools. Silent MP3 comes from repeating one fixed frame header at
 * every frame boundary of a zeroed buffer. Mp3FramesFor sizes such audio for a duration. A
 * checkerboard picture is encoded as PNG with libpng's simplified write API.
 */
#include "tools/qelgen/media.h"

#include <png.h>

#include <array>
#include <vector>

namespace vane::qelgen {
namespace {

// Sync, MPEG-1, Layer III without CRC; bitrate index 9 (128 kbit/s),
// 44.1 kHz, no padding; single channel.
constexpr std::array<std::uint8_t, 4> kSilentFrameHeader = {0xFF, 0xFB, 0x90, 0xC0};

}  // namespace

Bytes SilentMp3(std::size_t frames) {
    // The zero fill leaves every byte after each 4-byte header zero.
    Bytes audio(frames * kMp3FrameBytes, 0);
    for (std::size_t i = 0; i < frames; ++i) {
        std::copy(kSilentFrameHeader.begin(), kSilentFrameHeader.end(),
                  audio.begin() + static_cast<std::ptrdiff_t>(i * kMp3FrameBytes));
    }
    return audio;
}

std::size_t Mp3FramesFor(std::uint32_t milliseconds) {
    // Rounds up twice, milliseconds to samples and samples to frames: 1000 ms gives 44100 samples,
    // 38.3 frames, so 39.
    const std::uint64_t samples = (std::uint64_t{milliseconds} * kMp3SampleRate + 999) / 1000;
    return static_cast<std::size_t>((samples + kMp3FrameSamples - 1) / kMp3FrameSamples);
}

Bytes CheckerPng(int width, int height, std::uint32_t colourA, std::uint32_t colourB) {
    // A zero or negative size yields an empty result.
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The parity of x/4 + y/4 picks the colour: pixel (5, 2) gives 1 + 0, odd, so colourB.
            const std::uint32_t colour = ((x / 4 + y / 4) % 2 == 0) ? colourA : colourB;
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) * 3];
            // Splits 0xRRGGBB into red, green and blue bytes.
            pixel[0] = static_cast<std::uint8_t>(colour >> 16);
            pixel[1] = static_cast<std::uint8_t>(colour >> 8);
            pixel[2] = static_cast<std::uint8_t>(colour);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the needed size; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    // Trims to the byte count the second call reports.
    png.resize(size);
    return png;
}

}  // namespace vane::qelgen
