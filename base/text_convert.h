// Text conversions between 8-bit bytes and UTF-16 units, and the comparison
// of names without regard to the case of ASCII letters.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vane {

// The first count bytes of buffer's storage (8-bit text read from a file)
// become the first count units of buffer; works from the end so that no byte
// is overwritten before it is read. Returns the number of units made.
std::size_t WidenBytesInPlace(std::span<char16_t> buffer, std::size_t count);

// True when a and b have the same length and differ at most in the case of
// ASCII letters (file names, extensions and URL schemes are compared so).
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace vane
