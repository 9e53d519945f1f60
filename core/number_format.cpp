/*
 * Formats 32-bit values as unsigned decimal, signed decimal or lower-case hex, and widens them to
 * UTF-16. FormatSimple expands %u, %x and %d placeholders with such values, and ParseDecimal reads
 * leading digits with saturation.
 */
#include "core/number_format.h"

#include <charconv>
#include <limits>

namespace vane {

std::string FormatNumberNarrow(std::uint32_t value, NumberForm form) {
    char digits[16];
    std::to_chars_result written{};
    switch (form) {
    case kSignedDecimal:
        // The bits are read as signed, so 0xFFFFFFFF prints -1. Sixteen chars hold the longest
        // result, -2147483648.
        written = std::to_chars(digits, digits + sizeof digits, static_cast<std::int32_t>(value));
        break;
    case kLowerHex:
        written = std::to_chars(digits, digits + sizeof digits, value, 16);
        break;
    default:
        written = std::to_chars(digits, digits + sizeof digits, value);
        break;
    }
    return std::string(digits, written.ptr);
}

std::u16string FormatNumber(std::uint32_t value, NumberForm form) {
    const std::string narrow = FormatNumberNarrow(value, form);
    // Digits, '-' and hex letters are ASCII, so widening each char is exact.
    return std::u16string(narrow.begin(), narrow.end());
}

std::u16string FormatSimple(std::u16string_view format, std::span<const std::uint32_t> values) {
    std::u16string out;
    out.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char16_t letter = i + 1 < format.size() ? format[i + 1] : u'\0';
        // Only %u, %x and %d are placeholders; any other '%', and a trailing one, is copied as it
        // stands. Values are used in order, and a missing one prints 0: u"%u/%x" with {255} gives
        // "255/0".
        if (format[i] != u'%' || (letter != u'u' && letter != u'x' && letter != u'd')) {
            out += format[i];
            continue;
        }
        const NumberForm form = letter == u'x' ? kLowerHex
                                : letter == u'd' ? kSignedDecimal
                                                 : kUnsignedDecimal;
        out += FormatNumber(next < values.size() ? values[next] : 0, form);
        ++next;
        ++i;
    }
    return out;
}

// Stops at the first non-digit: "12ab" gives 12, and empty text gives 0.
std::uint32_t ParseDecimal(std::string_view text) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        // Saturates instead of wrapping. With 429496729 read so far, digit 6 meets (4294967295 -
        // 6) / 10 = 429496728 and gives the maximum. Digit 5 meets 429496729 and yields exactly
        // 4294967295.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace vane
