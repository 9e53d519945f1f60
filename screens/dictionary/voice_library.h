// Pronunciations from the chosen voice library.
#pragma once

#include <optional>
#include <string_view>

namespace vane {

struct AppContext;

// Opens the voice library at the first attempt and finds word's
// pronunciation (none: keeps the one found last); true when there is one.
bool LookUpVoice(AppContext& ctx, std::optional<std::u16string_view> word);
// Finds word's pronunciation and, with play, plays it from the voice
// library's audio; false when there is none.
bool LookUpAndSpeak(AppContext& ctx, std::optional<std::u16string_view> word, bool play);

}  // namespace vane
