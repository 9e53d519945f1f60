// The program's two system fonts and their measured metrics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/system_font.h"

namespace vane {

struct AppContext;

// Face of the program's fonts.
inline constexpr std::u16string_view kAppFontFace = u"宋体";

// Measured on "W" (Latin) and "唐" (CJK).
struct FontMetrics {
    std::uint8_t cjkLineHeight = 0;  // height of 唐
    std::uint8_t latinWidth = 0;     // width of W
    std::uint8_t cjkWidth = 0;       // width of 唐
    std::uint8_t latinHeight = 0;    // height of W
    // A line that holds every face of the font, whose ascenders and
    // descenders may reach outside the cell: the cell centred in it.
    std::uint8_t lineHeight = 0;
};

struct FontHandle {
    int pixelHeight = 0;                    // the height asked for; 0 before creation
    std::unique_ptr<gfx::SystemFont> font;  // null: no font
    bool IsCreated() const { return font != nullptr; }
};

// The metrics of a font; a font that could not be made (or found no face)
// gets the nominal metrics of its pixel height, so that no layout divides by
// zero.
FontMetrics MeasureFontMetrics(gfx::SystemFont* font, int pixelHeight);

// The metrics of the normal [0] and large [1] fonts, each measured when first
// read: measuring opens the font's faces, which the first screen may not
// need. A slot read or set keeps its value until it is bound again.
class AppFontMetrics {
public:
    FontMetrics& operator[](std::size_t which);
    const FontMetrics& operator[](std::size_t which) const;

    // Slot which is to be measured from font (null: no font) at its first read.
    void Bind(std::size_t which, gfx::SystemFont* font, int pixelHeight);
    // The font is going: a slot still waiting for it gets the nominal metrics.
    void Forget(const gfx::SystemFont* font);

private:
    struct Pending {
        bool waiting = false;
        gfx::SystemFont* font = nullptr;
        int pixelHeight = 0;
    };
    void Measure(std::size_t which) const;

    mutable std::array<FontMetrics, 2> values_{};
    mutable std::array<Pending, 2> pending_{};
};

// Creates the normal and large fonts of the profile, replacing any made
// before (starting the shell's font engine when needed), and binds them to
// fontMetrics [0] (normal) and [1] (large), measured when first read. False
// when a font could not be made.
bool CreateAppFonts(AppContext& ctx);
// Deletes both fonts; the text painter lets go of them first.
void DeleteAppFonts(AppContext& ctx);
// The program's face at height, turned a quarter turn clockwise (the
// display mode that runs text down the screen) or anticlockwise, for the
// turned display sets of the text painter. Null when it cannot be made.
std::unique_ptr<gfx::SystemFont> CreateRotatedFont(AppContext& ctx, int height, bool clockwise);

}  // namespace vane
