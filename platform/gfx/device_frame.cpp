/*
 * Lays out and paints the keypad edition's frame around the back buffer. The strip and bar heights
 * come from the profile's edition and size. KeypadFrameLayout places the view between the two
 * strips, or over the whole screen in full screen. PaintKeypadFrame uses that layout: it copies
 * the back buffer into the view, then paints the strip, the caption, the bar and the soft-key
 * labels on top.
 */
#include "platform/gfx/device_frame.h"

#include <memory>

#include "platform/gfx/device_context.h"
#include "platform/gfx/system_font.h"

namespace vane::gfx {
namespace {

// Colours as the program stores them (0x00BBGGRR).
constexpr Colour kStripColour = 0x402818;     // the tray: dark blue
constexpr Colour kCaptionColour = 0xFFFFFF;
constexpr Colour kBarColour = 0xD8D8D8;       // the soft-key strip: light grey
constexpr Colour kBarLineColour = 0x808080;
constexpr Colour kLabelColour = 0x000000;
constexpr int kTextMargin = 4;

bool IsKeypad(const ScreenProfile& profile) { return profile.edition == Edition::Smartphone; }

bool IsSmall(const ScreenProfile& profile) { return profile.id == ProfileId::Small; }

// One line of text in its strip, in the profile's normal text.
void DrawLine(FontEngine& fonts, const ScreenProfile& profile, Surface& frame,
              std::u16string_view text, const Rect& rect, unsigned format, Colour colour) {
    if (text.empty()) return;
    // A font is opened for every line drawn; when none opens, the text is left out without any
    // error.
    const std::unique_ptr<SystemFont> font = fonts.OpenFont(u"宋体", profile.normalFontHeight);
    if (!font) return;
    DeviceContext dc(&frame);
    dc.transparentText = true;
    dc.textColour = colour;
    font->DrawInRect(dc, text, rect, format | text_format::kSingleLine | text_format::kVCenter);
}

}  // namespace

int KeypadStripHeight(const ScreenProfile& profile) {
    if (!IsKeypad(profile)) return 0;
    // Small profiles use 20 pixels; every other keypad profile uses 26 for the strip and 28 for
    // the bar.
    return IsSmall(profile) ? 20 : 26;
}

int KeypadBarHeight(const ScreenProfile& profile) {
    if (!IsKeypad(profile)) return 0;
    return IsSmall(profile) ? 20 : 28;
}

FrameLayout KeypadFrameLayout(const ScreenProfile& profile, bool fullScreen) {
    FrameLayout layout;
    // In full screen both heights stay 0, so the view fills the screen. Otherwise a non-small
    // 240x320 profile gives the view {0,26,240,292}.
    if (!fullScreen) {
        layout.stripHeight = KeypadStripHeight(profile);
        layout.barHeight = KeypadBarHeight(profile);
    }
    layout.view = {0, layout.stripHeight, profile.screenWidth,
                   profile.screenHeight - layout.barHeight};
    return layout;
}

void PaintKeypadFrame(const ScreenProfile& profile, const FrameContent& content,
                      const Surface& backBuffer, FontEngine& fonts, Surface& frame) {
    // The frame is rebuilt at screen size on every paint, so nothing from an earlier paint
    // remains.
    frame = Surface(profile.screenWidth, profile.screenHeight);
    const FrameLayout layout = KeypadFrameLayout(profile, content.fullScreen);
    const Rect& view = layout.view;
    // Only the back buffer's top-left area of the view's size is shown.
    CopyRect(frame, view.left, view.top, backBuffer, {0, 0, view.Width(), view.Height()});
    if (layout.stripHeight > 0) {
        const Rect strip{0, 0, frame.width, layout.stripHeight};
        FillRect(frame, strip, kStripColour);
        if (profile.id == ProfileId::Landscape)
            DrawLine(fonts, profile, frame, content.caption,
                     {kTextMargin, 0, frame.width - kTextMargin, strip.bottom}, 0, kCaptionColour);
    }
    if (!content.barShown && layout.barHeight == 0) return;
    // KeypadBarHeight is used rather than layout.barHeight, so a bar shown in full screen still
    // has its height and covers the view's bottom.
    const int barTop = frame.height - KeypadBarHeight(profile);
    const Rect bar{0, barTop, frame.width, frame.height};
    FillRect(frame, bar, kBarColour);
    FillRect(frame, {0, barTop, frame.width, barTop + 1}, kBarLineColour);
    // With the bar hidden but its room kept, the strip and its top line are painted without
    // labels.
    if (!content.barShown) return;
    const int half = frame.width / 2;
    DrawLine(fonts, profile, frame, content.leftLabel,
             {kTextMargin, barTop, half, bar.bottom}, 0, kLabelColour);
    // The bar is split in two halves: the left label is drawn left-aligned and the right label
    // right-aligned against the margin.
    DrawLine(fonts, profile, frame, content.rightLabel,
             {half, barTop, frame.width - kTextMargin, bar.bottom}, text_format::kRight,
             kLabelColour);
}

}  // namespace vane::gfx
