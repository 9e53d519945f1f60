/*
 * Routes the keypad's Back key through menu commands, and on the landscape profile maps letters
 * onto the star and digit keys.
 */
#include "keypad/keypad_keys.h"

#include <algorithm>
#include <string_view>

#include "core/app_context.h"
#include "core/commands.h"

namespace vane {

int RouteBackKey(AppContext& ctx) {
    if (ctx.selectionPopup) return HandleMenuCommand(ctx, cmd::kPopupCancel);
    if (ctx.shell.wordEntryBox && ctx.host->EraseWordEntryCharacter()) return kHandled;
    // std::max reports the key as handled even when the command returns less than kHandled.
    return std::max(HandleMenuCommand(ctx, cmd::kMainScreen), static_cast<int>(kHandled));
}

std::uint32_t TranslateLetterKey(const ScreenProfile& profile, std::uint32_t key) {
    if (profile.id != ProfileId::Landscape) return key;
    if (key == 'A') return vk::F8;
    constexpr std::string_view kDigitLetters = "WERSDFZXC";
    if (key < 'A' || key > 'Z') return key;
    const std::size_t at = kDigitLetters.find(static_cast<char>(key));
    if (at == std::string_view::npos) return key;
    // The letter's position plus one gives the digit: 'W' at 0 gives Digit0+1, 'C' at 8 gives
    // Digit0+9.
    return vk::Digit0 + 1 + static_cast<std::uint32_t>(at);
}

}  // namespace vane
