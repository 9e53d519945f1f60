// The five screen profiles: constant tables the rest of the program branches
// on through their flags.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vane {

enum class Edition : std::uint8_t { PocketPc, Smartphone };

enum class ProfileId : std::uint8_t { Vga, QvgaPocketPc, QvgaSmartphone, Landscape, Small };

// Where the volume overlay sits: its box and thumb, and the track a tap sets.
struct VolumeOverlayGeometry {
    std::int16_t boxLeft;
    std::int16_t boxTop;
    std::int16_t thumbX;
    std::int16_t thumbTop;   // thumb y at volume 100
    std::int16_t trackTop;   // tap track, inclusive range; trackTop < 0 means no stylus
    std::int16_t trackBottom;
};

struct ScreenProfile {
    ProfileId id;
    std::string_view name;  // as given to --profile
    Edition edition;
    std::int16_t screenWidth;  // back buffer
    std::int16_t screenHeight;
    std::int16_t drawWidth;    // normal drawable area below a tray or title
    std::int16_t drawHeight;
    std::int16_t normalFontHeight;
    std::int16_t largeFontHeight;
    bool hasScrollBar;
    std::int16_t scrollBarX;
    std::int16_t scrollBarWidth;
    bool hasStylus;      // taps are handled
    bool hasTitleLine;   // screens draw their own title line
    bool hasRotation;    // the text screens' rotated display modes
    std::uint16_t clientId;
    VolumeOverlayGeometry volumeOverlay;
};

std::span<const ScreenProfile> AllProfiles();
const ScreenProfile& GetProfile(ProfileId id);
// The profile of that name within an edition, or null.
const ScreenProfile* FindProfile(Edition edition, std::string_view name);
const ScreenProfile& DefaultProfile(Edition edition);
// The edition's program: "penvane" or "keyvane", also the name of its folders.
std::string_view ProgramName(Edition edition);

}  // namespace vane
