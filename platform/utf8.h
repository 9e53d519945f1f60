// UTF-8 and UTF-16, converted where text crosses into or out of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vane {

// nullopt for input that is not valid UTF-8 (overlong forms, surrogates).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
// nullopt for a lone surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace vane
