// Text copies between UTF-16 units and 8-bit bytes. Every destination comes
// with its size: nothing is written past it, and a copy that does not fit is
// cut so that the terminator still fits. Each returns the position behind
// what it wrote (for a terminated copy: the terminator's position).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vane {

// Copies count units of src (or, with count 0, src up to its first NUL) and
// a terminator.
std::size_t CopyWideChars(std::span<char16_t> dst, std::u16string_view src, std::size_t count = 0);
// Each byte of src up to its first NUL becomes one unit; terminated.
std::size_t WidenString(std::span<char16_t> dst, std::string_view src);
// The low byte of each of the first count units of src; no terminator.
std::size_t NarrowChars(std::span<char> dst, std::u16string_view src, std::size_t count);
// The low byte of each unit of src up to its first NUL; terminated.
std::size_t NarrowString(std::span<char> dst, std::u16string_view src);
// src up to its first NUL; terminated.
std::size_t CopyNarrowString(std::span<char> dst, std::string_view src);
// The first count bytes of buffer's storage (8-bit text read from a file)
// become the first count units of buffer; works from the end so that no byte
// is overwritten before it is read. Returns the number of units made.
std::size_t WidenBytesInPlace(std::span<char16_t> buffer, std::size_t count);

// True when a and b have the same length and differ at most in the case of
// ASCII letters (file names, extensions and URL schemes are compared so).
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace vane
