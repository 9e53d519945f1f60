// Courseware text made safe to print: as a JSON string, or as UTF-8 for a
// terminal with control characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace vane {

// JSON string contents: ASCII as is (quote, backslash and control
// characters escaped), every other UTF-16 unit as \uXXXX, so that any text,
// even one with a lone surrogate, stays valid JSON.
std::string JsonEscaped(std::u16string_view text);
// UTF-8 contents: quote, backslash and control characters escaped, other
// bytes as they are.
std::string JsonEscaped(std::string_view text);
// The same between quotes.
std::string JsonString(std::u16string_view text);
// UTF-8 on one line: line feeds, returns and tabs as \n, \r and \t, other
// control characters as \uXXXX, a lone surrogate as U+FFFD.
std::string PrintableText(std::u16string_view text);

}  // namespace vane
