#include "apps/qelinspect/text_output.h"

#include <cstdio>

#include "platform/utf8.h"

namespace vane {
namespace {

std::string Escape(const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    return escape;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

std::string JsonEscaped(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += Escape("\\u%04x", c);
        }
    }
    return out;
}

std::string JsonEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string JsonString(std::u16string_view text) { return "\"" + JsonEscaped(text) + "\""; }

std::string PrintableText(std::u16string_view text) {
    std::string out;
    std::u16string piece;
    const auto flush = [&] {
        out += Utf16ToUtf8(piece).value_or("");
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x20 || c == 0x7F) {
            flush();
            out += c == u'\n' ? "\\n" : c == u'\r' ? "\\r" : c == u'\t' ? "\\t" : Escape("\\u%04x", c);
        } else if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            piece += c;
            piece += text[++i];
        } else {
            piece += IsHigh(c) || IsLow(c) ? u'\uFFFD' : c;
        }
    }
    flush();
    return out;
}

}  // namespace vane
