/*
 * Keeps the five profiles in one constant table where row i has id i, which a compile-time check
 * enforces, so GetProfile is a plain index. FindProfile instead scans for edition and name
 * together, because the two QVGA rows share the name "qvga" and differ only by edition.
 * DefaultProfile picks the VGA row for Pocket PC and the QVGA Smartphone row otherwise.
 */
#include "profiles/screen_profile.h"

#include <cstddef>
#include <iterator>

namespace vane {
namespace {

// Fields follow ScreenProfile's order; the last group is the volume overlay, where the 176x220
// row's -1 track goes with its false hasStylus.
constexpr ScreenProfile kProfiles[] = {
    {ProfileId::Vga, "vga", Edition::PocketPc, 480, 536, 480, 536, 18, 24, true, 470, 10, true,
     true, false, 602, {433, 429, 444, 451, 454, 526}},
    {ProfileId::QvgaPocketPc, "qvga", Edition::PocketPc, 240, 268, 240, 268, 12, 16, true, 230, 10,
     true, true, false, 601, {193, 161, 204, 183, 186, 258}},
    {ProfileId::QvgaSmartphone, "qvga", Edition::Smartphone, 240, 320, 240, 266, 12, 16, false, 0,
     0, true, true, false, 661, {193, 159, 204, 181, 184, 256}},
    {ProfileId::Landscape, "landscape", Edition::Smartphone, 320, 240, 320, 186, 12, 16, false, 0,
     0, true, false, false, 662, {273, 79, 284, 101, 104, 176}},
    {ProfileId::Small, "176x220", Edition::Smartphone, 176, 220, 176, 180, 12, 16, false, 0, 0,
     false, true, true, 663, {129, 73, 140, 95, -1, -1}},
};

// GetProfile indexes the table by the profile's id.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kProfiles); ++i)
        if (static_cast<std::size_t>(kProfiles[i].id) != i) return false;
    return true;
}());

}  // namespace

std::span<const ScreenProfile> AllProfiles() { return kProfiles; }

const ScreenProfile& GetProfile(ProfileId id) { return kProfiles[static_cast<int>(id)]; }

// Returns the first match, or null, for example for "vga" under Smartphone.
const ScreenProfile* FindProfile(Edition edition, std::string_view name) {
    for (const ScreenProfile& p : kProfiles)
        if (p.edition == edition && p.name == name) return &p;
    return nullptr;
}

const ScreenProfile& DefaultProfile(Edition edition) {
    return GetProfile(edition == Edition::PocketPc ? ProfileId::Vga : ProfileId::QvgaSmartphone);
}

std::string_view ProgramName(Edition edition) {
    return edition == Edition::PocketPc ? "penvane" : "keyvane";
}

}  // namespace vane
