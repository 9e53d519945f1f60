// Drawing routines every screen paints with: measuring text outside a paint,
// the painting fonts, sprite copies, the clock text and the title bar. They
// keep no state of their own; they read and write the AppContext and draw
// into the text painter's drawing device context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/device_context.h"
#include "platform/gfx/system_font.h"
#include "ui/image.h"

namespace vane {

struct AppContext;
struct TextDrawing;

// A text measurement outside a paint: while it lives, the text painter
// measures with the font it was begun with; its end puts the previous
// measuring font back. Measurements do not nest: beginning one while another
// is open gives an inactive guard that changes nothing.
class TextMeasure {
public:
    TextMeasure() = default;
    TextMeasure(TextMeasure&& other) noexcept;
    TextMeasure& operator=(TextMeasure&& other) noexcept;
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    ~TextMeasure();

    explicit operator bool() const { return ctx_ != nullptr; }

private:
    friend TextMeasure BeginTextMeasure(AppContext& ctx, gfx::SystemFont* font);
    friend void EndTextMeasure(TextMeasure& measure);
    friend void EndTextDrawing(TextDrawing& drawing);
    explicit TextMeasure(AppContext& ctx) : ctx_(&ctx) {}

    AppContext* ctx_ = nullptr;
};

[[nodiscard]] TextMeasure BeginTextMeasure(AppContext& ctx, gfx::SystemFont* font);
// Ends the measurement at once; the guard's end then does nothing.
void EndTextMeasure(TextMeasure& measure);

// Laying text out outside a paint in the normal (0) or large (1) font: the
// measurement of that font, the bitmap fonts at 12 or 16 pixels, font mode
// and line-feed flag cleared. Its end clears them again.
struct TextDrawing {
    TextMeasure measure;

    TextDrawing() = default;
    TextDrawing(TextDrawing&&) = default;
    TextDrawing& operator=(TextDrawing&&) = delete;
    ~TextDrawing();

    explicit operator bool() const { return static_cast<bool>(measure); }
};

[[nodiscard]] TextDrawing BeginTextDrawing(AppContext& ctx, int size);
void EndTextDrawing(TextDrawing& drawing);

// The colour of text drawn from now on, system-font and bitmap glyphs alike.
void SetTextColour(AppContext& ctx, gfx::Colour colour);

// Paints with the normal (0) or large (1) font: draws and measures with it,
// bitmap fonts at 12 or 16 pixels.
void SelectFont(AppContext& ctx, int size);

// Repeats the tileWidth x height tile at (srcX, srcY) from x to the right
// until width is covered; the last tile is cut to what remains.
void TileImage(gfx::DeviceContext& dc, const ImageHandle& image, int x, int y, int width,
               int srcX, int srcY, int tileWidth, int height);

// Copies w x h of the screen's picture strip from (srcX, srcY) to (x, y); the
// pressed button (with a stylus) goes to (x + 1, y + 1), one pixel smaller.
void DrawButtonImage(AppContext& ctx, int x, int y, int w, int h, int srcX, int srcY,
                     std::uint8_t buttonId);

// "mm:ss", or "h:mm:ss" with hours; every part of at least two digits.
std::u16string ClockText(std::uint32_t seconds);
// The clock text in red, centred in a white box.
void DrawClockText(AppContext& ctx, int x, int y, int w, int h, std::uint32_t seconds);

// The title bar: the strip's first 5 columns, the screen's left piece
// (leftWidth x height from (srcX, 0) of image), the strip tiled to the screen
// width, and the title (the open courseware's without a text). A title wider
// than its box scrolls once the marquee was asked to measure again. With
// repaintFlags 1 only the tiled strip and the title are drawn again.
void DrawTitleBar(AppContext& ctx, const ImageHandle& image, int leftWidth, int height, int srcX,
                  std::optional<std::u16string_view> text = std::nullopt);

// Index of the last section that value has reached: scanning down, the first
// i >= 1 with value >= table[i]; 0 when there is none or the table has fewer
// than two entries.
int FindSectionIndex(std::span<const std::uint32_t> table, std::uint32_t value);

}  // namespace vane
