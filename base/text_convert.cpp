#include "base/text_convert.h"

#include <algorithm>

namespace vane {

std::size_t WidenBytesInPlace(std::span<char16_t> buffer, std::size_t count) {
    count = std::min(count, buffer.size());
    // Unit i covers bytes 2i and 2i+1, so from the end each byte is read
    // before its place is overwritten.
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (std::size_t i = count; i > 0; --i) buffer[i - 1] = bytes[i - 1];
    return count;
}

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    const auto fold = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return std::ranges::equal(a, b, [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace vane
