// The five screen profiles as named cases of a parameterised test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "profiles/screen_profile.h"

namespace vane::testing {

inline auto AllProfileIds() {
    return ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc, ProfileId::QvgaSmartphone,
                             ProfileId::Landscape, ProfileId::Small);
}

// "vga_pocketpc", "qvga_smartphone"...: the profile's name and its edition.
inline std::string ProfileCaseName(const ::testing::TestParamInfo<ProfileId>& info) {
    const ScreenProfile& profile = GetProfile(info.param);
    return std::string(profile.name) + (profile.edition == Edition::PocketPc ? "_pocketpc" : "_smartphone");
}

}  // namespace vane::testing
