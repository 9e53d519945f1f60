#include "base/text_convert.h"

#include <algorithm>

namespace vane {

namespace {

template <typename Text>
Text UpToNul(Text text) {
    return text.substr(0, std::min(text.find(typename Text::value_type{}), text.size()));
}

// Writes convert(src[i]) for each unit that fits before the terminator, then
// the terminator; returns its position. An empty destination gets nothing.
template <typename Out, typename Text, typename Convert>
std::size_t CopyTerminated(std::span<Out> dst, Text src, Convert convert) {
    if (dst.empty()) return 0;
    const std::size_t count = std::min(src.size(), dst.size() - 1);
    std::ranges::transform(src.substr(0, count), dst.begin(), convert);
    dst[count] = Out{};
    return count;
}

char LowByte(char16_t unit) { return static_cast<char>(unit & 0xFF); }

char16_t WidenByte(char byte) { return static_cast<unsigned char>(byte); }

}  // namespace

std::size_t CopyWideChars(std::span<char16_t> dst, std::u16string_view src, std::size_t count) {
    src = count > 0 ? src.substr(0, count) : UpToNul(src);
    return CopyTerminated(dst, src, [](char16_t unit) { return unit; });
}

std::size_t WidenString(std::span<char16_t> dst, std::string_view src) {
    return CopyTerminated(dst, UpToNul(src), WidenByte);
}

std::size_t NarrowChars(std::span<char> dst, std::u16string_view src, std::size_t count) {
    count = std::min({count, src.size(), dst.size()});
    std::ranges::transform(src.substr(0, count), dst.begin(), LowByte);
    return count;
}

std::size_t NarrowString(std::span<char> dst, std::u16string_view src) {
    return CopyTerminated(dst, UpToNul(src), LowByte);
}

std::size_t CopyNarrowString(std::span<char> dst, std::string_view src) {
    return CopyTerminated(dst, UpToNul(src), [](char byte) { return byte; });
}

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
