/*
 * Converts between UTF-8 and UTF-16 in one pass each, returning nullopt at the first malformed
 * sequence instead of substituting anything. Decoding takes the sequence length from the lead
 * byte, folds in six bits per continuation byte and splits code points above U+FFFF into surrogate
 * pairs. Encoding joins the pairs back and emits one to four bytes.
 */
#include "platform/utf8.h"

namespace vane {

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // UTF-16 never needs more code units than the UTF-8 input has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the input is rejected.
        if (text.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // For é, bytes C3 A9: code starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong three- and four-byte forms; the other tests reject values
        // past U+10FFFF and encoded surrogates.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        // U+1F600 becomes 0xF600 after the subtraction, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate must be followed by a low one. D83D DE00 rejoins to 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600.
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace vane
