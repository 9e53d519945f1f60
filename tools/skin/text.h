// Labels in the skin's pictures: DejaVu Sans for Latin text and AR PL UMing
// for Chinese, found through fontconfig and drawn with FreeType.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/skin/canvas.h"

namespace vane::skin {

struct TextStyle {
    int px = 12;        // pixel size of the em
    bool bold = false;  // DejaVu Sans Bold; Chinese is emboldened
};

class Fonts {
public:
    // Loads the faces; on failure returns null and says why in error.
    static std::unique_ptr<Fonts> Open(std::string& error);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The text as a coverage mask on its line box; baseline is the mask row
    // of the baseline.
    Mask Render(std::u32string_view text, const TextStyle& style, int& baseline);
    // Height above the baseline of Latin capitals at the style's size.
    int CapHeight(const TextStyle& style);

private:
    struct Impl;
    explicit Fonts(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Ink extent of a mask (empty mask: all zero).
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
};
Ink InkOf(const Mask& mask);

bool HasChinese(std::u32string_view text);

// Draws text centred on (cx, cy): horizontally by its ink, vertically by the
// capital height for Latin text and by the ink for text with Chinese.
void DrawTextCentred(Canvas& canvas, Fonts& fonts, std::u32string_view text, const TextStyle& style,
                     double cx, double cy, Rgb colour);
// Width of the text's ink in pixels.
int InkWidth(Fonts& fonts, std::u32string_view text, const TextStyle& style);
// The largest size up to style.px whose ink fits maxWidth.
TextStyle FitWidth(Fonts& fonts, std::u32string_view text, TextStyle style, int maxWidth);

}  // namespace vane::skin
