// Number texts: decimal and hexadecimal formatting, a simple printf-like
// formatter for the message texts, and decimal parsing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vane {

enum NumberForm : int {
    kUnsignedDecimal = 0,  // "%u"
    kSignedDecimal = 1,    // "%d": the 32 bits read as a two's-complement value
    kLowerHex = 2,         // "%x"
};

// The value in the given form; any other form gives unsigned decimal.
std::u16string FormatNumber(std::uint32_t value, NumberForm form);
std::string FormatNumberNarrow(std::uint32_t value, NumberForm form);

// Copies format, replacing each "%u", "%x" and "%d" by the next value in that
// form. A "%" followed by anything else, and a "%" at the end, stay as they
// are. A directive beyond the last value shows 0.
std::u16string FormatSimple(std::u16string_view format, std::span<const std::uint32_t> values);

// The value of the text's leading decimal digits (0 when there are none);
// a value too large for 32 bits gives the largest 32-bit value.
std::uint32_t ParseDecimal(std::string_view text);

}  // namespace vane
