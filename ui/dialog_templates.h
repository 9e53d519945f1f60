// The program's dialog templates: the display settings (155), the listening
// settings (159) and the text input (180), in dialog units.
#pragma once

#include <cstdint>

#include "platform/dialog_window.h"
#include "profiles/screen_profile.h"

namespace vane {

namespace dialog_template {
constexpr std::uint16_t kDisplaySettings = 155;
constexpr std::uint16_t kListeningSettings = 159;
constexpr std::uint16_t kTextInput = 180;
}  // namespace dialog_template

// Control ids of the templates.
namespace dialog_control {
constexpr std::uint16_t kLineSpacing = 1013;
constexpr std::uint16_t kBackgroundColour = 1014;
constexpr std::uint16_t kForeignColour = 1015;
constexpr std::uint16_t kChineseColour = 1016;
constexpr std::uint16_t kLargeFont = 1017;
constexpr std::uint16_t kReadingLineColour = 1018;
constexpr std::uint16_t kRepeatCount = 1024;
constexpr std::uint16_t kPause = 1025;
constexpr std::uint16_t kSpeed = 1026;
constexpr std::uint16_t kClozeRatio = 1027;
constexpr std::uint16_t kPrompt = 1031;
constexpr std::uint16_t kInput = 1032;
}  // namespace dialog_control

// The template of that id in the profile's layout, without its soft-key bar;
// null for an unknown id. The touch edition's profiles share one layout; the
// keypad edition's choices are spin lists and each of its profiles has its own.
const DialogDescription* FindDialogTemplate(std::uint16_t id, const ScreenProfile& profile);

}  // namespace vane
