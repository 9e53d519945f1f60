// The look of the toolkit's own widgets (the soft-key strip, menus, message
// boxes, the help window): one font, and sizes in proportion to the
// handheld's screen, so that at any window scale they stand beside it as
// they did on the handheld.
#pragma once

#include <QFont>

#include "profiles/screen_profile.h"

namespace vane::qt {

// One CJK family for every character of widget text, Latin included, so that
// a line never mixes the glyphs of two fonts (fonts-wqy-microhei).
inline constexpr char kWidgetFontFamily[] = "WenQuanYi Micro Hei";

struct WidgetMetrics {
    int textPixels;  // widget text: the screen's normal text at the window's scale
    int barHeight;   // the soft-key strip
    int barMargin;   // around and between its buttons
    bool focusShown; // the focus is marked however it was reached (the keypad
                     // edition, where keys alone move it)
};

// The soft-key strip's height in back-buffer pixels: twice the screen's
// normal text and 2 more, which is the handheld's menu bar at QVGA (26).
int BarHeight(const ScreenProfile& profile);

// In window pixels, at scale window pixels per back-buffer pixel.
WidgetMetrics MetricsFor(const ScreenProfile& profile, int scale);

QFont WidgetFont(int pixelSize);

// Makes the widget font the application's, for every widget and window the
// toolkit makes, and lets menu rows grow with it.
void ApplyWidgetLook(const WidgetMetrics& metrics);

}  // namespace vane::qt
