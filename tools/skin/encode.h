// Writes the skin's pictures: 8-bit palette PNG files and the tiny GIF items.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/skin/canvas.h"

namespace vane::skin {

// The picture with at most 256 colours. Colours listed in keep, and the most
// common colours, stay exact, so that flat areas match the fills the program
// draws next to them; the rest is reduced by median cut.
std::vector<std::uint8_t> EncodePalettePng(const Canvas& canvas, std::span<const Rgb> keep);

// A GIF of the given size in one colour.
std::vector<std::uint8_t> EncodeSolidGif(int width, int height, Rgb colour);

}  // namespace vane::skin
