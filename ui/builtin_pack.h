// The skin pack compiled into the program, one per screen profile (the two
// QVGA profiles share theirs).
#pragma once

#include <cstdint>
#include <span>

#include "profiles/screen_profile.h"

namespace vane {

std::span<const std::uint8_t> BuiltInPack(ProfileId profile);

}  // namespace vane
