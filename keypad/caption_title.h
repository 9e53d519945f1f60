// The landscape profile's window caption: the screens draw no title line
// there, so the caption names the mode and its current item.
#pragma once

#include <string>

namespace vane {

struct AppContext;

// The longest caption, in UTF-16 units.
constexpr std::size_t kMaxCaption = 127;

// The caption for what is shown now: the product title on the home screen,
// else the mode's name, then "》" and the current item when there is one,
// cut at kMaxCaption.
std::u16string CaptionTitle(AppContext& ctx);
// Sets the window caption when it differs from the one last set; only in
// the profile without a title line. Called after every handled event, so
// the caption follows every change of mode and item.
void UpdateCaptionTitle(AppContext& ctx);

}  // namespace vane
