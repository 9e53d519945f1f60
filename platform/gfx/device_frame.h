// The keypad device's frame around the back buffer, as both hosts show it:
// the top strip (the tray; in the landscape profile the window caption),
// the view, and the soft-key strip. Full screen shows the whole back buffer
// with both strips hidden. The touch edition has no frame.
#pragma once

#include <string_view>

#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"

namespace vane::gfx {

class FontEngine;

struct FrameLayout {
    int stripHeight = 0;  // the top strip; 0 when hidden
    int barHeight = 0;    // the soft-key strip at the bottom; 0 when hidden
    Rect view;            // where the view lies in the frame, from the back buffer's top left
};

// The top strip's height in the normal window; 0 in the touch edition.
int KeypadStripHeight(const ScreenProfile& profile);
// The soft-key strip's height; 0 in the touch edition.
int KeypadBarHeight(const ScreenProfile& profile);
// The frame of profile, the screen's size, normal or full screen.
FrameLayout KeypadFrameLayout(const ScreenProfile& profile, bool fullScreen);

// What the frame shows besides the back buffer.
struct FrameContent {
    bool fullScreen = false;
    std::u16string_view caption;  // shown in the landscape profile's strip
    bool barShown = false;        // a soft-key bar is up
    std::u16string_view leftLabel;
    std::u16string_view rightLabel;
};

// Paints the frame of profile over backBuffer into frame (the screen's size);
// fonts draws the caption and the labels. A bar shown in full screen lies
// over the view's bottom, as the handheld's menu bar did.
void PaintKeypadFrame(const ScreenProfile& profile, const FrameContent& content,
                      const Surface& backBuffer, FontEngine& fonts, Surface& frame);

}  // namespace vane::gfx
