/*
 * Fixes the four built-in packs: for each, sheet sizes and the profile geometry each sheet is
 * drawn to, so sprites land where the screens cut them. PackName and LayoutOf map a PackId to its
 * name and its layout. Only the QVGA pack sets sharedWith, which makes HomeSheetKeepsFlat check
 * the home background for the Smartphone's own places. Only the 176x220 pack gives an untappedIcon
 * size, which HomeLayout::Icon() falls back to when the profile has no tap area. Landscape takes
 * its text and download tables from the 176x220 profile, while its other sheets follow its own
 * geometry.
 */
#include "tools/skin/layouts.h"

namespace vane::skin {
namespace {

// The sheets' sizes are this skin's own; every sprite on them lies where the
// screen's table puts it.

const PackLayout kVga{
    .id = PackId::Vga,
    .titleHeight = 47,
    .home = {.screen = &HomeGeometryOf(ProfileId::Vga),
             .sharedWith = nullptr,
             .sheet = {680, 912},
             .untappedIcon = {}},
    .listening = {.screen = &ListeningGeometryOf(ProfileId::Vga), .sheet = {432, 121}},
    .text = {.screen = &TextSheetOf(ProfileId::Vga), .sheet = {286, 47}},
    .exam = {.screen = &ExamSheetOf(ProfileId::Vga), .sheet = {530, 185}},
    .drill = {.screen = &DrillSheetOf(ProfileId::Vga), .sheet = {440, 102}},
    .dictionary = {.screen = &DictionaryGeometryOf(ProfileId::Vga), .sheet = {330, 47}},
    .download = {.screen = &DownloadSheetOf(ProfileId::Vga), .sheet = {77, 47}},
};

// The home sheet is drawn to the Pocket PC places; the Smartphone profile cuts the same sheet at
// its own places, hence sharedWith.
const PackLayout kQvga{
    .id = PackId::Qvga,
    .titleHeight = 30,
    .home = {.screen = &HomeGeometryOf(ProfileId::QvgaPocketPc),
             .sharedWith = &HomeGeometryOf(ProfileId::QvgaSmartphone),
             .sheet = {384, 557},
             .untappedIcon = {}},
    .listening = {.screen = &ListeningGeometryOf(ProfileId::QvgaPocketPc), .sheet = {216, 75}},
    .text = {.screen = &TextSheetOf(ProfileId::QvgaPocketPc), .sheet = {134, 30}},
    .exam = {.screen = &ExamSheetOf(ProfileId::QvgaPocketPc), .sheet = {299, 54}},
    .drill = {.screen = &DrillSheetOf(ProfileId::QvgaPocketPc), .sheet = {152, 89}},
    .dictionary = {.screen = &DictionaryGeometryOf(ProfileId::QvgaPocketPc), .sheet = {160, 30}},
    .download = {.screen = &DownloadSheetOf(ProfileId::QvgaPocketPc), .sheet = {61, 30}},
};

// No title bar in this profile: the title pieces of the text and download
// sheets follow the 176x220 pack, and the others have none.
const PackLayout kLandscape{
    .id = PackId::Landscape,
    .titleHeight = 24,
    .home = {.screen = &HomeGeometryOf(ProfileId::Landscape),
             .sharedWith = nullptr,
             .sheet = {320, 502},
             .untappedIcon = {}},
    .listening = {.screen = &ListeningGeometryOf(ProfileId::Landscape), .sheet = {412, 30}},
    .text = {.screen = &TextSheetOf(ProfileId::Small), .sheet = {114, 24}},
    .exam = {.screen = &ExamSheetOf(ProfileId::Landscape), .sheet = {361, 30}},
    .drill = {.screen = &DrillSheetOf(ProfileId::Landscape), .sheet = {219, 62}},
    .dictionary = {.screen = &DictionaryGeometryOf(ProfileId::Landscape), .sheet = {173, 24}},
    .download = {.screen = &DownloadSheetOf(ProfileId::Small), .sheet = {57, 24}},
};

// The 24x24 untappedIcon is the icon size Icon() returns when this profile's tap area has zero
// width.
const PackLayout kSmall{
    .id = PackId::Small,
    .titleHeight = 24,
    .home = {.screen = &HomeGeometryOf(ProfileId::Small),
             .sharedWith = nullptr,
             .sheet = {271, 372},
             .untappedIcon = {24, 24}},
    .listening = {.screen = &ListeningGeometryOf(ProfileId::Small), .sheet = {180, 67}},
    .text = {.screen = &TextSheetOf(ProfileId::Small), .sheet = {114, 24}},
    .exam = {.screen = &ExamSheetOf(ProfileId::Small), .sheet = {226, 36}},
    .drill = {.screen = &DrillSheetOf(ProfileId::Small), .sheet = {152, 87}},
    .dictionary = {.screen = &DictionaryGeometryOf(ProfileId::Small), .sheet = {160, 30}},
    .download = {.screen = &DownloadSheetOf(ProfileId::Small), .sheet = {57, 24}},
};

}  // namespace

// Returns an empty string for a value outside the four packs.
const char* PackName(PackId pack) {
    switch (pack) {
    case PackId::Vga: return "vga";
    case PackId::Qvga: return "qvga";
    case PackId::Landscape: return "landscape";
    case PackId::Small: return "176x220";
    }
    return "";
}

// Returns a reference to a namespace-scope layout, good for the whole run; a value outside the
// four packs falls back to the VGA layout.
const PackLayout& LayoutOf(PackId pack) {
    switch (pack) {
    case PackId::Vga: return kVga;
    case PackId::Qvga: return kQvga;
    case PackId::Landscape: return kLandscape;
    case PackId::Small: return kSmall;
    }
    return kVga;
}

}  // namespace vane::skin
