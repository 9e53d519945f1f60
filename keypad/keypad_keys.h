// The keypad edition's own keys: the Back key, routed in one place, and the
// letters that stand in for the star and digit keys on the landscape
// profile's keyboard, which has no number pad.
#pragma once

#include <cstdint>

#include "profiles/screen_profile.h"

namespace vane {

struct AppContext;

// The Back key: an open list closes; else a focused word-entry box that
// holds text loses a character; else the home screen exits and any other
// screen goes home (the pop-up dictionary closes first). Always taken.
int RouteBackKey(AppContext& ctx);

// The key a letter stands for in the landscape profile: 'A' the star key,
// W E R S D F Z X C the digits 1 to 9. Every other key, and every key in the
// other profiles, is returned unchanged.
std::uint32_t TranslateLetterKey(const ScreenProfile& profile, std::uint32_t key);

}  // namespace vane
